#ifndef CONNECTION_H
#define CONNECTION_H

class QThread;

// The byte link under the Modbus master. It never interprets bytes and reports
// failure only by its results; the protocol above does the waiting for answers,
// sleeping in waitForInput() until bytes arrive or its deadline comes.
class Connection
{
public:
    enum Type { SerialLink = 0, IpLink = 1 };

    virtual ~Connection();
    virtual bool open() = 0; // true when the link is usable
    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool flush() = 0;
    virtual bool discardInput() = 0; // drops input not yet read
    virtual bool write(const char *data, int len) = 0;
    virtual int read(char *buf, int maxLen) = 0; // bytes placed in buf, 0 for none
    // Sleeps until input is there to read or ms have passed; true when a read would
    // return bytes at once. A closed or failed link sleeps out the time.
    virtual bool waitForInput(int ms) = 0;
    // Hands the underlying socket to a thread; none detaches it from event processing.
    virtual void moveToThread(QThread *thread) = 0;
    // True when every read returns one message as it was sent (or its start, the rest
    // lost), never a part of the next: a message can then be dropped as it came.
    virtual bool datagrams() const { return false; }

    int type() const { return linkType; }

protected:
    explicit Connection(int type) : linkType(type) {}

private:
    int linkType;
};

#endif // CONNECTION_H
