#ifndef SCRIPTEDDEVICE_H
#define SCRIPTEDDEVICE_H

#include <QByteArray>
#include <QVector>

#include <deque>
#include <functional>

// Bytes a Modbus TCP device sends, at a time after the frame they answer came; or, with
// `reset`, the time at which the device resets the connection, whatever it still sends.
struct AnswerPiece {
    int atMs;
    QByteArray bytes;
    bool reset = false;
};
using AnswerPieces = QVector<AnswerPiece>;

// The value of the register at `address` in a scripted device: two bytes, neither 0, so
// that no run of register data can look like a frame's header.
quint16 scriptedRegister(int address);
// The data of `count` registers from `start`, as a read's answer carries them.
QByteArray scriptedRegisters(int start, int count);
// A sound device's answer to a request frame: reads of holding and input registers get
// scriptedRegisters, any other function exception 1.
QByteArray soundAnswer(const QByteArray &frame);

// A Modbus TCP device whose answers a script gives: for the n-th frame it reads out of
// its input (0 for the first, counted over every connection), the pieces it sends back.
// Its output goes out in order, as over one stream: a piece is never sent before the one
// scripted ahead of it. Time is in ms on the caller's clock.
class ScriptedDevice
{
public:
    using Script = std::function<AnswerPieces(int index, const QByteArray &frame)>;

    explicit ScriptedDevice(Script script) : script(std::move(script)) {}

    // Bytes that came at `now`; every frame they complete is answered.
    void receive(const char *data, int n, qint64 now);
    // Moves the output due by `now`, at most max bytes, to buf.
    int send(char *buf, int max, qint64 now);
    // When the next output is due; -1 when there is none.
    qint64 nextDue() const;
    // Whether the device has reset the connection by `now`.
    bool resetDue(qint64 now) const { return resetAt >= 0 && resetAt <= now; }
    // While held, nothing goes out; what comes due meanwhile goes out once released.
    void setHeld(bool on) { held = on; }
    // The connection closed or was reset: a frame begun on it is gone, and so is what it
    // had not carried yet, unless the device carries its output over to the next connection, as
    // a gateway may that answers for its serial line.
    void connectionClosed();
    void setCarriesOver(bool on) { carriesOver = on; }

    const QVector<QByteArray> &frames() const { return received; }
    // For each frame, when it came and when each piece of its answer had gone out (-1
    // while it has not): in ms, and as the place in the order of both.
    struct Moment {
        qint64 ms = -1;
        int order = -1;
    };
    const QVector<Moment> &framesCame() const { return came; }
    const QVector<QVector<Moment>> &piecesSent() const { return sent; }

private:
    struct Due {
        qint64 at;
        QByteArray bytes;
        int frame;
        int piece;
    };

    Script script;
    bool carriesOver = false;
    bool held = false;
    qint64 resetAt = -1;
    QByteArray input;
    std::deque<Due> output;
    QVector<QByteArray> received;
    QVector<Moment> came;
    QVector<QVector<Moment>> sent;
    int events = 0;
};

#endif // SCRIPTEDDEVICE_H
