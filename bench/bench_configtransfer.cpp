// The time to write a full configuration into a device and read it back, for each
// family, over a serial line at 115200 baud with the simulator pacing its answers at
// the line speed. Prints the requests, the bytes both ways, the elapsed time and its
// ratio to the time the bytes alone take on the wire.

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
// Requests and bytes both ways since the last call.
void takeLog(Simulator &sim, int &requests, qint64 &bytes)
{
    const QList<SimLogEntry> log = sim.log(true);
    requests = log.size();
    bytes = 0;
    for (const SimLogEntry &e : log)
        bytes += e.request.size() + e.answer.size();
}

} // namespace

int main(int argc, char *argv[])
{
    // The device object is a widget; no screen is needed for the exchange.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    for (const int model : {3, 65}) {
        Simulator::Options options;
        options.tcp = options.udp = false;
        options.pty = options.pace = true;
        options.baud = Baud;
        options.model = model >= 64 ? QStringLiteral("vornadevice:Vorna4")
                                    : QStringLiteral("vornadevice:Vorna3");
        options.modelOptions = QStringList{QStringLiteral("model=%1").arg(model)};
        Simulator device(options);
        if (!device.start()) {
            out << "the simulator did not start\n";
            return 1;
        }
        auto dev = std::make_unique<Vorna3Device>();
        FullConfig::fill(*dev, quint16(model));
        dev->typeConnection = 0;
        dev->portName = device.ptyPath();
        dev->baudRate = Baud;

        int requests = 0;
        qint64 bytes = 0;
        takeLog(device, requests, bytes);
        for (const char *what : {"write", "read-back"}) {
            QElapsedTimer timer;
            timer.start();
            const bool write = what[0] == 'w';
            const QString status =
                write ? dev->writeConfigToDevice(true, true, true, true, true, true)
                      : dev->readConfigFromDevice(true, true, true, true, true, true);
            const double seconds = timer.nsecsElapsed() / 1e9;
            takeLog(device, requests, bytes);
            const double wire = bytes * 10.0 / Baud; // start, 8 data and stop bits a byte
            out << "Vorna " << (model >= 64 ? 4 : 3) << " " << what << ": " << requests
                << " requests, " << bytes << " bytes, " << QString::number(seconds, 'f', 2)
                << " s, wire time " << QString::number(wire, 'f', 2) << " s, ratio "
                << QString::number(seconds / wire, 'f', 2) << ", errors " << dev->errorCount;
            if (!status.isEmpty())
                out << ", \"" << status << "\"";
            out << "\n";
            out.flush();
        }
    }
    return 0;
}
