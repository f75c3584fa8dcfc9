#ifndef LEASEHOLDER_H
#define LEASEHOLDER_H

#include <QString>

#include <sys/types.h>

// Another process that holds a lease on a file, as file servers hold them on the files
// their clients have open: a read lease (the file may be read, and the holder is told
// before anyone writes it) or a write lease (told before anyone opens it). The holder
// lets go as soon as the system tells it, or after a minute; the lease goes with the
// object in any case. Needs the file to be the test's own, or root.
class LeaseHolder
{
public:
    enum Lease { Read, Write };
    LeaseHolder(const QString &path, Lease lease);
    ~LeaseHolder();
    LeaseHolder(const LeaseHolder &) = delete;
    LeaseHolder &operator=(const LeaseHolder &) = delete;

    bool isHeld() const { return held; }
    // Waits for the holder to end; true when the system had told it to let go.
    bool wasToldToLetGo();

private:
    pid_t holder = -1;
    bool held = false;
};

#endif // LEASEHOLDER_H
