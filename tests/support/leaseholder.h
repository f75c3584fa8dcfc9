#ifndef LEASEHOLDER_H
#define LEASEHOLDER_H

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Another process that holds a lease on a file, as file servers hold them on the files
// their clients have open: a read lease (the file may be read, and the holder is told
// before anyone writes it) or a write lease (told before anyone opens it). As the system
// tells it, the holder lets go, or never lets go, so that the system takes the lease away
// after its break time, or never lets go and takes its lease again as soon as it may
// whenever the system has taken it away or made a write lease a read one, or lets go and
// at once asks for its lease again, which the system refuses while another program has
// the file open. The holder ends after a minute, and with the object in any case. Needs
// the file to be the test's own, or root.
class LeaseHolder
{
public:
    enum Lease { Read, Write };
    enum Holding { LetsGo, NeverLetsGo, TakesItAgain, LetsGoAndTakesItBack };
    LeaseHolder(const QString &path, Lease lease, Holding holding = LetsGo);
    ~LeaseHolder();
    LeaseHolder(const LeaseHolder &) = delete;
    LeaseHolder &operator=(const LeaseHolder &) = delete;

    bool isHeld() const { return held; }
    // How many times the system has told the holder so far: once for every open that broke
    // a lease of its. -1 when the holder cannot say.
    int timesTold();

private:
    pid_t holder = -1;
    bool held = false;
    int asking = -1; // the holder answers each byte written here ...
    int answers = -1; // ... with one byte here
};

// Sets the system's lease break time, the seconds a holder is given to let go before the
// system takes its lease away, for as long as the object lives, and puts back the one it
// found when it goes. The setting is the whole machine's, so a test keeps it short, and
// what this process found before it first changed it is put back on every way out: a
// process of its own, outside this one's session, holds it and writes it back as soon as
// this process is gone, also killed (SIGKILL, a test runner's time-out) or aborted. Needs
// root.
class LeaseBreakTime
{
public:
    explicit LeaseBreakTime(int seconds);
    ~LeaseBreakTime();
    LeaseBreakTime(const LeaseBreakTime &) = delete;
    LeaseBreakTime &operator=(const LeaseBreakTime &) = delete;

    bool isSet() const { return set; }

private:
    QByteArray found;
    bool set = false;
};

#endif // LEASEHOLDER_H
