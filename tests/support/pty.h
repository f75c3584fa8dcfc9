#ifndef PTY_H
#define PTY_H

#include <QByteArray>
#include <QString>

#include <termios.h>

// A pseudo-terminal pair for tests of the serial line itself: the program opens the
// slave by its path, the test plays the far end on the master and looks at the line
// settings through a slave descriptor of its own.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return master >= 0; }
    QString slavePath() const { return path; }
    termios lineSettings() const; // as the program set them

    bool send(const QByteArray &bytes); // from the far end
    // What the far end received, waiting until `count` bytes are in (or 5 s passed).
    QByteArray receive(int count);
    // Waits until bytes sent by the far end are ready to be read at the slave.
    bool waitUntilReadable() const;

private:
    int master = -1;
    int slave = -1;
    QString path;
};

#endif // PTY_H
