// The PDF layout of an archive report: texts placed line by line on A4 pages at 1200 dots
// per inch, the table drawn as texts with grid lines and broken across pages. Every text
// goes through the text flow, which keeps its words on the page.
#include "reports/archivereport.h"
#include "reports/archivereportwriters.h"
#include "reports/pdftextflow.h"
#include "save/filesave.h"
#include "save/systemreason.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cerrno>

namespace
{

constexpr int GridLeft = 300;

// The grid and text positions of a table: the right end of its horizontal lines, its
// vertical lines, and the x of the heading, unit and cell texts (as drawPdfText takes
// them; a unit x of 0 means the column has no unit).
struct PdfTableLayout {
    int right;
    QVector<int> verticals;
    QVector<int> headingX;
    QVector<int> unitX;
    QVector<int> cellX;
};

const PdfTableLayout pipelineLayout{7900,
                                    {300, 2200, 3850, 5550, 6750, 7900},
                                    {400, 2300, 4000, 5500, 6700},
                                    {0, 2300, 4000, 5600, 6900},
                                    {100, 2000, 3700, 5400, 6600}};
const PdfTableLayout channelLayout{3700, {300, 2200, 3700}, {400, 2000}, {0, 0}, {100, 2000}};
const PdfTableLayout siteLayout{3700, {300, 2200, 3700}, {400, 2300}, {0, 2350}, {100, 2000}};

QFont reportFont(int pointSize, int weight)
{
    QFont font(QStringLiteral("Times New Roman"), pointSize, weight, false);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QPen gridPen(int width)
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

// The lines of a text the engineer wrote (the header file): each on a line of its own;
// the line end of its last line starts no further line.
QStringList textLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

class PdfReportPainter
{
public:
    PdfReportPainter(const ArchiveReport &report, QPainter &painter, QPrinter &printer,
                     PdfLinePosition &position)
        : r(report), painter(painter), printer(printer), pos(position),
          flow(position, painter, printer),
          layout(report.table == ReportTable::Pipeline ? pipelineLayout
                 : report.kind == SiteReport           ? siteLayout
                                                       : channelLayout)
    {
    }

    void paint()
    {
        painter.setFont(reportFont(12, QFont::Bold));
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        pos.pageWidth = page.width();
        pos.bottom = page.height() - 1000;
        pos.textEndX = 0;
        pos.y = 0;
        pos.lineGap = 20;
        painter.setPen(gridPen(3));

        opening();
        table();
        events();
    }

private:
    void opening()
    {
        flow.line(1000, r.title);
        pos.y += 40;
        for (const QString &line : textLines(r.header))
            flow.line(PdfLeftMargin, line);
        pos.y += 40;
        flow.pieces(PdfLeftMargin, {r.periodLabel, r.periodSpan});
        const QStringList notes = r.incompleteNotes();
        if (!notes.isEmpty()) {
            // In the heading's size these long lines would not fit on one.
            painter.setFont(reportFont(10, QFont::Bold));
            for (const QString &note : notes)
                flow.line(PdfLeftMargin, note);
            painter.setFont(reportFont(12, QFont::Bold));
        }
        pos.y += 40;
        painter.setPen(gridPen(5));
        if (!r.pipeline)
            return;
        flow.pieces(PdfLeftMargin, {r.mediumLabel, r.medium});
        if (r.gasValues) {
            const auto value = [this](int i) {
                return r.gasLabel[i] + QLatin1String(" = ") + r.gasValue[i] + QLatin1String(", ");
            };
            flow.pieces(PdfLeftMargin, {value(0), value(1), value(2)});
            flow.pieces(PdfLeftMargin, {value(3), value(4)});
        }
        pos.y += 40;
    }

    void horizontal(int y) { painter.drawLine(GridLeft, y, layout.right, y); }

    void verticals(int top, int y)
    {
        for (int x : layout.verticals)
            painter.drawLine(x, top, x, y);
    }

    // The texts of a table line at their x, from column `from` on and skipping the columns
    // without a place.
    static QVector<PdfCell> cells(const QVector<int> &xs, const QStringList &texts, int from)
    {
        QVector<PdfCell> placed;
        for (int c = from; c < texts.size() && c < xs.size(); ++c)
            if (xs[c] != 0)
                placed.append({xs[c], texts[c]});
        return placed;
    }

    void table()
    {
        const QVector<PdfCell> headings = cells(layout.headingX, r.headings, 0);
        const QVector<PdfCell> units =
            r.hasUnits() ? cells(layout.unitX, r.units, 1) : QVector<PdfCell>();
        // A heading that would pass the bottom takes the table to a new page, grid and all.
        flow.keepOnPage(20 + flow.rowHeight(headings) + flow.rowHeight(units) + 20);
        int top = pos.y;
        horizontal(pos.y);
        pos.y += 20;
        flow.row(headings);
        flow.row(units);
        horizontal(pos.y);
        pos.y += 20;

        painter.setFont(reportFont(9, QFont::Normal));
        for (const ArchiveReportRow &row : r.rows) {
            if (!row.on.isEmpty())
                flow.row({{100, row.on}});
            flow.row(cells(layout.cellX, row.cells, 0));
            if (pos.y > pos.bottom) {
                verticals(top, pos.y);
                horizontal(pos.y);
                flow.newPage();
                horizontal(0);
                top = 0;
            }
        }

        horizontal(pos.y);
        pos.y += 20;
        painter.setFont(reportFont(10, QFont::Bold));
        flow.row(QVector<PdfCell>{{PdfLeftMargin, r.totalLabel}} +
                 cells(layout.cellX, QStringList(QString()) + r.totals, 1));
        horizontal(pos.y);
        pos.y += 20;
        verticals(top, pos.y);
        pos.y += 20;
    }

    void events()
    {
        if (r.sections.isEmpty())
            return;
        pos.y += 100;
        for (int i = 0; i < r.sections.size(); ++i) {
            const ArchiveReportEvents &s = r.sections[i];
            if (i > 0)
                pos.y += 60;
            flow.line(PdfLeftMargin, s.heading);
            flow.line(PdfLeftMargin, s.underline);
            QString messages;
            sectionToText(messages, s, false);
            for (const QString &line : messages.split(QLatin1Char('\n')))
                flow.line(PdfLeftMargin, line);
        }
    }

    const ArchiveReport &r;
    QPainter &painter;
    QPrinter &printer;
    PdfLinePosition &pos;
    PdfTextFlow flow;
    const PdfTableLayout &layout;
};

// What the printer wrote ends with the trailer only when it finished the document.
bool isWholePdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
}

bool failed(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return false;
}

// The printer keeps no error of its own, nor does it check its writes: what the system
// said is what its last call left in errno, or the toolkit's own "Unknown error".
QString printFailure(int error)
{
    return systemReason(error, QFile().errorString());
}

} // namespace

int drawPdfText(PdfLinePosition &position, int x, const QString &text, QPainter *painter,
                bool newLine)
{
    const QFontMetrics metrics = painter->fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    int pageX;
    if (x >= 0)
        pageX = x + PdfLeftMargin;
    else if (x == -1)
        pageX = (position.pageWidth - width - PdfLeftMargin) / 2 + PdfLeftMargin;
    else
        pageX = -x;
    painter->drawText(QPoint(pageX, position.y + metrics.ascent()), text);
    if (newLine)
        position.y += metrics.height() + position.lineGap;
    return pageX + width;
}

// The printer writes its file as it goes and cannot tell when a write failed, so it prints
// into a private folder; the finished document then replaces the report file in one step.
bool writePdfArchiveReport(const ArchiveReport &report, const QString &fileName,
                           PdfLinePosition &position, QString *copyError, QString *reason)
{
    // The toolkit keeps no errno of its own: it is read right after the call that failed.
    errno = 0;
    const QTemporaryDir dir;
    if (!dir.isValid())
        return failed(copyError, systemReason(errno, dir.errorString()));
    const QString printed = dir.filePath(QStringLiteral("report.pdf"));
    int printError = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        QPainter painter;
        errno = 0;
        if (!painter.begin(&printer))
            return failed(copyError, printFailure(errno));
        PdfReportPainter(report, painter, printer, position).paint();
        const bool ended = painter.end();
        printError = errno;
        if (!ended)
            return failed(copyError, printFailure(printError));
    }
    QFile file(printed);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return failed(copyError, systemReason(errno, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (!isWholePdf(bytes))
        return failed(copyError, printFailure(printError));
    int error = 0;
    return saveWholeFile(fileName, bytes, &error) ||
           failed(reason, systemReason(error, QFile().errorString()));
}
