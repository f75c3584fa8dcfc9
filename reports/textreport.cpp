// The fixed-width text layout of an archive report: a table framed with "|" and "-".
#include "reports/archivereport.h"
#include "reports/archivereportwriters.h"

namespace
{

// Where the cells of a table start, where its closing bar stands, and how far its heading
// and unit texts are indented behind their bar.
struct TextTableLayout {
    QVector<int> ends; // the end of every cell: the next cell's bar
    QVector<int> headingIndent;
    QVector<int> unitIndent;
};

const TextTableLayout pipelineLayout{{17, 33, 49, 60, 71}, {2, 5, 5, 2, 2}, {0, 7, 6, 4, 4}};
const TextTableLayout valueLayout{{17, 33}, {2, 2}, {0, 6}};

// One table line: texts, each filled to its column end; nothing is ever cut, so an
// over-long text pushes the rest of its line to the right.
class TableLine
{
public:
    TableLine &add(const QString &text)
    {
        line += text;
        return *this;
    }
    TableLine &pad(int end, QChar fill = QLatin1Char(' '))
    {
        if (line.size() < end)
            line.append(QString(end - line.size(), fill));
        return *this;
    }
    QString end() { return line + QLatin1String("|\n"); }

private:
    QString line;
};

QString indented(int indent, const QString &text)
{
    return QLatin1Char('|') + QString(indent, QLatin1Char(' ')) + text;
}

QString headingLine(const TextTableLayout &layout, const QStringList &texts,
                    const QVector<int> &indents)
{
    TableLine line;
    for (int c = 0; c < layout.ends.size(); ++c)
        line.add(indented(indents[c], texts.value(c))).pad(layout.ends[c]);
    return line.end();
}

QString separator(int end)
{
    return TableLine().add(QStringLiteral("|")).pad(end, QLatin1Char('-')).end();
}

// The "On" line, its other cells empty, or a record line.
QString cellLine(const TextTableLayout &layout, const QString &first, const QStringList &rest)
{
    TableLine line;
    line.add(QStringLiteral("| ") + first).pad(layout.ends[0]);
    for (int c = 1; c < layout.ends.size(); ++c)
        line.add(rest.isEmpty() ? QStringLiteral("|") : QStringLiteral("| ") + rest.value(c - 1))
            .pad(layout.ends[c]);
    return line.end();
}

void appendOpening(QString &out, const ArchiveReport &r)
{
    out += QString(20, QLatin1Char(' ')) + r.title + QLatin1String("\n\n");
    out += r.header + QLatin1String("\n\n");
    out += r.periodLabel + r.periodSpan + QLatin1Char('\n');
    for (const QString &note : r.incompleteNotes())
        out += note + QLatin1Char('\n');
    if (!r.pipeline)
        return;
    out += r.mediumLabel + r.medium + QLatin1Char('\n');
    if (r.gasValues) {
        const auto value = [&r](int i) {
            return r.gasLabel[i] + QLatin1String(" = ") + r.gasValue[i];
        };
        out += value(0) + QLatin1String(", ") + value(1) + QLatin1String(", ") + value(2) +
               QLatin1String(",\n");
        out += value(3) + QLatin1String(", ") + value(4) + QLatin1Char('\n');
    }
}

void appendTable(QString &out, const ArchiveReport &r)
{
    const TextTableLayout &layout = r.table == ReportTable::Pipeline ? pipelineLayout : valueLayout;
    const int width = layout.ends.last() + 1;
    const QString rule(width, QLatin1Char('-'));

    out += rule + QLatin1Char('\n');
    out += headingLine(layout, r.headings, layout.headingIndent);
    if (r.hasUnits())
        out += headingLine(layout, r.units, layout.unitIndent);
    out += separator(layout.ends.last());
    for (const ArchiveReportRow &row : r.rows) {
        if (!row.on.isEmpty())
            out += cellLine(layout, row.on, {});
        out += cellLine(layout, row.cells.value(0), row.cells.mid(1));
    }
    out += separator(layout.ends.last());
    out += cellLine(layout, QLatin1Char(' ') + r.totalLabel, r.totals);
    out += rule + QLatin1String("\n\n");
}

void appendEvents(QString &out, const ArchiveReport &r)
{
    if (r.sections.isEmpty())
        return;
    out += QLatin1String("\n\n");
    for (const ArchiveReportEvents &s : r.sections) {
        out += s.heading + QLatin1Char('\n') + s.underline + QLatin1Char('\n');
        sectionToText(out, s, false);
        out += QLatin1String("\n\n");
    }
}

} // namespace

QString archiveReportText(const ArchiveReport &report)
{
    QString out;
    out.reserve(512 + report.rows.size() * (report.table == ReportTable::Pipeline ? 146 : 70));
    appendOpening(out, report);
    appendTable(out, report);
    appendEvents(out, report);
    return out;
}
