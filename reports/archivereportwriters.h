#ifndef ARCHIVEREPORTWRITERS_H
#define ARCHIVEREPORTWRITERS_H

#include <QString>

class QPainter;
struct ArchiveReport;

// The text and HTML layouts of an archive report, as the file holds them.
QString archiveReportText(const ArchiveReport &report);
QString archiveReportHtml(const ArchiveReport &report);

// The line position of a PDF report in printer dots. It refers to the five ints of its
// owner (the main window keeps them), so a report and its text placement share them.
struct PdfLinePosition {
    int &pageWidth; // width of the page rectangle
    int &bottom;    // a record line below this starts a new page
    int &textEndX;  // where the last text drawn without line advance ended
    int &y;         // top of the next text line
    int &lineGap;   // extra space after each text line
};

// The page x of a text drawn at x 0.
enum : int { PdfLeftMargin = 300 };

// Draws one text at x (page x less the left margin of 300; -1 centres it, any other
// negative x is an absolute page x) on the current line, moves to the next line when
// asked and returns the page x where the text ends. A "\n" in the text breaks no line.
int drawPdfText(PdfLinePosition &position, int x, const QString &text, QPainter *painter,
                bool newLine);

// Prints the report as an A4 PDF document. False when the file cannot be written whole;
// an existing file of that name is then left as it was. The document is printed in a
// private folder in the temporary folder first: when that print failed, `copyError` takes
// the system's words for why, else, when the file itself was not written, `reason` does.
bool writePdfArchiveReport(const ArchiveReport &report, const QString &fileName,
                           PdfLinePosition &position, QString *copyError = nullptr,
                           QString *reason = nullptr);

#endif // ARCHIVEREPORTWRITERS_H
