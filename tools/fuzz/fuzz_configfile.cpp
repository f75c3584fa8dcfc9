// Fuzz target: a configuration file given to Open, and everything that then reads what
// it loaded: the comparison, the device screen, the text description and the check.
// The same bytes also go in as "lastconn.ini".
#include "mainwindow/lastconnection.h"
#include "model/vorna3device.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace
{

QTemporaryDir *workDir = nullptr;

void writeInput(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        qFatal("cannot write the input");
}

void paint(Vorna3Device &device)
{
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    device.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_configfile";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    workDir = new QTemporaryDir;
    return workDir->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = workDir->filePath(QStringLiteral("input.vn3"));
    writeInput(path, data, size);
    Vorna3Device device;
    if (device.loadConfigIni(path)) {
        QStringList differences;
        device.compareWithIni(path, &differences, true, true, true, true, true, true);
        // Small, so that the paints cost little beside the reading.
        device.resize(320, 240);
        paint(device);
        for (int kind = KindPrimCh; kind <= KindControl; ++kind) {
            device.hoverKind = kind;
            device.hoverIndex = 0;
            paint(device);
        }
        device.saveConfigText(workDir->filePath(QStringLiteral("description.txt")));
        QString findings;
        device.testConfig(findings);
        paint(device);
    }
    writeInput(LastConnection::filePath(workDir->path()), data, size);
    LastConnection::read(device, workDir->path());
    return 0;
}
