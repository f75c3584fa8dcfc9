// Save and load of a full Vorna 4 configuration file, median of repeated runs, beside the
// time the settings class alone takes to read the same file, so that the overhead of our
// own code shows as a ratio.

#include "model/vorna3device.h"
#include "tests/support/fileconfig.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{

constexpr int runs = 41;

// Median time of `work`; `prepare` runs untimed before each run.
double medianMs(const std::function<void(int)> &work,
                const std::function<void(int)> &prepare = nullptr)
{
    std::vector<qint64> times;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare(run);
        QElapsedTimer timer;
        timer.start();
        work(run);
        times.push_back(timer.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return double(times[runs / 2]) / 1e6;
}

// The settings class does not parse a file again whose size and time stamp it has seen;
// a new time stamp makes each run read the file as a first opening does.
void touch(const QString &path, int run)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(-1000 + run),
                          QFileDevice::FileModificationTime)) {
        std::fprintf(stderr, "cannot touch %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    Vorna3Device dev;
    FileConfig::fill(dev, 64);
    const QString path = dir.filePath(QStringLiteral("full.vn3"));
    bool ok = true;

    const double saveNew = medianMs([&](int run) {
        ok &= dev.saveConfigIni(dir.filePath(QStringLiteral("new%1.vn3").arg(run)));
    });
    ok &= dev.saveConfigIni(path);
    const double saveOver = medianMs([&](int) { ok &= dev.saveConfigIni(path); });

    Vorna3Device target;
    const double load = medianMs([&](int) { ok &= target.loadConfigIni(path); },
                                 [&](int run) { touch(path, run); });
    int keys = 0;
    const double iniAlone = medianMs(
        [&](int) {
            QSettings ini(path, QSettings::IniFormat);
            const QStringList all = ini.allKeys();
            for (const QString &key : all)
                ok &= ini.value(key).isValid();
            keys = all.size();
        },
        [&](int run) { touch(path, runs + run); });
    if (!ok) {
        std::fprintf(stderr, "a save or load failed\n");
        return 1;
    }

    std::printf("full Vorna 4 configuration: %d keys, %lld bytes, median of %d runs\n", keys,
                QFileInfo(path).size(), runs);
    std::printf("  save to a new file        %8.3f ms\n", saveNew);
    std::printf("  save over the same file   %8.3f ms\n", saveOver);
    std::printf("  load                      %8.3f ms\n", load);
    std::printf("  settings class read alone %8.3f ms\n", iniAlone);
    std::printf("  load / settings class     %8.2f\n", load / iniAlone);
    return 0;
}
