// Fuzz target: the template scanner. The input is a template, expanded line by line with
// one line state against a configuration and device reads held in memory.

#include "model/vorna3device.h"
#include "reports/templateexpander.h"
#include "reports/templatereads.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

namespace
{

// A few records of every archive, and reads that fail or succeed by turns; the archive
// reads stop short by turns.
class FixedReads : public TemplateReads
{
public:
    int calls = 0;

    FirstEvent readFirstEvent(int, int) override
    {
        FirstEvent event;
        if (++calls % 2)
            event.record = EventRecord{1700000000, {0x8000, 1, 3, 4, 5, 0}, {1.5f, 2.5f}};
        return event;
    }
    std::optional<double> readTotal(int, int number, int which) override
    {
        if (++calls % 3 == 0)
            return std::nullopt;
        return number * 1000.5 + which;
    }
    std::optional<float> readWorkTime() override
    {
        if (++calls % 2)
            return std::nullopt;
        return 12.25f;
    }
    TableRead readEventArchive(int archive, int, quint32, quint32, EventRecord *out,
                               int *count) override
    {
        for (int i = 0; i < 4; ++i)
            out[(*count)++] = EventRecord{quint32(1700000000 + 60 * i),
                                          {quint16(i % 2 ? 0x8000 : 0), quint16(i + archive),
                                           quint16(i), 0xFFFF, quint16(i), 0},
                                          {-1e30f, 3.0e38f}};
        return {QStringLiteral("events"), ++calls % 3 == 0};
    }
    TableRead readChannelArchive(int, int kind, int channel, int, quint32, quint32,
                                 ChannelArchiveRecord *out, int *count) override
    {
        // The second archive of a table has fewer records than the first.
        const int n = kind == 1 ? 6 : channel % 5;
        for (int i = 0; i < n; ++i)
            out[(*count)++] = ChannelArchiveRecord{quint32(1700000000 + 3600 * i),
                                                   {float(i), 1e20f, -0.5f, 1.0f / 3}};
        return {QStringLiteral("channel"), ++calls % 3 == 0};
    }
    TableRead readArchive(int, int, quint32, quint32, ArchiveRecord *out, int *count) override
    {
        for (int i = 0; i < 5; ++i) {
            ArchiveRecord &r = out[(*count)++];
            r.time = quint32(1700000000 + 3600 * i);
            for (int v = 0; v < FullRecordValues; ++v)
                r.value[v] = float(v * i) / 7;
        }
        return {QStringLiteral("main"), ++calls % 3 == 0};
    }
};

// Made once and never destroyed: the process ends after the toolkit's own globals.
Vorna3Device *device = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    device = new Vorna3Device();
    // Pipelines with their channels and a heat site: every kind of record a key can name.
    QString name;
    device->addPipe(1, name, 9, 1);
    device->addPipe(3, name, 5, 3);
    device->addHeatSite(0, name, 1, 1, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    FixedReads reads;
    TemplateRun run;
    run.period = int(size % 3);
    run.start = QDateTime::fromSecsSinceEpoch(1700000000);
    run.stop = run.start.addDays(1);
    run.csv = size % 2;
    run.config = device;
    run.device = &reads;
    run.now = [] { return QDateTime::fromSecsSinceEpoch(1700003600); };
    TemplateLine state;
    TemplateCarry carry;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        state.line = line;
        expandTemplate(state, carry, run);
    }
    return 0;
}
