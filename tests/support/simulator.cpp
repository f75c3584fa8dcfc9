/*
 * Drives a simulator script run by Python as a child process. The options become command-line
 * flags, and the child writes one JSON line for each message on its standard output. Each command
 * goes as a JSON line on the child's standard input, tagged with a fresh id, and readReply picks
 * the reply out by that id. SimFault gathers the fields of one fault into a JSON object for
 * setFaults. Every request helper returns false, an empty value or a default when the child is not
 * running or sends no matching reply in time.
 */
#include "simulator.h"

#include "support/loopbackaddress.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

namespace
{

// A reply comes within milliseconds; the log waits up to 5 s for answers in flight.
constexpr int ReplyTimeoutMs = 15000;

QString pythonProgram()
{
    // VX_PYTHON picks the interpreter; when it is unset or empty, python3 is found on the search
    // path.
    const QString configured = qEnvironmentVariable("VX_PYTHON");
    return configured.isEmpty() ? QStringLiteral("python3") : configured;
}

double number(const QJsonValue &value)
{
    // Missing, null or non-numeric values read as -1.
    return value.isDouble() ? value.toDouble() : -1;
}

QJsonArray toArray(const QVector<quint16> &values)
{
    QJsonArray array;
    // Each value goes as a JSON number, and any quint16 fits in an int.
    for (quint16 v : values)
        array.append(int(v));
    return array;
}

} // namespace

// ---- SimFault ---------------------------------------------------------------------------

SimFault &SimFault::silent()
{
    // Every setter stores one key in the fault's JSON object and returns the fault so calls can be
    // chained. Calling a setter again replaces its earlier value.
    fields.insert(QStringLiteral("silent"), true);
    return *this;
}

SimFault &SimFault::drop()
{
    fields.insert(QStringLiteral("drop"), true);
    return *this;
}

SimFault &SimFault::delay(int ms)
{
    fields.insert(QStringLiteral("delay"), ms);
    return *this;
}

SimFault &SimFault::exception(int code)
{
    fields.insert(QStringLiteral("exception"), code);
    return *this;
}

SimFault &SimFault::pdu(const QByteArray &bytes)
{
    // Byte fields travel as hex text, so bytes 01 ff go as "01ff".
    fields.insert(QStringLiteral("pdu"), QString::fromLatin1(bytes.toHex()));
    return *this;
}

SimFault &SimFault::address(int unit)
{
    fields.insert(QStringLiteral("address"), unit);
    return *this;
}

SimFault &SimFault::function(int function)
{
    fields.insert(QStringLiteral("function"), function);
    return *this;
}

SimFault &SimFault::byteCount(int count)
{
    fields.insert(QStringLiteral("byte_count"), count);
    return *this;
}

SimFault &SimFault::transactionDelta(int delta)
{
    fields.insert(QStringLiteral("transaction_delta"), delta);
    return *this;
}

SimFault &SimFault::lengthDelta(int delta)
{
    fields.insert(QStringLiteral("length_delta"), delta);
    return *this;
}

SimFault &SimFault::badCrc()
{
    fields.insert(QStringLiteral("bad_crc"), true);
    return *this;
}

SimFault &SimFault::cut(int bytes)
{
    // A cut is stored under the key "short".
    fields.insert(QStringLiteral("short"), bytes);
    return *this;
}

SimFault &SimFault::keep(int bytes)
{
    fields.insert(QStringLiteral("keep"), bytes);
    return *this;
}

SimFault &SimFault::extra(int bytes)
{
    fields.insert(QStringLiteral("extra"), bytes);
    return *this;
}

SimFault &SimFault::junk(const QByteArray &bytes)
{
    fields.insert(QStringLiteral("junk"), QString::fromLatin1(bytes.toHex()));
    return *this;
}

SimFault &SimFault::chunks(const QVector<int> &sizes, int gapMs)
{
    QJsonArray array;
    for (int size : sizes)
        array.append(size);
    // The sizes and the gap between chunks are always set together.
    fields.insert(QStringLiteral("chunks"), array);
    fields.insert(QStringLiteral("gap"), gapMs);
    return *this;
}

SimFault &SimFault::raw(const QByteArray &bytes)
{
    fields.insert(QStringLiteral("answer_hex"), QString::fromLatin1(bytes.toHex()));
    return *this;
}

SimFault &SimFault::restAfterNext(int ms)
{
    fields.insert(QStringLiteral("rest_after_next"), ms);
    return *this;
}

SimFault &SimFault::flood(int bytes)
{
    fields.insert(QStringLiteral("flood"), bytes);
    return *this;
}

SimFault &SimFault::twice(int ms)
{
    fields.insert(QStringLiteral("twice"), ms);
    return *this;
}

SimFault &SimFault::times(int count)
{
    // The repeat count is stored under "count".
    fields.insert(QStringLiteral("count"), count);
    return *this;
}

// ---- Simulator --------------------------------------------------------------------------

Simulator::Simulator() = default;

// The options take effect at the next start.
Simulator::Simulator(const Options &options) : opts(options) {}

Simulator::~Simulator()
{
    // A running child is asked to stop, and killed if it does not.
    stop();
}

bool Simulator::start()
{
    // Stopping first means a restart never leaves an earlier child running.
    stop();
    const bool needsAddress = opts.tcp || opts.udp;
    // Serial-only runs, or runs with a fixed address, get a single launch. Otherwise
    // loopbackCandidate supplies one address for each attempt.
    if (!needsAddress || !opts.address.isEmpty())
        return launch(opts.address);
    for (int attempt = 0; attempt < LoopbackAttempts; ++attempt) {
        if (launch(loopbackCandidate(attempt)))
            return true;
        // Only an address clash, reported in the error text, is worth trying another candidate;
        // any other failure ends the search.
        if (!error.contains(QLatin1String("Address already in use")))
            return false;
    }
    return false;
}

bool Simulator::launch(const QString &address)
{
    // VX_SIMULATOR names the script, which becomes the interpreter's first argument.
    QStringList args{QStringLiteral(VX_SIMULATOR)};
    if (!address.isEmpty())
        args << QStringLiteral("--address") << address;
    if (opts.tcp)
        args << QStringLiteral("--tcp");
    if (opts.udp)
        args << QStringLiteral("--udp");
    if (opts.pty)
        args << QStringLiteral("--pty");
    if (opts.pace)
        args << QStringLiteral("--pace");
    // A baud of 0 or less leaves out --baud.
    if (opts.baud > 0)
        args << QStringLiteral("--baud") << QString::number(opts.baud);
    args << QStringLiteral("--unit") << QString::number(opts.unit);
    args << QStringLiteral("--model") << opts.model;
    // The slot count and the slot-free time are passed only together, and only when a count is
    // set.
    if (opts.connectionSlots > 0)
        args << QStringLiteral("--slots") << QString::number(opts.connectionSlots)
             << QStringLiteral("--slot-free-ms") << QString::number(opts.slotFreeMs);
    for (const QString &option : opts.modelOptions)
        args << QStringLiteral("--model-option") << option;

    process = std::make_unique<QProcess>();
    // The child's standard error goes straight to the test's, which leaves its standard output for
    // reply lines.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(pythonProgram(), args);
    if (!process->waitForStarted(ReplyTimeoutMs)) {
        error = QStringLiteral("simulator did not start: ") + process->errorString();
        process.reset();
        return false;
    }
    // Id 0 waits for the first line that carries an "event".
    const QJsonObject ready = readReply(0);
    if (ready.value(QStringLiteral("event")).toString() != QLatin1String("ready")) {
        error = ready.value(QStringLiteral("error")).toString();
        // An event other than ready with no error text gets this message; a silent child already
        // carries readReply's.
        if (error.isEmpty())
            error = QStringLiteral("simulator gave no ready line");
        process->kill();
        process->waitForFinished(ReplyTimeoutMs);
        process.reset();
        return false;
    }
    // host is the address used, empty when there was none. pty is the terminal path from the ready
    // line, empty when it gives none.
    host = address;
    pty = ready.value(QStringLiteral("pty")).toString();
    error.clear();
    return true;
}

void Simulator::stop()
{
    if (!process)
        return;
    if (process->state() == QProcess::Running) {
        // The stop line carries no id and no reply is read. Closing the write channel also ends
        // the child's input.
        process->write("{\"cmd\":\"stop\"}\n");
        process->closeWriteChannel();
        // The child is killed only if it has not exited within the timeout.
        if (!process->waitForFinished(ReplyTimeoutMs)) {
            process->kill();
            process->waitForFinished(ReplyTimeoutMs);
        }
    }
    process.reset();
}

bool Simulator::isRunning() const
{
    return process && process->state() == QProcess::Running;
}

QJsonObject Simulator::readReply(int id)
{
    QElapsedTimer timer;
    timer.start();
    // Ends at the timeout, or once the process has been reset.
    while (process && timer.elapsed() < ReplyTimeoutMs) {
        // Lines that match neither rule are read and dropped.
        while (process->canReadLine()) {
            const QJsonObject reply = QJsonDocument::fromJson(process->readLine()).object();
            // The ready (or error) line carries no id; replies carry the command's.
            if (id == 0 ? reply.contains(QStringLiteral("event"))
                        : reply.value(QStringLiteral("id")).toInt() == id)
                return reply;
        }
        // Once the child has exited and no complete line is left, nothing more can arrive.
        if (process->state() != QProcess::Running && !process->canReadLine())
            break;
        // Waits only for the time that remains, and never less than 1 ms.
        process->waitForReadyRead(int(qMax<qint64>(1, ReplyTimeoutMs - timer.elapsed())));
    }
    // Has the same shape as a failed reply, so callers that read "ok" see false.
    return QJsonObject{{QStringLiteral("ok"), false},
                       {QStringLiteral("error"), QStringLiteral("no reply from the simulator")}};
}

QJsonObject Simulator::command(const QJsonObject &cmd)
{
    if (!isRunning())
        return QJsonObject{{QStringLiteral("ok"), false},
                           {QStringLiteral("error"), QStringLiteral("simulator not running")}};
    QJsonObject tagged = cmd;
    // A fresh id for each command keeps a late reply to an earlier command from being taken for
    // this one's.
    const int id = nextId++;
    tagged.insert(QStringLiteral("id"), id);
    // The compact form keeps the command on one line, which the newline ends.
    process->write(QJsonDocument(tagged).toJson(QJsonDocument::Compact) + '\n');
    process->waitForBytesWritten(ReplyTimeoutMs);
    return readReply(id);
}

bool Simulator::setRegisters(int start, const QVector<quint16> &values, const QString &table)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("set")},
                    {QStringLiteral("table"), table},
                    {QStringLiteral("start"), start},
                    {QStringLiteral("values"), toArray(values)}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool Simulator::setRegisterBytes(int start, const QByteArray &bytes, const QString &table)
{
    QByteArray even = bytes;
    // An odd length is padded with a zero byte, so 01 02 03 becomes 01 02 03 00 and fills two
    // registers.
    if (even.size() % 2)
        even.append('\0');
    return command({{QStringLiteral("cmd"), QStringLiteral("set")},
                    {QStringLiteral("table"), table},
                    {QStringLiteral("start"), start},
                    {QStringLiteral("hex"), QString::fromLatin1(even.toHex())}})
        .value(QStringLiteral("ok"))
        .toBool();
}

QVector<quint16> Simulator::registers(int start, int count, const QString &table)
{
    const QJsonArray values = command({{QStringLiteral("cmd"), QStringLiteral("get")},
                                       {QStringLiteral("table"), table},
                                       {QStringLiteral("start"), start},
                                       {QStringLiteral("count"), count}})
                                  .value(QStringLiteral("values"))
                                  .toArray();
    // A failed reply has no values and gives an empty result; each value is cut to 16 bits.
    QVector<quint16> result;
    for (const QJsonValue &v : values)
        result.append(quint16(v.toInt()));
    return result;
}

bool Simulator::setSlaveId(const QByteArray &data)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("slave_id")},
                    {QStringLiteral("hex"), QString::fromLatin1(data.toHex())}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool Simulator::setFaults(const QList<SimFault> &queue, const SimFault &fallback)
{
    QJsonArray array;
    // The queue keeps its order, and the fallback goes under "default".
    for (const SimFault &fault : queue)
        array.append(fault.toJson());
    return command({{QStringLiteral("cmd"), QStringLiteral("faults")},
                    {QStringLiteral("queue"), array},
                    {QStringLiteral("default"), fallback.toJson()}})
        .value(QStringLiteral("ok"))
        .toBool();
}

QList<SimLogEntry> Simulator::log(bool clear)
{
    // The clear flag is passed on with the request.
    const QJsonArray entries =
        command({{QStringLiteral("cmd"), QStringLiteral("log")}, {QStringLiteral("clear"), clear}})
            .value(QStringLiteral("log"))
            .toArray();
    QList<SimLogEntry> result;
    for (const QJsonValue &value : entries) {
        const QJsonObject e = value.toObject();
        SimLogEntry entry;
        entry.seq = e.value(QStringLiteral("seq")).toInt();
        entry.transport = e.value(QStringLiteral("transport")).toString();
        entry.t = number(e.value(QStringLiteral("t")));
        entry.tEnd = number(e.value(QStringLiteral("t_end")));
        entry.tAnswer = number(e.value(QStringLiteral("t_answer")));
        entry.tAnswerEnd = number(e.value(QStringLiteral("t_answer_end")));
        for (const QJsonValue &t : e.value(QStringLiteral("t_pieces")).toArray())
            entry.tPieces.append(t.toDouble());
        // The request and answer arrive as hex text and are decoded back into bytes.
        entry.request =
            QByteArray::fromHex(e.value(QStringLiteral("request")).toString().toLatin1());
        entry.answer = QByteArray::fromHex(e.value(QStringLiteral("answer")).toString().toLatin1());
        entry.fault = e.value(QStringLiteral("fault")).toObject();
        entry.note = e.value(QStringLiteral("note")).toString();
        // The connection number comes from the key "conn".
        entry.connection = e.value(QStringLiteral("conn")).toInt();
        result.append(entry);
    }
    return result;
}

bool Simulator::clearLog()
{
    // Clearing has its own command, apart from the log request's flag.
    return command({{QStringLiteral("cmd"), QStringLiteral("clear_log")}})
        .value(QStringLiteral("ok"))
        .toBool();
}

SimConnections Simulator::connections()
{
    const QJsonObject reply = command({{QStringLiteral("cmd"), QStringLiteral("connections")}});
    SimConnections c;
    // A failed reply gives a default-constructed SimConnections.
    if (!reply.value(QStringLiteral("ok")).toBool())
        return c;
    c.accepted = reply.value(QStringLiteral("accepted")).toInt();
    c.refused = reply.value(QStringLiteral("refused")).toInt();
    c.open = reply.value(QStringLiteral("open")).toInt();
    // free is read as a bool; the other counts are read as ints.
    c.free = reply.value(QStringLiteral("free")).toBool();
    return c;
}
