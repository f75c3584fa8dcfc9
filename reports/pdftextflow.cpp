#include "reports/pdftextflow.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>

namespace
{

QString withoutTrailingBlanks(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

PdfTextFlow::PdfTextFlow(PdfLinePosition &position, QPainter &painter, QPrinter &printer)
    : pos(position), painter(painter), printer(printer)
{
}

void PdfTextFlow::line(int x, const QString &text)
{
    keepLineOnPage();
    draw(x, text, true);
}

void PdfTextFlow::pieces(int x, const QStringList &texts)
{
    const int last = texts.size() - 1;
    for (int i = 0; i <= last; ++i) {
        int end;
        if (i > 0 && fits(texts[i], pos.pageWidth - pos.textEndX)) {
            end = drawPdfText(pos, -pos.textEndX, texts[i], &painter, i == last);
        } else {
            if (i > 0)
                pos.y += lineStep();
            keepLineOnPage();
            end = draw(x, texts[i], i == last);
        }
        if (i < last)
            pos.textEndX = end;
    }
}

void PdfTextFlow::row(const QVector<PdfCell> &cells)
{
    const int top = pos.y;
    int lines = 0;
    for (const PdfCell &cell : cells) {
        const QStringList parts = wrapped(cell.x, cell.text);
        for (int i = 0; i < parts.size(); ++i) {
            pos.y = top + i * lineStep();
            drawPdfText(pos, cell.x, parts[i], &painter, false);
        }
        lines = std::max(lines, int(parts.size()));
    }
    pos.y = top + lines * lineStep();
}

int PdfTextFlow::rowHeight(const QVector<PdfCell> &cells) const
{
    int lines = 0;
    for (const PdfCell &cell : cells)
        lines = std::max(lines, int(wrapped(cell.x, cell.text).size()));
    return lines * lineStep();
}

void PdfTextFlow::keepOnPage(int height)
{
    if (pos.y + height > pos.bottom)
        newPage();
}

void PdfTextFlow::keepLineOnPage()
{
    keepOnPage(painter.fontMetrics().height());
}

void PdfTextFlow::newPage()
{
    printer.newPage();
    pos.y = 0;
}

// The toolkit's line breaking finds the word boundaries of any script and breaks a word
// that no line holds. Blanks may hang past a line's end, so they are dropped where a line
// breaks; the text's own last ones stay, for a text that continues its line.
QStringList PdfTextFlow::wrapped(int x, const QString &text) const
{
    const int width = pos.pageWidth - (x + PdfLeftMargin);
    if (fits(text, width))
        return {text};
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength());
        const bool last = line.textStart() + line.textLength() >= text.size();
        lines.append(last ? part : withoutTrailingBlanks(part));
    }
    layout.endLayout();
    return lines;
}

// A text of more characters than the room has dots is not measured whole: the toolkit's
// widths overflow on lines far shorter than a header file may hold, and the line breaking
// measures such a text a line at a time.
bool PdfTextFlow::fits(const QString &text, int room) const
{
    const QString ink = withoutTrailingBlanks(text);
    return ink.size() <= room && painter.fontMetrics().horizontalAdvance(ink) <= room;
}

int PdfTextFlow::lineStep() const
{
    return painter.fontMetrics().height() + pos.lineGap;
}

int PdfTextFlow::draw(int x, const QString &text, bool newLine)
{
    const QStringList lines = wrapped(x, text);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        drawPdfText(pos, x, lines[i], &painter, true);
        keepLineOnPage();
    }
    return drawPdfText(pos, x, lines.last(), &painter, newLine);
}
