/*
 * `start` finds a free address and starts a thread that runs `run`. That thread polls the wake
 * pipe, the listening socket and any client, then does the rest under `mutex`: dropping the client
 * that `serve` asked to end, feeding received bytes to the device, accepting a new connection, and
 * sending the answers that are due or a reset. The test thread replaces the device and reads its
 * records under the same mutex, and writes to the wake pipe so that the poll returns at once.
 */
#include "support/loopbackpeer.h"

#include "support/loopbackaddress.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int DevicePort = 502;
constexpr int IdlePollMs = 20;

// The listening socket, or -errno.
int listenOn(const QString &address, QString *error)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return -errno;
    }
    // SO_REUSEADDR lets the address and port be bound again while an earlier socket on them is
    // still in TIME_WAIT.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(DevicePort);
    ::inet_pton(AF_INET, address.toLatin1().constData(), &where.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&where), sizeof where) != 0 ||
        ::listen(fd, 4) != 0) {
        // errno is saved before the message is built and the socket closed, since either can
        // change it.
        const int failure = errno;
        *error = QStringLiteral("bind %1:%2: %3")
                     .arg(address)
                     .arg(DevicePort)
                     .arg(QString::fromLocal8Bit(std::strerror(failure)));
        ::close(fd);
        return -failure;
    }
    return fd;
}
} // namespace

// The thread is joined before any descriptor is closed, so it never polls or reads a closed or
// reused one.
LoopbackPeer::~LoopbackPeer()
{
    stopping = true;
    if (wake[1] >= 0)
        (void)::write(wake[1], "x", 1);
    if (thread.joinable())
        thread.join();
    for (int fd : {client, listener, wake[0], wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool LoopbackPeer::start()
{
    int fd = -EADDRINUSE;
    // Only an address in use moves on to the next candidate; any other failure ends the loop, and
    // `start` returns false.
    for (int attempt = 0; attempt < LoopbackAttempts && fd == -EADDRINUSE; ++attempt) {
        host = loopbackCandidate(attempt);
        fd = listenOn(host, &error);
    }
    // The pipe is non-blocking, so the drain loop in `run` stops once it is empty and a wake write
    // never blocks.
    if (fd < 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    listener = fd;
    // A device whose script answers nothing, so that the accessors have a device to read before
    // the first `serve`.
    device =
        std::make_unique<ScriptedDevice>([](int, const QByteArray &) { return AnswerPieces(); });
    clock.start();
    thread = std::thread([this] { run(); });
    return true;
}

void LoopbackPeer::serve(ScriptedDevice::Script script)
{
    std::lock_guard<std::mutex> hold(mutex);
    device = std::make_unique<ScriptedDevice>(std::move(script));
    // The counts belong to the new device, so they start again at zero.
    accepted = resetCount = 0;
    dropClient = true;
    (void)::write(wake[1], "x", 1);
}

QVector<QByteArray> LoopbackPeer::frames() const
{
    std::lock_guard<std::mutex> hold(mutex);
    return device->frames();
}

QVector<ScriptedDevice::Moment> LoopbackPeer::framesCame() const
{
    std::lock_guard<std::mutex> hold(mutex);
    return device->framesCame();
}

QVector<QVector<ScriptedDevice::Moment>> LoopbackPeer::piecesSent() const
{
    std::lock_guard<std::mutex> hold(mutex);
    return device->piecesSent();
}

int LoopbackPeer::resets() const
{
    std::lock_guard<std::mutex> hold(mutex);
    return resetCount;
}

int LoopbackPeer::connections() const
{
    std::lock_guard<std::mutex> hold(mutex);
    return accepted;
}

void LoopbackPeer::run()
{
    while (!stopping) {
        pollfd fds[3] = {{wake[0], POLLIN, 0}, {listener, POLLIN, 0}, {client, POLLIN, 0}};
        ::poll(fds, client >= 0 ? 3 : 2, pollTimeout());
        char sink[16];
        // Every wake byte is read, so the next poll waits again instead of returning at once.
        while (::read(wake[0], sink, sizeof sink) > 0) {
        }
        std::lock_guard<std::mutex> hold(mutex);
        if (dropClient)
            endClient();
        dropClient = false;
        // The connection ended, and its bytes, are taken before a new one is.
        if (client >= 0 && fds[2].fd == client && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))
            readClient();
        if (fds[1].revents & POLLIN)
            acceptClient();
        sendDue();
    }
}

int LoopbackPeer::pollTimeout() const
{
    std::lock_guard<std::mutex> hold(mutex);
    const qint64 next = client >= 0 ? device->nextDue() : -1;
    // The wait lasts until the device's next answer is due, within 0..IdlePollMs: due at 105 ms
    // with the clock at 100 gives 5, already past gives 0, nothing due gives 20.
    return next < 0 ? IdlePollMs : int(qBound<qint64>(0, next - clock.elapsed(), IdlePollMs));
}

void LoopbackPeer::endClient()
{
    if (client < 0)
        return;
    ::close(client);
    client = -1;
    device->connectionClosed();
}

void LoopbackPeer::readClient()
{
    char buf[512];
    // MSG_DONTWAIT keeps a spurious readiness from blocking the thread while it holds the mutex.
    const ssize_t n = ::recv(client, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0)
        device->receive(buf, int(n), clock.elapsed());
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
        endClient();
}

void LoopbackPeer::acceptClient()
{
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // Only a successful accept ends the previous client, so one device serves one connection at a
    // time.
    endClient();
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    client = fd;
    ++accepted;
}

void LoopbackPeer::sendDue()
{
    if (client < 0)
        return;
    if (device->resetDue(clock.elapsed())) {
        // Closed with no lingering: the system resets the connection.
        const linger now{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        endClient();
        ++resetCount;
        return;
    }
    char buf[512];
    int n;
    // All due bytes go out in pieces of up to 512 bytes; MSG_NOSIGNAL turns a send to a closed
    // client into an error instead of SIGPIPE.
    while ((n = device->send(buf, sizeof buf, clock.elapsed())) > 0)
        ::send(client, buf, size_t(n), MSG_NOSIGNAL);
}
