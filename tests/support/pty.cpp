/*
 * Opens a pseudo-terminal pair and puts the slave side in raw mode, so that bytes pass unchanged.
 * `path` names the slave end, and the test writes and reads at the master end.
 */
#include "support/pty.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace
{
constexpr int PatienceMs = 5000;
}

PtyPair::PtyPair()
{
    char name[256] = {};
    // On failure both descriptors are -1 and `path` stays empty.
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        master = slave = -1;
        return;
    }
    path = QString::fromLocal8Bit(name);
    termios raw;
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
}

PtyPair::~PtyPair()
{
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
}

termios PtyPair::lineSettings() const
{
    termios t{};
    tcgetattr(slave, &t);
    return t;
}

bool PtyPair::send(const QByteArray &bytes)
{
    return ::write(master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PtyPair::receive(int count)
{
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    // Polls in 10 ms steps for up to five seconds. It may return fewer bytes than `count` at the
    // deadline, or more when one read brings extra.
    while (got.size() < count && timer.elapsed() < PatienceMs) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            got.append(buf, int(n));
    }
    return got;
}

bool PtyPair::waitUntilReadable() const
{
    pollfd p{slave, POLLIN, 0};
    return poll(&p, 1, PatienceMs) > 0;
}
