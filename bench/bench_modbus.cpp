// Requests per second of 125-register reads: over TCP next to libmodbus's client, both
// against a small libmodbus server (when libmodbus is installed; otherwise against the
// device simulator), and over UDP against the simulator, in interleaved rounds, each
// figure the median of its rounds; then over a pseudo-terminal at 115200 baud with the
// answers paced at the line speed, where the elapsed time is set against the wire time.
// Last, TCP reads against the simulator with one answer later than its try, and the
// connections they cost: the late answer must cost none beyond the first.
//
//     bench_modbus [simulator-address] [ip-requests] [rounds] [pty-requests]
//
// The libmodbus server takes TCP port 502 of the simulator's address; the simulator
// then serves only UDP there.

#include "benchsupport.h"
#include "support/simulator.h"

#include "comm/connectionserial.h"
#include "comm/connectiontcp.h"
#include "comm/connectionudp.h"
#include "comm/modbusrtu.h"
#include "comm/modbustcp.h"
#include "comm/serialport.h"

#ifdef VX_HAVE_LIBMODBUS
#include "libmodbuspeer.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace
{

constexpr int Registers = Modbus::MaxRegisters;
constexpr int Baud = 115200;
// As the device link asks: a try lost to a stall of the machine costs a pause and a retry.
constexpr int Tries = 3;

struct Series {
    explicit Series(const char *name) : name(name) {}
    const char *name;
    QVector<double> rates; // requests per second, one a round
    int failed = 0;
    double median() const { return bench::median(rates); }
};

// Times one round of `requests` reads into the series; returns its seconds. The round
// gives its failed reads, or -1 when it could not connect.
double timed(const std::function<int()> &reads, int requests, Series &series)
{
    QElapsedTimer timer;
    timer.start();
    const int failed = reads();
    const double seconds = timer.nsecsElapsed() / 1e9;
    series.failed += failed < 0 ? requests : failed;
    series.rates.append(failed < 0 || seconds <= 0 ? 0 : requests / seconds);
    return seconds;
}

int ourReads(Connection &link, Modbus &modbus, int requests)
{
    char buffer[Modbus::BufferSize];
    int failed = 0;
    for (int i = 0; i < requests; ++i) {
        Error *error = modbus.readHoldingRegisters(1, 0, Registers, buffer, 1000, Tries, true);
        if (error)
            ++failed;
        delete error;
    }
    link.close();
    return failed;
}

int tcpReads(const QString &host, int requests)
{
    TcpIpConnection tcp(host);
    ModbusTcp modbus(&tcp);
    return ourReads(tcp, modbus, requests);
}

int udpReads(const QString &host, int requests)
{
    UdpIpConnection udp(host);
    ModbusTcp modbus(&udp);
    return ourReads(udp, modbus, requests);
}

constexpr int LateReads = 40;
constexpr int LateTimeoutMs = 1000;
// The read whose first try's answer comes this late; its second try gets the answer.
constexpr int LateRead = 10;
constexpr int LateMs = 1500;

// Reads over TCP with one answer late; false when the simulator could not be started.
bool lateAnswer(const QString &address)
{
    Simulator::Options options;
    options.address = address;
    options.udp = false;
    Simulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return false;
    }
    QList<SimFault> faults;
    for (int i = 0; i < LateRead; ++i)
        faults << SimFault();
    faults << SimFault().delay(LateMs);
    sim.setFaults(faults);
    TcpIpConnection tcp(sim.address());
    ModbusTcp modbus(&tcp);
    char buffer[Modbus::BufferSize];
    int failed = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < LateReads; ++i) {
        Error *error =
            modbus.readHoldingRegisters(1, 0, Registers, buffer, LateTimeoutMs, Tries, true);
        failed += error ? 1 : 0;
        delete error;
    }
    tcp.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int connections = sim.connections().accepted;
    std::printf("tcp, one answer %d ms late (try %d ms): %d reads in %.2f s, %d failed, %d "
                "connections (%d extra; goal 0)\n",
                LateMs, LateTimeoutMs, LateReads, seconds, failed, connections, connections - 1);
    return true;
}

void report(const Series &s, int requests)
{
    std::printf("%-22s median %8.1f requests/s over %d rounds of %d reads of %d registers, %d "
                "failed\n",
                s.name, s.median(), int(s.rates.size()), requests, Registers, s.failed);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString address = app.arguments().value(1);
    const int ipRequests = bench::countArgument(app.arguments(), 2, 2000);
    const int rounds = bench::countArgument(app.arguments(), 3, 5);
    const int ptyRequests = bench::countArgument(app.arguments(), 4, 100);

    Simulator::Options options;
    options.address = address;
#ifdef VX_HAVE_LIBMODBUS
    options.tcp = false;
#endif
    Simulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    const QString host = sim.address();
    Series ours("tcp, this program");
    Series udp("udp, this program");
#ifdef VX_HAVE_LIBMODBUS
    LibmodbusServer server;
    if (!server.start(host.toLatin1().constData())) {
        std::fprintf(stderr, "libmodbus server: cannot listen on %s:502\n", qPrintable(host));
        return 1;
    }
    Series theirs("tcp, libmodbus client");
    const QByteArray hostBytes = host.toLatin1();
#endif
    for (int round = 0; round < rounds; ++round) {
        const auto oursRound = [&] {
            timed([&] { return tcpReads(host, ipRequests); }, ipRequests, ours);
        };
#ifdef VX_HAVE_LIBMODBUS
        // Each client goes first every other round.
        const auto theirsRound = [&] {
            timed([&] { return libmodbusReads(hostBytes.constData(), ipRequests, Registers); },
                  ipRequests, theirs);
        };
        if (round % 2) {
            theirsRound();
            oursRound();
        } else {
            oursRound();
            theirsRound();
        }
#else
        oursRound();
#endif
        timed([&] { return udpReads(host, ipRequests); }, ipRequests, udp);
    }
#ifdef VX_HAVE_LIBMODBUS
    server.stop();
    std::printf("TCP against a libmodbus server at %s:502\n", qPrintable(host));
    report(ours, ipRequests);
    report(theirs, ipRequests);
    std::printf("tcp ratio to libmodbus: %.2f (goal at least 1.00)\n",
                theirs.median() > 0 ? ours.median() / theirs.median() : 0.0);
#else
    std::printf("TCP against the device simulator at %s (libmodbus not installed)\n",
                qPrintable(host));
    report(ours, ipRequests);
#endif
    std::printf("UDP against the device simulator at %s\n", qPrintable(host));
    report(udp, ipRequests);
    sim.stop();
    if (!lateAnswer(address))
        return 1;

    Simulator::Options serial;
    serial.tcp = serial.udp = false;
    serial.pty = true;
    serial.pace = true;
    serial.address = address;
    Simulator paced(serial);
    if (!paced.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(paced.errorString()));
        return 1;
    }
    SerialPortConnection line(paced.ptyPath());
    const SerialSettings settings{Baud, 0, 1, 8};
    line.configure(&settings);
    ModbusRtu rtu(&line);
    // The request, the answer, and the silence the device keeps after each request.
    const int bytes = 8 + 2 * Registers + 5;
    const double wire = bench::wireSeconds(ptyRequests, qint64(ptyRequests) * bytes, Baud);
    Series pty("pty, this program");
    QVector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double seconds = timed(
            [&] {
                char buffer[Modbus::BufferSize];
                int failed = 0;
                for (int i = 0; i < ptyRequests; ++i) {
                    Error *error =
                        rtu.readHoldingRegisters(1, 0, Registers, buffer, 1000, Tries, true);
                    failed += error ? 1 : 0;
                    delete error;
                }
                return failed;
            },
            ptyRequests, pty);
        ratios.append(seconds / wire);
    }
    report(pty, ptyRequests);
    std::printf("pty  median elapsed / wire time = %.0f ms / %.0f ms = %.2f\n",
                bench::median(ratios) * wire * 1000, wire * 1000, bench::median(ratios));
    rtu.closeConnection();
    return 0;
}
