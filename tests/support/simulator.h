#ifndef SIMULATOR_H
#define SIMULATOR_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// One fault of the device simulator, applied to one request (or to `times` requests).
// An empty fault answers normally. The setters return the fault, so they chain:
//     SimFault().delay(50).chunks({3, 4}, 20)
class SimFault
{
public:
    SimFault &silent();                      // the request never reaches the device
    SimFault &drop();                        // TCP: close the connection instead of answering
    SimFault &delay(int ms);                 // wait before the answer's first byte
    SimFault &exception(int code);           // exception answer instead of the device's
    SimFault &pdu(const QByteArray &bytes);  // answer PDU (function and data) replaced
    SimFault &address(int unit);             // answer's slave address or unit
    SimFault &function(int function);        // answer's function byte
    SimFault &byteCount(int count);          // answer's third unit byte
    SimFault &transactionDelta(int delta);   // TCP: answer's transaction number moved by delta
    SimFault &lengthDelta(int delta);        // TCP: answer's length field moved by delta
    SimFault &badCrc();                      // RTU: last CRC byte spoiled
    SimFault &cut(int bytes);                // that many bytes cut from the answer's end
    SimFault &keep(int bytes);               // only the answer's first bytes are sent
    // More data than asked, covered by the answer's byte count and length.
    SimFault &extra(int bytes);
    SimFault &junk(const QByteArray &bytes); // sent before the answer
    SimFault &chunks(const QVector<int> &sizes, int gapMs); // answer split, gap between
    SimFault &raw(const QByteArray &bytes);                 // sent instead of any framed answer
    // The last chunk waits for the next request to come, then ms more, instead of the gap.
    SimFault &restAfterNext(int ms);
    // That many junk bytes instead of the answer, over TCP all handed to the system at once.
    SimFault &flood(int bytes);
    // The whole answer once more, ms after its last byte, as a device that repeats itself.
    SimFault &twice(int ms = 0);
    SimFault &times(int count); // applies to that many requests in a row

    QJsonObject toJson() const { return fields; }

private:
    QJsonObject fields;
};

// One request as the simulator saw it. Times are seconds on the simulator's own
// monotonic clock, so differences between entries measure the program's pacing.
struct SimLogEntry {
    int seq = 0;
    QString transport;   // "tcp", "udp" or "rtu"
    double t = 0;        // first byte of the request
    double tEnd = 0;     // last byte of the request
    double tAnswer = -1; // first byte of the answer; -1 when none was sent
    double tAnswerEnd = -1;
    // When each chunk of the answer went out.
    QVector<double> tPieces;
    QByteArray request; // the whole frame, header or CRC included
    QByteArray answer;  // the bytes sent back, faults included
    QJsonObject fault;
    QString note; // why a frame was not answered: "bad crc", "other unit", ...
    // TCP: the connection it came on, counted from 1; 0 for UDP and the serial line.
    int connection = 0;
};

// The simulator's TCP connections so far.
struct SimConnections {
    int accepted = -1; // served, counted from its start
    int refused = -1;  // reset at once for want of a slot (refused by the system: not seen)
    int open = -1;     // held now
    bool free = false; // a connect now would be served
};

// Runs tools/vornasim.py as a child process and drives it through its control
// channel (JSON lines on its stdin and stdout). Each simulator listens on its own
// 127.0.0.x address, port 502, so that tests may run in parallel.
class Simulator
{
public:
    struct Options {
        bool tcp = true;
        bool udp = true;
        bool pty = false;
        bool pace = false; // serial answers paced at the line speed
        int baud = 0;      // pacing speed; 0 follows the speed the program set
        int unit = 1;      // RTU slave address
        QString model = QStringLiteral("registers"); // or "module:Factory" under tools/
        QStringList modelOptions;                    // "key=value" for the model's factory
        QString address;                             // empty: a free 127.0.0.x is chosen
        // TCP connections served at once (0: any number), as a small device has; a
        // closed one's slot is free slotFreeMs after the close.
        int connectionSlots = 0;
        int slotFreeMs = 0;
    };

    Simulator();
    explicit Simulator(const Options &options);
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Starts the process and waits until it listens; false with errorString() set.
    bool start();
    void stop();
    bool isRunning() const;
    // The options of the next start().
    Options &options() { return opts; }
    QString errorString() const { return error; }

    QString address() const { return host; } // the loopback address, without port
    QString ptyPath() const { return pty; }  // the serial device path, when a pty is served

    // Any control command; the reply, or {"ok": false, "error": ...} when there is none.
    QJsonObject command(const QJsonObject &cmd);

    bool setRegisters(int start, const QVector<quint16> &values,
                      const QString &table = QStringLiteral("holding"));
    // Bytes into registers, two per register, the first in the high half.
    bool setRegisterBytes(int start, const QByteArray &bytes,
                          const QString &table = QStringLiteral("holding"));
    QVector<quint16> registers(int start, int count,
                               const QString &table = QStringLiteral("holding"));
    bool setSlaveId(const QByteArray &data);

    // The faults for the next requests in order; `fallback` once they are used up.
    bool setFaults(const QList<SimFault> &queue, const SimFault &fallback = SimFault());
    bool clearFaults() { return setFaults({}); }

    // Waits until the simulator has finished answering, then returns its log.
    QList<SimLogEntry> log(bool clear = false);
    bool clearLog();
    SimConnections connections();

private:
    bool launch(const QString &address);
    QJsonObject readReply(int id);

    Options opts;
    std::unique_ptr<QProcess> process;
    QString host;
    QString pty;
    QString error;
    int nextId = 1;
};

#endif // SIMULATOR_H
