// Save and load of a full Vorna 4 configuration file, median of repeated runs, beside
// what the settings class alone takes for the same file, so that the overhead of our own
// code shows as a ratio: the load beside the settings class's read, the save over a file
// beside the settings class's write made durable with fsync. A save over a file goes one
// of two roads: a file with one name is replaced, one with a second name is written in
// place; each is measured.

#include "model/vorna3device.h"
#include "tests/support/fileconfig.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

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

using Keys = QVector<QPair<QString, QVariant>>;

Keys keysOf(const QString &path)
{
    const QSettings ini(path, QSettings::IniFormat);
    Keys keys;
    for (const QString &key : ini.allKeys())
        keys.append({key, ini.value(key)});
    return keys;
}

// The settings class writing `keys` into a file of its own, then the system's sync of
// that file: what a durable save needs at the least.
bool settingsWriteDurably(const Keys &keys, const QString &to)
{
    QFile::remove(to);
    {
        QSettings ini(to, QSettings::IniFormat);
        for (const auto &key : keys)
            ini.setValue(key.first, key.second);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
}

// Medians of works timed in turns, one run of each in every round, so that a disk whose
// speed drifts during the measurement weighs on all of them alike.
QVector<double> medianMsInTurns(const QVector<std::function<void()>> &works)
{
    QVector<std::vector<qint64>> times(works.size());
    for (int run = 0; run < runs; ++run)
        for (int w = 0; w < works.size(); ++w) {
            QElapsedTimer timer;
            timer.start();
            works[w]();
            times[w].push_back(timer.nsecsElapsed());
        }
    QVector<double> medians;
    for (std::vector<qint64> &t : times) {
        std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
        medians.append(double(t[runs / 2]) / 1e6);
    }
    return medians;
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
    // A second name keeps the file from being replaced: it is written in place.
    const QString linked = dir.filePath(QStringLiteral("linked.vn3"));
    ok &=
        dev.saveConfigIni(linked) &&
        ::link(QFile::encodeName(linked).constData(),
               QFile::encodeName(dir.filePath(QStringLiteral("second name.vn3"))).constData()) == 0;
    const Keys keys = keysOf(path);
    const QString plain = dir.filePath(QStringLiteral("settings alone.ini"));
    const QVector<double> durable = medianMsInTurns({
        [&] { ok &= dev.saveConfigIni(path); },
        [&] { ok &= dev.saveConfigIni(linked); },
        [&] { ok &= settingsWriteDurably(keys, plain); },
    });
    const double saveOver = durable[0];
    const double saveInPlace = durable[1];
    const double settingsDurable = durable[2];

    Vorna3Device target;
    const double load = medianMs([&](int) { ok &= target.loadConfigIni(path); },
                                 [&](int run) { touch(path, run); });
    int keyCount = 0;
    const double iniAlone = medianMs(
        [&](int) {
            QSettings ini(path, QSettings::IniFormat);
            const QStringList all = ini.allKeys();
            for (const QString &key : all)
                ok &= ini.value(key).isValid();
            keyCount = all.size();
        },
        [&](int run) { touch(path, runs + run); });
    if (!ok) {
        std::fprintf(stderr, "a save or load failed\n");
        return 1;
    }

    std::printf("full Vorna 4 configuration: %d keys, %lld bytes, median of %d runs\n", keyCount,
                QFileInfo(path).size(), runs);
    std::printf("  save to a new file        %8.3f ms\n", saveNew);
    std::printf("  save over the same file   %8.3f ms (replaced)\n", saveOver);
    std::printf("  save over a linked file   %8.3f ms (written in place)\n", saveInPlace);
    std::printf("  settings class + fsync    %8.3f ms\n", settingsDurable);
    std::printf("  load                      %8.3f ms\n", load);
    std::printf("  settings class read alone %8.3f ms\n", iniAlone);
    std::printf("  load / settings class     %8.2f\n", load / iniAlone);
    std::printf("  replaced / durable write  %8.2f\n", saveOver / settingsDurable);
    std::printf("  in place / durable write  %8.2f\n", saveInPlace / settingsDurable);
    return 0;
}
