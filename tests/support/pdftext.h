#ifndef PDFTEXT_H
#define PDFTEXT_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// What pdftotext (poppler-utils) prints of a PDF file with `options`; empty when the file
// cannot be read as PDF.
QByteArray pdfToText(const QString &path, const QStringList &options);
// The text of a PDF file as pdftotext lays it out, line by line, each line with its
// spaces simplified; empty when the file cannot be read as PDF.
QStringList pdfTextLines(const QString &path);
// Whether pdftotext is installed; a test that reads PDF text skips without it.
bool hasPdfText();

#endif // PDFTEXT_H
