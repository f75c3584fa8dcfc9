#include "support/leaseholder.h"

#include "support/smalldisk.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const char BreakTimeFile[] = "/proc/sys/fs/lease-break-time";

// The holder looks for the system's word and for a question this often, for a minute.
const struct timespec Tick = {0, 1000 * 1000};
constexpr int Ticks = 60 * 1000;

// The holder's whole life, in a forked child of a process with threads: system calls only.
// The system tells a holder with a signal, which is waited for rather than handled; a
// real-time one, so that every time it is told is queued and counted, and SIGIO where
// the queue is full.
[[noreturn]] void holdLease(const char *path, int lease, LeaseHolder::Holding holding, int ready,
                            int asked, int answer)
{
    const int toldSignal = SIGRTMIN;
    sigset_t told;
    sigemptyset(&told);
    sigaddset(&told, toldSignal);
    sigaddset(&told, SIGIO);
    sigprocmask(SIG_BLOCK, &told, nullptr);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    const bool holds = fd >= 0 && ::fcntl(fd, F_SETSIG, toldSignal) == 0 &&
                       ::fcntl(fd, F_SETLEASE, lease) == 0;
    const char yes = holds ? 'y' : 'n';
    if (::write(ready, &yes, 1) != 1 || !holds)
        _exit(1);
    unsigned char times = 0;
    const auto takeWord = [&](const struct timespec &wait) {
        if (sigtimedwait(&told, nullptr, &wait) < 0)
            return false;
        if (times < 255)
            ++times;
        if (holding == LeaseHolder::LetsGo || holding == LeaseHolder::LetsGoAndTakesItBack)
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        if (holding == LeaseHolder::LetsGoAndTakesItBack)
            ::fcntl(fd, F_SETLEASE, lease);
        return true;
    };
    const struct timespec now = {0, 0};
    for (int tick = 0; tick < Ticks; ++tick) {
        takeWord(Tick);
        // Asking for the lease also makes the system take away one whose time is up.
        if (holding == LeaseHolder::TakesItAgain && ::fcntl(fd, F_GETLEASE) != lease)
            ::fcntl(fd, F_SETLEASE, lease);
        char question;
        if (::read(asked, &question, 1) == 1) {
            // Every word the system gave before the question is in by now.
            while (takeWord(now)) {
            }
            if (::write(answer, &times, 1) != 1)
                break;
        }
    }
    _exit(0);
}

// The guard of the lease break time this process found before it first changed it: the
// process that holds it, joined to this one by a socket pair of which only this process
// (and what it forks) holds the other end. The guard puts the time back when that end is
// gone, whatever ended the process; a byte from it, once the time is back, sends the guard
// away without a write.
struct BreakTimeGuard {
    pid_t owner = -1; // the process whose guard it is; a forked child has none of its own
    int end = -1;
    int users = 0;
};
BreakTimeGuard guard;

// The guard's whole life, in a forked child of a process with threads: system calls only.
// It is out of the test's session and process tree, so that neither a signal to the test's
// group nor a runner that kills the test with its children reaches it, and ignores the
// signals a terminal or a runner sends; it holds no descriptor of the test's but its own
// end, and no folder, so that it keeps no output pipe open and no disk mounted.
[[noreturn]] void guardBreakTime(int told, int other, const char *value, size_t length)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGTSTP, SIGTTIN, SIGTTOU})
        sigaction(number, &ignore, nullptr);
    ::close(other);
    if (told > 0)
        ::close_range(0, unsigned(told) - 1, 0);
    ::close_range(unsigned(told) + 1, ~0U, 0);
    if (::chdir("/") != 0) {
        // The test's folder then stays in use until the test is gone.
    }
    char byte = 0;
    ssize_t got;
    do
        got = ::read(told, &byte, 1);
    while (got < 0 && errno == EINTR);
    if (got != 1) {
        const int fd = ::open(BreakTimeFile, O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            if (::write(fd, value, length) != ssize_t(length)) {
                // Nothing is left to tell it to.
            }
            ::close(fd);
        }
    }
    _exit(0);
}

// Starts this process's guard of the time `found`, unless it has one; false when none can
// be made, and the time must not be changed then.
bool holdGuard(const QByteArray &found)
{
    if (guard.owner == ::getpid()) {
        ++guard.users;
        return true;
    }
    char value[32];
    if (found.size() >= int(sizeof value))
        return false;
    std::memcpy(value, found.constData(), size_t(found.size()));
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // Forked twice, so that the guard is nobody's child here: the process between leaves a
    // session of its own and goes at once.
    const pid_t between = ::fork();
    if (between == 0) {
        ::setsid();
        const pid_t guarding = ::fork();
        if (guarding == 0)
            guardBreakTime(ends[0], ends[1], value, size_t(found.size()));
        _exit(guarding > 0 ? 0 : 1);
    }
    ::close(ends[0]);
    int status = 0;
    if (between <= 0 || ::waitpid(between, &status, 0) != between || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        ::close(ends[1]);
        return false;
    }
    guard = {::getpid(), ends[1], 1};
    return true;
}

// Once no object of this process has the time changed, it is back, and the guard goes.
void releaseGuard()
{
    if (guard.owner != ::getpid() || --guard.users > 0)
        return;
    const char done = 'd';
    if (::send(guard.end, &done, 1, MSG_NOSIGNAL) != 1) {
        // A guard still there then writes back the very time that is back.
    }
    ::close(guard.end);
    guard = {};
}

} // namespace

LeaseHolder::LeaseHolder(const QString &path, Lease lease, Holding holding)
{
    const QByteArray name = QFile::encodeName(path);
    int ready[2], questions[2], replies[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(questions, O_CLOEXEC) != 0)
        questions[0] = questions[1] = -1;
    if (::pipe2(replies, O_CLOEXEC) != 0)
        replies[0] = replies[1] = -1;
    // The holder looks for questions between its other work.
    if (questions[0] >= 0 && replies[0] >= 0 && ::fcntl(questions[0], F_SETFL, O_NONBLOCK) == 0)
        holder = ::fork();
    if (holder == 0)
        holdLease(name.constData(), lease == Read ? F_RDLCK : F_WRLCK, holding, ready[1],
                  questions[0], replies[1]);
    for (const int end : {ready[1], questions[0], replies[1]})
        if (end >= 0)
            ::close(end);
    asking = questions[1];
    answers = replies[0];
    char answer = 'n';
    held = holder > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
    ::close(ready[0]);
}

LeaseHolder::~LeaseHolder()
{
    if (asking >= 0)
        ::close(asking);
    if (answers >= 0)
        ::close(answers);
    if (holder <= 0)
        return;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
}

int LeaseHolder::timesTold()
{
    const char question = '?';
    unsigned char times = 0;
    if (!held || ::write(asking, &question, 1) != 1 || ::read(answers, &times, 1) != 1)
        return -1;
    return times;
}

LeaseBreakTime::LeaseBreakTime(int seconds)
{
    QFile reading(QString::fromLatin1(BreakTimeFile));
    if (!reading.open(QIODevice::ReadOnly))
        return;
    found = reading.readAll().trimmed();
    if (found.isEmpty() || !holdGuard(found))
        return;
    set = writeProcFile(BreakTimeFile, QByteArray::number(seconds));
    if (!set)
        releaseGuard();
}

LeaseBreakTime::~LeaseBreakTime()
{
    if (!set)
        return;
    writeProcFile(BreakTimeFile, found);
    releaseGuard();
}
