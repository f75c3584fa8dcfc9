#include "support/leaseholder.h"

#include "support/smalldisk.h"

#include <QFile>

#include <csignal>
#include <ctime>

#include <fcntl.h>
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
    set = !found.isEmpty() && writeProcFile(BreakTimeFile, QByteArray::number(seconds));
}

LeaseBreakTime::~LeaseBreakTime()
{
    if (set)
        writeProcFile(BreakTimeFile, found);
}
