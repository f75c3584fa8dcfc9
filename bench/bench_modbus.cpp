// Requests per second of 125-register reads against the device simulator: over TCP
// and UDP on loopback, and over a pseudo-terminal at 115200 baud with the answers
// paced at the line speed, where the elapsed time is set against the wire time.
//
//     bench_modbus [tcp-requests] [pty-requests]

#include "support/simulator.h"

#include "comm/connectionserial.h"
#include "comm/connectiontcp.h"
#include "comm/connectionudp.h"
#include "comm/modbusrtu.h"
#include "comm/modbustcp.h"
#include "comm/serialport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace
{

constexpr int Registers = Modbus::MaxRegisters;
constexpr int Baud = 115200;

struct Result {
    int done = 0;
    int failed = 0;
    qint64 ms = 0;
};

Result run(Modbus &modbus, int requests)
{
    char buffer[Modbus::BufferSize];
    Result result;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < requests; ++i) {
        Error *error = modbus.readHoldingRegisters(1, 0, Registers, buffer, 1000, 1, true);
        if (error)
            ++result.failed;
        delete error;
        ++result.done;
    }
    result.ms = timer.elapsed();
    return result;
}

void report(const char *name, const Result &r)
{
    std::printf("%-4s %6d reads of %d registers in %7lld ms: %8.1f requests/s, %d failed\n", name,
                r.done, Registers, static_cast<long long>(r.ms),
                r.ms > 0 ? r.done * 1000.0 / double(r.ms) : 0.0, r.failed);
}

int count(const QStringList &args, int index, int fallback)
{
    bool ok = false;
    const int n = args.value(index).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int ipRequests = count(app.arguments(), 1, 2000);
    const int ptyRequests = count(app.arguments(), 2, 100);

    Simulator sim;
    if (!sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    {
        TcpIpConnection tcp(sim.address());
        ModbusTcp modbus(&tcp);
        report("tcp", run(modbus, ipRequests));
    }
    {
        UdpIpConnection udp(sim.address());
        ModbusTcp modbus(&udp);
        report("udp", run(modbus, ipRequests));
    }
    sim.stop();

    Simulator::Options options;
    options.tcp = options.udp = false;
    options.pty = true;
    options.pace = true;
    Simulator paced(options);
    if (!paced.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(paced.errorString()));
        return 1;
    }
    SerialPortConnection serial(paced.ptyPath());
    const SerialSettings settings{Baud, 0, 1, 8};
    serial.configure(&settings);
    ModbusRtu modbus(&serial);
    const Result r = run(modbus, ptyRequests);
    report("pty", r);
    // Ten bit times per byte (start, 8 data, stop) for the request and its answer.
    const int bytes = 8 + 2 * Registers + 5;
    const double wireMs = r.done * bytes * 10 * 1000.0 / Baud;
    std::printf("pty  elapsed / wire time = %lld ms / %.0f ms = %.2f\n",
                static_cast<long long>(r.ms), wireMs, wireMs > 0 ? r.ms / wireMs : 0.0);
    modbus.closeConnection();
    return 0;
}
