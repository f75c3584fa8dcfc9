// Archive reports of 10,000 hourly pipeline records already in memory, in each of the
// three formats: median time per record, and the ratio to writing the same bytes with a
// plain file write, so that the cost of building and laying out the report shows.

#include "model/vorna3device.h"
#include "reports/archivereport.h"
#include "reports/archivereportwriters.h"
#include "reports/reportfile.h"
#include "tests/support/configbuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

constexpr int records = 10000;
constexpr int runs = 5;

// Runs `work` five times and returns the middle time in milliseconds. With runs = 5, nth_element
// puts the third smallest time at index 2.
double medianMs(const std::function<void()> &work)
{
    std::vector<qint64> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return double(times[runs / 2]) / 1e6;
}

// A partial write counts as failure. WriteOnly truncates the file, so each run starts from an
// empty file.
bool plainWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An unreadable file yields an empty array, which then shows as 0 bytes in the table.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

    Vorna3Device device;
    ConfigBuilder::typicalConfig(device);
    const quint32 t0 = 1583488800; // 06-03-20 10:00 UTC
    std::vector<ChannelArchiveRecord> archive(records);
    // The four values vary by record. Value 0 rises by 1/8 a record and value 1 by 1. Value 2
    // cycles every 50 records and value 3 every 20. For example, record 9 gives value 2 = 600 +
    // 9/4 = 602.25.
    for (int i = 0; i < records; ++i) {
        ChannelArchiveRecord &r = archive[size_t(i)];
        r.time = t0 + quint32(i) * 3600;
        r.value[0] = 12.5f + float(i) / 8;
        r.value[1] = 250000.0f + float(i);
        r.value[2] = 600.0f + float(i % 50) / 4;
        r.value[3] = 70.0f - float(i % 20) / 8;
    }
    ArchiveReportInput input;
    input.period = HourlyReport;
    input.kind = PipelineReport;
    input.number = 2;
    input.header = QStringLiteral("Boiler house 3\nMeter point A");
    input.records = archive.data();
    input.count = records;
    input.start = QDateTime::fromSecsSinceEpoch(t0);
    // The stop time is one hour past the last record, which sits at t0 + 9999 * 3600.
    input.stop = QDateTime::fromSecsSinceEpoch(t0 + quint32(records) * 3600);

    int pageWidth = 0, bottom = 0, textEndX = 0, y = 0, lineGap = 0;
    // The pdf writer gets the same position object on every pdf run, because the lambda captures
    // it by reference.
    PdfLinePosition position{pageWidth, bottom, textEndX, y, lineGap};
    struct Format {
        const char *name;
        std::function<bool(const QString &)> write;
    };
    // Each writer builds the report from the device and input inside the lambda, so the timed work
    // covers building, layout and writing.
    const Format formats[] = {
        {"text",
         [&](const QString &path) {
             return saveReportText(path, archiveReportText(buildArchiveReport(device, input)));
         }},
        {"html",
         [&](const QString &path) {
             return saveReportText(path, archiveReportHtml(buildArchiveReport(device, input)));
         }},
        {"pdf", [&](const QString &path) {
             return writePdfArchiveReport(buildArchiveReport(device, input), path, position);
         }}};

    std::printf("archive report of %d hourly pipeline records, median of %d runs\n", records, runs);
    std::printf("%-6s %12s %14s %12s %8s\n", "format", "bytes", "us per record", "plain ms",
                "ratio");
    bool ok = true;
    for (const Format &f : formats) {
        const QString path = dir.filePath(QStringLiteral("report.") + QLatin1String(f.name));
        // Every run overwrites report.<format>. The bytes read back afterwards come from the last
        // run, so the plain write handles the same size.
        const double report = medianMs([&] { ok &= f.write(path); });
        const QByteArray bytes = bytesOf(path);
        const QString plainPath = dir.filePath(QStringLiteral("plain.") + QLatin1String(f.name));
        const double plain = medianMs([&] { ok &= plainWrite(plainPath, bytes); });
        // Microseconds per record are ms * 1000 / records: a 50 ms report gives 5 us per record.
        // The ratio divides the report time by the plain write time.
        std::printf("%-6s %12d %14.2f %12.3f %8.1f\n", f.name, int(bytes.size()),
                    report * 1000 / records, plain, report / plain);
    }
    if (!ok)
        std::fprintf(stderr, "a report could not be written\n");
    return ok ? 0 : 1;
}
