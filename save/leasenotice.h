#ifndef LEASENOTICE_H
#define LEASENOTICE_H

#include <QString>

#include <functional>

// What a save tells the program's window, which it cannot reach from below: that it waits
// for another program (a file server, an editor) to let go of the file at `path`, and that
// the save which waited is over. A save that waits is told of once, however long it waits;
// the program blocks meanwhile, so the window shows it at once.
enum class LeaseWait { Begins, Over };
using LeaseNotice = std::function<void(LeaseWait wait, const QString &path)>;

// Set by the window that shows it; until then, and when set empty, nobody is told.
void setLeaseNotice(LeaseNotice notice);
void tellLeaseWait(LeaseWait wait, const QString &path);

#endif // LEASENOTICE_H
