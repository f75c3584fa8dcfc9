#ifndef PDFTEXTFLOW_H
#define PDFTEXTFLOW_H

#include "reports/archivereportwriters.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;
class QPrinter;

// One text of a table row at its x (as drawPdfText takes it).
struct PdfCell {
    int x;
    QString text;
};

// Draws the texts of a PDF report, each through drawPdfText in the painter's current font,
// so that no word leaves the page. A text that would pass the page's right edge goes on in
// lines of its own that start at the x it started at, broken at word boundaries (a word
// longer than a whole line anywhere in it); a text that fits is drawn as it is. A line that
// would pass the bottom starts a new page, except in a table row: the table breaks its
// pages between rows, where it closes its grid.
class PdfTextFlow
{
public:
    PdfTextFlow(PdfLinePosition &position, QPainter &painter, QPrinter &printer);

    // A text at x (0 or more) on a line of its own, and on the lines after it as it needs.
    void line(int x, const QString &text);
    // Texts side by side from x, each where the one before it ended, the last ending the
    // line. One that does not fit the rest of the line starts a line of its own at x.
    void pieces(int x, const QStringList &texts);
    // One table row: every cell on the row's lines at its x; the next line follows the row's
    // longest cell.
    void row(const QVector<PdfCell> &cells);
    int rowHeight(const QVector<PdfCell> &cells) const;
    // Starts a new page when a block of this height at the current line would pass the
    // bottom.
    void keepOnPage(int height);
    void newPage();

private:
    void keepLineOnPage();
    // The lines of a text drawn at x: the text itself when it fits.
    QStringList wrapped(int x, const QString &text) const;
    bool fits(const QString &text, int room) const;
    int lineStep() const;
    // Draws the lines of a text at x from the current line on, each further one kept on the
    // page; the last ends its line when newLine. The page x where the text ends.
    int draw(int x, const QString &text, bool newLine);

    PdfLinePosition &pos;
    QPainter &painter;
    QPrinter &printer;
};

#endif // PDFTEXTFLOW_H
