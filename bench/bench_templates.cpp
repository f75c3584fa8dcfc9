// A template report whose main-archive tables hold 10,000 hourly records in all (ten
// tables of 1,000, the most one read delivers being 1,024), from records already in
// memory: median time per record, and its ratio to the text archive report of the same
// records (the pipeline's four values) and to writing the template report's bytes with a
// plain file write.

#include "model/vorna3device.h"
#include "reports/archivereport.h"
#include "reports/archivereportwriters.h"
#include "reports/reportfile.h"
#include "reports/templateexpander.h"
#include "reports/templatereads.h"
#include "reports/templatereport.h"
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
// Ten tables of 1000 make the 10,000 records; this constant also caps what each readArchive call
// hands out.
constexpr int perTable = 1000;
constexpr int runs = 5;
constexpr quint32 t0 = 1583488800; // 06-03-20 10:00 UTC

// The median of five runs in milliseconds; nth_element leaves the third smallest time at index 2.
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

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool plainWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The main archive in memory: every read hands out the next 1,000 records.
class MemoryReads : public TemplateReads
{
public:
    // The class keeps a reference to the archive, so the vector must outlive the object.
    explicit MemoryReads(const std::vector<ArchiveRecord> &archive) : archive(archive) {}
    // The index of the next record to hand out. Each timed run builds a new MemoryReads, so every
    // run starts again at record 0.
    int next = 0;

    // Every other read returns an empty or absent result, so only main-archive tables get data.
    FirstEvent readFirstEvent(int, int) override { return {}; }
    std::optional<double> readTotal(int, int, int) override { return std::nullopt; }
    std::optional<float> readWorkTime() override { return std::nullopt; }
    TableRead readEventArchive(int, int, quint32, quint32, EventRecord *, int *) override
    {
        return {};
    }
    TableRead readChannelArchive(int, int, int, int, quint32, quint32, ChannelArchiveRecord *,
                                 int *) override
    {
        return {};
    }
    // The time range is ignored; each call hands out the next min(1000, remaining) records. When
    // next = 9000, records 9000..9999 are copied and next becomes 10000. A further call copies
    // nothing because first is clamped to the end. The count is added to, not set, so the caller's
    // count must start at zero.
    TableRead readArchive(int, int, quint32, quint32, ArchiveRecord *out, int *count) override
    {
        const int first = std::min(next, int(archive.size()));
        const int n = std::min(perTable, int(archive.size()) - first);
        std::copy_n(archive.begin() + first, n, out);
        *count += n;
        next += n;
        return {QStringLiteral("The operation completed successfully"), false};
    }

private:
    const std::vector<ArchiveRecord> &archive;
};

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
    // Pipeline 2's four values in the main archive, the same as its channel archive.
    const int pipeValues = device.CntPrimCh + 4;
    std::vector<ArchiveRecord> archive(records);
    std::vector<ChannelArchiveRecord> channel(records);
    for (int i = 0; i < records; ++i) {
        ChannelArchiveRecord &c = channel[size_t(i)];
        c.time = t0 + quint32(i) * 3600;
        c.value[0] = 12.5f + float(i) / 8;
        c.value[1] = 250000.0f + float(i);
        c.value[2] = 600.0f + float(i % 50) / 4;
        c.value[3] = 70.0f - float(i % 20) / 8;
        ArchiveRecord &a = archive[size_t(i)];
        a.time = c.time;
        std::copy_n(c.value, 4, a.value + pipeValues);
    }

    // The fixed head and tail of the template; the table markers are appended below.
    QByteArray templateText = "Report of $#BTIME to $#ETIME\n"
                              "$@B05 017 030 043 052 061\n$@F-------------------------------\n"
                              "$@Z01 Time\n$@Z02 Consumption\n$@Z03 Heat\n$@Z04 Pres.\n"
                              "$@Z05 Temp.\n$@A01DTIME\n$@A02UTQ2\n$@A03UTW2\n$@A04UTP2\n"
                              "$@A05UTT2\n";
    // One "$@U" line for each table of perTable records, which makes 10000 / 1000 = 10 lines.
    for (int t = 0; t < records / perTable; ++t)
        templateText += "$@U\n";
    templateText += "$@S00|Total\n$@D02\n$@D03\n$@D04P\n$@D05T\n$@E\n";
    const QString templatePath = dir.filePath(QStringLiteral("bench.prt"));
    if (!plainWrite(templatePath, templateText))
        return 1;

    const QDateTime start = QDateTime::fromSecsSinceEpoch(t0);
    // The stop time is one hour past the last record, as in the archive report below, so both
    // reports cover the same span.
    const QDateTime stop = QDateTime::fromSecsSinceEpoch(t0 + quint32(records) * 3600);
    const QString templateReport = dir.filePath(QStringLiteral("template.txt"));
    // The carry is declared outside the timed lambda, so it persists from one run to the next.
    TemplateCarry carry;
    const double templ = medianMs([&] {
        MemoryReads reads(archive);
        TemplateRun run;
        run.start = start;
        run.stop = stop;
        run.config = &device;
        run.device = &reads;
        run.now = [] { return QDateTime::currentDateTime(); };
        // The result of writeTemplateReport is not checked. A short report shows only in the
        // line-count test at the end.
        writeTemplateReport(templatePath, templateReport, [&](TemplateLine &state) {
            return expandTemplate(state, carry, run);
        });
    });

    ArchiveReportInput input;
    input.period = HourlyReport;
    input.kind = PipelineReport;
    input.number = 2;
    // The channel records hold the same values as the main archive, which makes the two reports
    // comparable.
    input.records = channel.data();
    input.count = records;
    input.start = start;
    input.stop = stop;
    const QString textReport = dir.filePath(QStringLiteral("archive.txt"));
    bool ok = true;
    const double text = medianMs(
        [&] { ok &= saveReportText(textReport, archiveReportText(buildArchiveReport(device, input))); });

    const QByteArray bytes = bytesOf(templateReport);
    const QString plainPath = dir.filePath(QStringLiteral("plain.txt"));
    // The plain write handles the template report's bytes from the last run.
    const double plain = medianMs([&] { ok &= plainWrite(plainPath, bytes); });

    std::printf("template report, main-archive tables of %d hourly records, median of %d runs\n",
                records, runs);
    std::printf("%-16s %10s %14s %10s\n", "report", "bytes", "us per record", "ms");
    // Microseconds per record are ms * 1000 / records, so 20 ms gives 2 us per record.
    std::printf("%-16s %10d %14.2f %10.2f\n", "template", int(bytes.size()),
                templ * 1000 / records, templ);
    std::printf("%-16s %10d %14.2f %10.2f\n", "text archive", int(bytesOf(textReport).size()),
                text * 1000 / records, text);
    std::printf("%-16s %10d %14.2f %10.3f\n", "plain write", int(bytes.size()),
                plain * 1000 / records, plain);
    std::printf("ratio template / text archive report: %.2f\n", templ / text);
    std::printf("ratio template / plain write:         %.1f\n", templ / plain);
    // A report with fewer newlines than records counts as cut short, and the exit status below
    // turns nonzero.
    if (!ok || bytes.count('\n') < records)
        std::fprintf(stderr, "a report was not written whole\n");
    return ok && bytes.count('\n') >= records ? 0 : 1;
}
