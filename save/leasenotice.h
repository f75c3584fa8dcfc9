#ifndef LEASENOTICE_H
#define LEASENOTICE_H

#include <QString>

#include <functional>

// What a read or a save tells the program's window, which it cannot reach from below: that
// it waits for another program (a file server, an editor) to let go of the file at `path`,
// and that the read or save which waited is over. Each is told of once, however long it
// waits; the program blocks meanwhile, so the window shows it at once.
enum class LeaseWait { SaveBegins, ReadBegins, Over };
using LeaseNotice = std::function<void(LeaseWait wait, const QString &path)>;

// Set by the window that shows it; until then, and when set empty, nobody is told.
void setLeaseNotice(LeaseNotice notice);

// The notice of one read's or one save's wait: its beginning is told the first time it
// waits, and its end when the object goes, after all it did.
class LeaseWaitNotice
{
public:
    explicit LeaseWaitNotice(LeaseWait begins) : begins(begins) {}
    ~LeaseWaitNotice();
    LeaseWaitNotice(const LeaseWaitNotice &) = delete;
    LeaseWaitNotice &operator=(const LeaseWaitNotice &) = delete;

    void waitsFor(const QString &path);

private:
    const LeaseWait begins;
    bool told = false;
    QString toldPath;
};

#endif // LEASENOTICE_H
