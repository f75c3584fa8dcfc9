// The time to write a full configuration into a device and read it back, for each
// family, over a serial line at 115200 baud with the simulator pacing its answers at
// the line speed. Each step runs several times; the medians are printed: the requests,
// the bytes both ways, the elapsed time, its ratio to the wire time (the bytes and the
// silence the device keeps after each request), and the CPU time the program used as a
// share of the elapsed time.
//
//     bench_configtransfer [simulator-address] [runs]

#include "benchsupport.h"
#include "model/vorna3device.h"
#include "support/simulator.h"
#include "tests/support/fullconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <memory>

namespace
{

constexpr int Baud = 115200;
constexpr int DefaultRuns = 5;

// Requests and bytes both ways since the last call.
void takeLog(Simulator &sim, int &requests, qint64 &bytes)
{
    const QList<SimLogEntry> log = sim.log(true);
    requests = log.size();
    bytes = 0;
    for (const SimLogEntry &e : log)
        bytes += e.request.size() + e.answer.size();
}

struct Step {
    int requests = 0;
    qint64 bytes = 0;
    int errors = 0;
    QString status;
    QVector<double> seconds, ratios, cpuShares;
};

} // namespace

int main(int argc, char *argv[])
{
    // The device object is a widget; no screen is needed for the exchange.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString address = app.arguments().value(1);
    const int runs = bench::countArgument(app.arguments(), 2, DefaultRuns);
    QTextStream out(stdout);
    for (const int model : {3, 65}) {
        Simulator::Options options;
        options.tcp = options.udp = false;
        options.pty = options.pace = true;
        options.baud = Baud;
        options.address = address;
        options.model = model >= 64 ? QStringLiteral("vornadevice:Vorna4")
                                    : QStringLiteral("vornadevice:Vorna3");
        options.modelOptions = QStringList{QStringLiteral("model=%1").arg(model)};
        Simulator device(options);
        if (!device.start()) {
            out << "the simulator did not start: " << device.errorString() << "\n";
            return 1;
        }
        auto dev = std::make_unique<Vorna3Device>();
        FullConfig::fill(*dev, quint16(model));
        dev->typeConnection = 0;
        dev->portName = device.ptyPath();
        dev->baudRate = Baud;

        Step steps[2];
        int requests = 0;
        qint64 bytes = 0;
        takeLog(device, requests, bytes);
        for (int run = 0; run < runs; ++run) {
            for (int s = 0; s < 2; ++s) {
                const bool write = s == 0;
                const int errorsBefore = dev->errorCount;
                QElapsedTimer timer;
                timer.start();
                const double cpuBefore = bench::cpuSeconds();
                const QString status =
                    write ? dev->writeConfigToDevice(true, true, true, true, true, true)
                          : dev->readConfigFromDevice(true, true, true, true, true, true);
                const double cpu = bench::cpuSeconds() - cpuBefore;
                const double seconds = timer.nsecsElapsed() / 1e9;
                takeLog(device, requests, bytes);
                Step &step = steps[s];
                step.requests = requests;
                step.bytes = bytes;
                step.errors += dev->errorCount - errorsBefore;
                if (!status.isEmpty())
                    step.status = status;
                step.seconds.append(seconds);
                step.ratios.append(seconds / bench::wireSeconds(requests, bytes, Baud));
                step.cpuShares.append(100 * cpu / seconds);
            }
        }
        for (int s = 0; s < 2; ++s) {
            const Step &step = steps[s];
            out << "Vorna " << (model >= 64 ? 4 : 3) << (s == 0 ? " write" : " read-back") << ": "
                << step.requests << " requests, " << step.bytes << " bytes, median of " << runs
                << " runs " << QString::number(bench::median(step.seconds), 'f', 2)
                << " s, wire time "
                << QString::number(bench::wireSeconds(step.requests, step.bytes, Baud), 'f', 2)
                << " s, ratio " << QString::number(bench::median(step.ratios), 'f', 2) << ", CPU "
                << QString::number(bench::median(step.cpuShares), 'f', 1)
                << "% of the elapsed time (goal below 5%), errors " << step.errors;
            if (!step.status.isEmpty())
                out << ", \"" << step.status << "\"";
            out << "\n";
            out.flush();
        }
    }
    return 0;
}
