// The HTML layout of an archive report: a page with the table as an HTML table. Texts go
// in as they are: the header is the engineer's own file next to the program, and its
// mark-up is meant to take effect.
#include "reports/archivereport.h"
#include "reports/archivereportwriters.h"

namespace
{

QString th(const QString &text)
{
    return QLatin1String("<th>") + text + QLatin1String("</th>");
}

QString td(const QString &text)
{
    return QLatin1String("<td>") + text + QLatin1String("</td>");
}

// Writes the title, header, period and incomplete notes; a report that is not a pipeline report
// stops there, while a pipeline report goes on with its medium and, when it has them, five gas
// values.
void appendOpening(QString &out, const ArchiveReport &r)
{
    out += QLatin1String("<html><head><title>") + r.title + QLatin1String("</title></head>");
    out += r.header + QLatin1String("<br><br>");
    out += r.periodLabel + r.periodSpan + QLatin1String("<br>");
    for (const QString &note : r.incompleteNotes())
        out += QLatin1String("<b>") + note + QLatin1String("</b><br>");
    if (!r.pipeline)
        return;
    out += QLatin1String("<body>") + r.mediumLabel + r.medium + QLatin1String("<br>");
    if (r.gasValues) {
        const auto value = [&r](int i) {
            return r.gasLabel[i] + QLatin1String(" = ") + r.gasValue[i];
        };
        // The five gas values go three on the first line and two on the second.
        out += value(0) + QLatin1String(", ") + value(1) + QLatin1String(", ") + value(2) +
               QLatin1String(",<br>") + value(3) + QLatin1String(", ") + value(4) +
               QLatin1String("<br><br>");
    }
}

void appendTable(QString &out, const ArchiveReport &r)
{
    out += QLatin1String("<table border=1><tr>");
    for (int c = 0; c < r.headings.size(); ++c) {
        // units.value gives an empty string past the end of units, so such a column gets its
        // heading alone.
        const QString unit = r.units.value(c);
        out += th(unit.isEmpty() ? r.headings[c] : r.headings[c] + QLatin1String("<br>") + unit);
    }
    out += QLatin1String("</tr>");
    if (r.table == ReportTable::Pipeline)
        out += QLatin1Char('\n');

    for (const ArchiveReportRow &row : r.rows) {
        out += QLatin1String("<tr><td>");
        // The row's on text sits above the first cell, inside it; cells.value(0) leaves that cell
        // empty for a row without cells.
        if (!row.on.isEmpty())
            out += row.on + QLatin1String("<br>");
        out += row.cells.value(0) + QLatin1String("</td>");
        for (int c = 1; c < row.cells.size(); ++c)
            out += td(row.cells[c]);
        out += QLatin1String("</tr>\n");
    }

    // The totals row opens with its label as a heading cell.
    out += QLatin1String("<tr>") + th(r.totalLabel);
    for (const QString &total : r.totals)
        out += td(total);
    out += QLatin1String("</tr></table>\n");
    // A pipeline table ends with one newline fewer.
    out += r.table == ReportTable::Pipeline ? QLatin1String("<br><br>\n")
                                            : QLatin1String("<br><br>\n\n");
}

void appendEvents(QString &out, const ArchiveReport &r)
{
    if (r.sections.isEmpty())
        return;
    // Each event section follows the table: heading, underline, then the events as sectionToText
    // writes them with true as its third argument.
    out += QLatin1String("<html><body><p><br><br>");
    for (const ArchiveReportEvents &s : r.sections) {
        out += s.heading + QLatin1String("<br>") + s.underline + QLatin1String("<br>");
        sectionToText(out, s, true);
        out += QLatin1String("<br><br>");
    }
    out += QLatin1String("</p></body>");
}

} // namespace

QString archiveReportHtml(const ArchiveReport &report)
{
    QString out;
    // This is only a capacity guess of 512 plus 120 per row; a longer report still grows.
    out.reserve(512 + report.rows.size() * 120);
    appendOpening(out, report);
    appendTable(out, report);
    appendEvents(out, report);
    return out;
}
