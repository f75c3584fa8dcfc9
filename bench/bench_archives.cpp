// Reading 10,000 hourly records of a pipeline's channel archive from the device simulator,
// over TCP loopback and over the pseudo-terminal paced at 115200 baud. Prints the number
// of requests, the bytes on the line both ways, the time taken and its ratio to the time
// the same bytes need on a 115200-baud line (ten bits a byte).
//
//     bench_archives [records]

#include "model/archiverecords.h"
#include "model/vorna3device.h"
#include "support/simulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <vector>

namespace
{

// Start time of the simulated series; record i carries the time T0 + i * Hour.
constexpr quint32 T0 = 1699999200;
constexpr quint32 Hour = 3600;
// Each read asks for a window of 1000 hours, so with one record an hour a single read never brings
// back more than 1000 records.
constexpr int RecordsPerRead = 1000; // the caller's array holds 1024
constexpr int LineBaud = 115200;
const QString BenchAddress = QStringLiteral("127.0.9.240");

// Returns true only when the windows together bring back exactly `records` records.
bool run(const char *name, bool serial, int records)
{
    Simulator::Options options;
    // TCP and the pseudo-terminal are mutually exclusive here, and pacing goes with the
    // pseudo-terminal only.
    options.tcp = !serial;
    options.udp = false;
    options.pty = serial;
    options.pace = serial;
    options.model = QStringLiteral("vornadevice:Vorna3");
    options.address = BenchAddress;
    Simulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "%s: the simulator did not start\n", name);
        return false;
    }
    sim.command(
        {{QStringLiteral("cmd"), QStringLiteral("device_set")}, {QStringLiteral("zone"), 0}});
    // The series numbers go as doubles because JSON holds numbers as doubles.
    sim.command({{QStringLiteral("cmd"), QStringLiteral("archive_set")},
                 {QStringLiteral("archive"), 0},
                 {QStringLiteral("kind"), 1},
                 {QStringLiteral("channel"), 1},
                 {QStringLiteral("series"), QJsonObject{{QStringLiteral("start"), double(T0)},
                                                        {QStringLiteral("step"), double(Hour)},
                                                        {QStringLiteral("count"), records}}}});

    Vorna3Device d;
    // Both the port and the IP address are filled in; the connection type picks which one the
    // device uses: 0 for serial, 1 for TCP.
    d.typeConnection = serial ? 0 : 1;
    d.portName = sim.ptyPath();
    d.baudRate = LineBaud;
    d.ipAddr = BenchAddress;
    d.firmwareVersion = 316;
    // The log is cleared right before the timed reads, so the log fetched afterwards holds only
    // the requests those reads make.
    sim.command({{QStringLiteral("cmd"), QStringLiteral("clear_log")}});

    std::vector<ChannelArchiveRecord> buffer(MaxArchiveRecords);
    int read = 0;
    QElapsedTimer timer;
    timer.start();
    // With records = 10000, first takes the values 0, 1000, ..., 9000, which is ten reads. For
    // first = 1000 the window runs from T0 + 3,600,000 to T0 + 7,199,999. The - 1 keeps the next
    // window's first record out of this one.
    for (int first = 0; first < records; first += RecordsPerRead) {
        const quint32 start = T0 + quint32(first) * Hour;
        const quint32 stop = start + RecordsPerRead * Hour - 1;
        int count = 0;
        d.readChannelArchive(0, 1, 1, 0, start, stop, buffer.data(), &count);
        read += count;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    const QJsonArray log = sim.command({{QStringLiteral("cmd"), QStringLiteral("log")}})
                               .value(QStringLiteral("log"))
                               .toArray();
    qint64 bytes = 0;
    for (const QJsonValue &entry : log) {
        const QJsonObject e = entry.toObject();
        // The log gives each message as a string of two characters per byte, so halving the length
        // gives the bytes on the line.
        bytes += (e.value(QStringLiteral("request")).toString().size() +
                  e.value(QStringLiteral("answer")).toString().size()) /
                 2;
    }
    // Ten bits go on the line for each byte: 115,200 bytes take 10 s at 115200 baud.
    const double wire = double(bytes) * 10 / LineBaud;
    std::printf("%-22s records %6d  requests %6d  bytes %9lld  time %8.2f s  "
                "wire at %d baud %8.2f s  ratio %6.3f\n",
                name, read, int(log.size()), bytes, seconds, LineBaud, wire, seconds / wire);
    if (read != records)
        std::fprintf(stderr, "%s: %d of %d records read\n", name, read, records);
    return read == records;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument is clamped to 1..1,000,000. Text that is not a number gives 0 and becomes 1;
    // with no argument the default is 10000.
    const int records =
        argc > 1 ? qBound(1, QString::fromLocal8Bit(argv[1]).toInt(), 1000000) : 10000;
    bool ok = run("tcp loopback", false, records);
    // run() comes before `&& ok`, so the pseudo-terminal run still happens when the TCP run
    // failed.
    ok = run("pty, 115200 paced", true, records) && ok;
    return ok ? 0 : 1;
}
