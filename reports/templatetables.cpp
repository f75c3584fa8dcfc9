// The table commands of a template line: each reads one device archive over the report
// period and writes it as a table in the columns that the layout commands declared.
#include "reports/templateexpansion.h"

#include "model/vorna3device.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Date and time cells of any table; an empty text for the other sources.
QString timeCell(int source, quint32 time)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
    switch (source) {
    case SourceDate:
        return QLatin1Char(' ') + local.toString(QStringLiteral("dd-MM-yy"));
    case SourceTime:
        return QLatin1Char(' ') + local.toString(QStringLiteral("hh:mm"));
    case SourceDateTime:
        return QLatin1Char(' ') + local.toString(QStringLiteral("dd-MM-yy hh:mm"));
    default:
        return QString();
    }
}

quint32 secondsOf(const QDateTime &moment)
{
    return quint32(std::clamp<qint64>(moment.toSecsSinceEpoch(), 0,
                                      std::numeric_limits<quint32>::max()));
}

int delivered(int count)
{
    return std::clamp(count, 0, int(MaxArchiveRecords));
}

} // namespace

quint32 TemplateExpansion::startSeconds() const
{
    return secondsOf(run.start);
}

quint32 TemplateExpansion::stopSeconds() const
{
    return secondsOf(run.stop);
}

// A table read that stopped short before its first record writes no table: an empty one
// would pass for a period without records. The line that says so stands in its place,
// with the read's status, and the table command ends there.
bool TemplateExpansion::tableUnread(const TemplateReads::TableRead &read, ReportCut kind)
{
    if (!read.cut || carry.recordCount > 0)
        return false;
    noteCut(read, kind);
    result += translated(QT_TRANSLATE_NOOP("MainWindow",
                                           "The records of this table could not be read: %1"))
                  .arg(read.status);
    carry.cell.clear();
    return true;
}

// A read that stopped short after some records keeps them: the line under them says that
// they are not all. A table without rows misses nothing of a second archive.
void TemplateExpansion::tableCutShort(const TemplateReads::TableRead &read, ReportCut kind)
{
    if (!read.cut || carry.recordCount == 0)
        return;
    noteCut(read, kind);
    result += QLatin1Char('\n') +
              translated(QT_TRANSLATE_NOOP("MainWindow",
                                           "Not all the records of this table could be read: %1"))
                  .arg(read.status);
}

// The report's status line names its first table that was not read whole.
void TemplateExpansion::noteCut(const TemplateReads::TableRead &read, ReportCut kind)
{
    if (!state.cut)
        state.cut = TemplateReadCut{kind, read.status};
}

// The rule, the row of column titles and the rule again.
void TemplateExpansion::tableHead()
{
    result += state.rule + QLatin1Char('\n');
    carry.cell = run.csv ? QString() : QStringLiteral("|");
    for (int k = 0; k < state.columnCount; ++k)
        appendCell(k, state.title[k]);
    result += carry.cell + QLatin1Char('\n') + state.rule + QLatin1Char('\n');
}

void TemplateExpansion::finishRow(bool lineFeed)
{
    if (run.csv)
        carry.cell.replace(QLatin1Char('.'), QLatin1Char(','));
    result += carry.cell;
    if (lineFeed)
        result += QLatin1Char('\n');
}

// I configuration changes, O parameter changes, W power on and off.
void TemplateExpansion::eventTable(QChar letter)
{
    const int archive = letter == QLatin1Char('I') ? 2 : letter == QLatin1Char('O') ? 1 : 0;
    carry.recordCount = 0;
    std::vector<EventRecord> records(MaxArchiveRecords);
    int count = 0;
    const TemplateReads::TableRead read = run.device->readEventArchive(
        archive, zone, startSeconds(), stopSeconds(), records.data(), &count);
    showStatus(read.status);
    carry.recordCount = delivered(count);
    if (tableUnread(read, ReportCut::Events))
        return;
    tableHead();
    for (int i = 0; i < carry.recordCount; ++i) {
        carry.cell = run.csv ? QString() : QStringLiteral("|");
        for (int k = 0; k < state.columnCount; ++k)
            appendCell(k, eventCell(letter, k, records[size_t(i)]));
        finishRow(i + 1 < carry.recordCount);
    }
    carry.cell.clear();
    tableCutShort(read, ReportCut::Events);
}

QString TemplateExpansion::eventCell(QChar letter, int k, const EventRecord &r) const
{
    const int source = state.source[k];
    const bool flag = r.word[0] & 0x8000;
    if (letter == QLatin1Char('I')) {
        if (source == SourceOperation) {
            if (r.word[1] == 1)
                return QLatin1Char(' ') + translated(QT_TRANSLATE_NOOP("MainWindow", "Began recording archives"));
            return QLatin1Char(' ') +
                   (flag ? translated(QT_TRANSLATE_NOOP("MainWindow", "Enter 'configuration' mode"))
                         : translated(QT_TRANSLATE_NOOP("MainWindow", "Entered 'operation' mode")));
        }
        if (source == SourceNotes)
            return QStringLiteral(" (") + translated(QT_TRANSLATE_NOOP("MainWindow", "PrC")) +
                   QStringLiteral("=%1/").arg(r.word[2]) +
                   translated(QT_TRANSLATE_NOOP("MainWindow", "Pl")) +
                   QStringLiteral("=%1/").arg(r.word[3]) +
                   translated(QT_TRANSLATE_NOOP("MainWindow", "St")) +
                   QStringLiteral("=%1)").arg(r.word[4]);
    } else if (letter == QLatin1Char('O')) {
        if (source == SourceChannel)
            return QLatin1Char(' ') + QString::number(r.word[3] + 1);
        if (source == SourceNewValue)
            return QLatin1Char(' ') + QString::number(double(r.value[1]), 'f', 4);
        if (source == SourceOldValue)
            return QLatin1Char(' ') + QString::number(double(r.value[0]), 'f', 4);
    } else if (source == SourceOperation) {
        return QLatin1Char(' ') + (flag ? translated(QT_TRANSLATE_NOOP("MainWindow", "Power On"))
                                        : translated(QT_TRANSLATE_NOOP("MainWindow", "Power Off")));
    }
    return timeCell(source, r.time);
}

// The error archive as messages, one after the other with an empty line between them.
void TemplateExpansion::errorTable()
{
    carry.recordCount = 0;
    std::vector<EventRecord> records(MaxArchiveRecords);
    int count = 0;
    const TemplateReads::TableRead read = run.device->readEventArchive(
        3, zone, startSeconds(), stopSeconds(), records.data(), &count);
    showStatus(read.status);
    carry.recordCount = delivered(count);
    if (tableUnread(read, ReportCut::Events))
        return;
    result += state.rule + QLatin1Char('\n');
    for (int i = 0; i < carry.recordCount; ++i) {
        const EventRecord &r = records[size_t(i)];
        if (i > 0)
            result += QLatin1Char('\n');
        QString message;
        Vorna3Device::formatDeviceMessage(message, r.time, r.word[0], r.word[1], r.word[2],
                                          r.word[3], r.word[4], 0, 0, true, false);
        result += message;
    }
    carry.cell.clear();
    tableCutShort(read, ReportCut::Events);
}

// The pipeline's channel archive; DP columns take the record at the same place of a
// second archive, which the columns choose.
void TemplateExpansion::pipelineTable(int pipe)
{
    carry.recordCount = 0;
    std::vector<ChannelArchiveRecord> records(MaxArchiveRecords);
    std::vector<ChannelArchiveRecord> second(MaxArchiveRecords);
    int count = 0;
    int secondCount = 0;
    const TemplateReads::TableRead read = run.device->readChannelArchive(
        run.period, 1, pipe, zone, startSeconds(), stopSeconds(), records.data(), &count);
    showStatus(read.status);
    carry.recordCount = delivered(count);
    if (tableUnread(read, ReportCut::Archive))
        return;
    const TemplateReads::TableRead secondRead =
        readSecondArchive(pipe, second.data(), &secondCount);
    secondCount = delivered(secondCount);
    tableHead();
    for (int i = 0; i < carry.recordCount; ++i) {
        carry.cell = run.csv ? QString() : QStringLiteral("|");
        const ChannelArchiveRecord *paired = i < secondCount ? &second[size_t(i)] : nullptr;
        for (int k = 0; k < state.columnCount; ++k)
            appendCell(k, pipelineCell(k, records[size_t(i)], paired));
        finishRow(true);
    }
    carry.cell.clear();
    result += state.rule;
    // The DP cells of a second archive that stopped short are missing from the table too.
    tableCutShort(read.cut ? read : secondRead, ReportCut::Archive);
}

// A DP column reads the pipeline's first flow channel (above 100: the DP site), a DP<nn>
// column the site nn; a number that names no record reads nothing, which is no cut.
TemplateReads::TableRead TemplateExpansion::readSecondArchive(int pipe,
                                                              ChannelArchiveRecord *records,
                                                              int *count)
{
    const int *sources = state.source;
    const int *end = sources + state.columnCount;
    int kind = -1;
    int channel = 0;
    if (std::find(sources, end, int(SourceFlowChannel)) != end) {
        const int flowChannel = run.config->pipeCh[pipe - 1].chQ1;
        if (flowChannel == 0)
            return {};
        kind = flowChannel <= 100 ? 0 : 2;
        channel = flowChannel <= 100 ? flowChannel : state.dpNumber;
    } else if (std::find(sources, end, int(SourceSite)) != end) {
        kind = 2;
        channel = state.dpNumber;
    } else {
        return {};
    }
    if (kind == 2 && (channel < 1 || channel > MaxSiteCh))
        return {};
    const TemplateReads::TableRead read = run.device->readChannelArchive(
        run.period, kind, channel, zone, startSeconds(), stopSeconds(), records, count);
    showStatus(read.status);
    return read;
}

QString TemplateExpansion::pipelineCell(int k, const ChannelArchiveRecord &r,
                                        const ChannelArchiveRecord *second)
{
    const int source = state.source[k];
    int value = -1;
    int decimals = 2;
    const ChannelArchiveRecord *from = &r;
    switch (source) {
    case SourceConsumption:
        value = 0;
        decimals = -1;
        break;
    case SourceHeat:
        value = 1;
        decimals = -1;
        break;
    case SourcePressure:
        value = 2;
        break;
    case SourceTemperature:
        value = 3;
        break;
    case SourceFlowChannel:
    case SourceSite:
        // Rows past the second archive's records have nothing read for it.
        if (!second)
            return QString();
        value = 0;
        from = second;
        break;
    default:
        return timeCell(source, r.time);
    }
    const float product = from->value[value] * state.factor[k];
    state.total[k] += double(product);
    return QLatin1Char(' ') + (decimals < 0 ? QString::number(double(product), 'g', 10)
                                            : QString::number(double(product), 'f', decimals));
}

void TemplateExpansion::mainTable()
{
    carry.recordCount = 0;
    std::vector<ArchiveRecord> records(MaxArchiveRecords);
    int count = 0;
    const TemplateReads::TableRead read = run.device->readArchive(
        run.period, zone, startSeconds(), stopSeconds(), records.data(), &count);
    showStatus(read.status);
    carry.recordCount = delivered(count);
    if (tableUnread(read, ReportCut::Archive))
        return;
    tableHead();
    for (int i = 0; i < carry.recordCount; ++i) {
        carry.cell = run.csv ? QString() : QStringLiteral("|");
        for (int k = 0; k < state.columnCount; ++k)
            appendCell(k, mainCell(k, records[size_t(i)]));
        finishRow(true);
    }
    carry.cell.clear();
    result += state.rule;
    tableCutShort(read, ReportCut::Archive);
}

// A value index outside the record is an empty cell.
QString TemplateExpansion::mainCell(int k, const ArchiveRecord &r)
{
    const int source = state.source[k];
    if (source != SourceValue && source != SourceValueFixed)
        return timeCell(source, r.time);
    const int index = state.valueIndex[k];
    if (index < 0 || index >= FullRecordValues)
        return QString();
    const float product = r.value[index] * state.factor[k];
    state.total[k] += double(product);
    return QLatin1Char(' ') + (source == SourceValue ? QString::number(double(product), 'g', 10)
                                                     : QString::number(double(product), 'f', 2));
}
