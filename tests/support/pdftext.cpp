/*
 * Runs pdftotext with output "-", so the text arrives on standard output. A failure to start, no
 * end within 30 seconds or a nonzero exit gives empty bytes.
 */
#include "support/pdftext.h"

#include <QProcess>
#include <QStandardPaths>

QByteArray pdfToText(const QString &path, const QStringList &options)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), QStringList(options) << path << QStringLiteral("-"));
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

QStringList pdfTextLines(const QString &path)
{
    QStringList lines;
    // The text is split at each newline, so a trailing newline yields a final empty line.
    const QString text = QString::fromUtf8(pdfToText(path, {QStringLiteral("-layout")}));
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines.append(line.simplified());
    return lines;
}

bool hasPdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}
