// The time to write a full configuration into a device and read it back, for each
// family, over a serial line at 115200 baud with the simulator pacing its answers at
// the line speed. Prints the requests, the bytes both ways, the elapsed time and its
// ratio to the time the bytes alone take on the wire.

#include "model/vorna3device.h"
#include "tests/support/fullconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include <memory>

namespace
{

constexpr int Baud = 115200;
constexpr int ReplyTimeoutMs = 30000;

// The simulator as a child process on a pseudo-terminal, driven by its control channel.
class PacedDevice
{
public:
    explicit PacedDevice(int model)
    {
        const QString python = qEnvironmentVariableIsEmpty("VX_PYTHON")
                                   ? QStringLiteral("python3")
                                   : qEnvironmentVariable("VX_PYTHON");
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(python,
                      {QStringLiteral(VX_SIMULATOR), QStringLiteral("--pty"),
                       QStringLiteral("--pace"), QStringLiteral("--baud"), QString::number(Baud),
                       QStringLiteral("--model"),
                       model >= 64 ? QStringLiteral("vornadevice:Vorna4")
                                   : QStringLiteral("vornadevice:Vorna3"),
                       QStringLiteral("--model-option"), QStringLiteral("model=%1").arg(model)});
        path = reply().value(QStringLiteral("pty")).toString();
    }

    ~PacedDevice()
    {
        process.write("{\"cmd\":\"stop\"}\n");
        if (!process.waitForFinished(ReplyTimeoutMs))
            process.kill();
    }

    QString ptyPath() const { return path; }

    // Requests and bytes both ways since the last call.
    void takeLog(int &requests, qint64 &bytes)
    {
        process.write("{\"cmd\":\"log\",\"clear\":true}\n");
        const QJsonArray log = reply().value(QStringLiteral("log")).toArray();
        requests = log.size();
        bytes = 0;
        for (const QJsonValue &v : log) {
            const QJsonObject e = v.toObject();
            bytes += (e.value(QStringLiteral("request")).toString().size() +
                      e.value(QStringLiteral("answer")).toString().size()) /
                     2;
        }
    }

private:
    QJsonObject reply()
    {
        QElapsedTimer timer;
        timer.start();
        while (!process.canReadLine() && timer.elapsed() < ReplyTimeoutMs)
            process.waitForReadyRead(100);
        return QJsonDocument::fromJson(process.readLine()).object();
    }

    QProcess process;
    QString path;
};

} // namespace

int main(int argc, char *argv[])
{
    // The device object is a widget; no screen is needed for the exchange.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    for (const int model : {3, 65}) {
        PacedDevice device(model);
        if (device.ptyPath().isEmpty()) {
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
        device.takeLog(requests, bytes);
        for (const char *what : {"write", "read-back"}) {
            QElapsedTimer timer;
            timer.start();
            const bool write = what[0] == 'w';
            const QString status =
                write ? dev->writeConfigToDevice(true, true, true, true, true, true)
                      : dev->readConfigFromDevice(true, true, true, true, true, true);
            const double seconds = timer.nsecsElapsed() / 1e9;
            device.takeLog(requests, bytes);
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
