/*
 * Collects a dialog's visible texts straight from its source files, namely the form's <string>
 * elements and the source file's tr literals. It then checks each one against the Russian
 * catalogue by context and UTF-8 source text.
 */
#include "support/formtexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

namespace
{

QString sourcePath(const QString &relative)
{
    // VX_SOURCE_DIR comes from the build as a string literal and is joined at compile time.
    return QStringLiteral(VX_SOURCE_DIR "/") + relative;
}

void addUiStrings(const QString &uiFile, QStringList &texts)
{
    QFile file(sourcePath(uiFile));
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file is listed as a text of its own, which then shows up among the missing
        // ones instead of passing silently.
        texts << QStringLiteral("(cannot read %1)").arg(uiFile);
        return;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("string") &&
            xml.attributes().value(QLatin1String("notr")) != QLatin1String("true")) {
            const QString text = xml.readElementText();
            if (!text.isEmpty())
                texts << text;
        }
    }
}

void addTrLiterals(const QString &cppFile, QStringList &texts)
{
    QFile file(sourcePath(cppFile));
    if (!file.open(QIODevice::ReadOnly)) {
        texts << QStringLiteral("(cannot read %1)").arg(cppFile);
        return;
    }
    static const QRegularExpression literal(QStringLiteral(R"(\btr\(\s*"((?:[^"\\]|\\.)*)\")"));
    const QString source = QString::fromUtf8(file.readAll());
    for (auto it = literal.globalMatch(source); it.hasNext();) {
        QString text = it.next().captured(1);
        // Only escaped quotes and \n are turned back; other escapes stay as written.
        text.replace(QLatin1String("\\\""), QLatin1String("\""));
        text.replace(QLatin1String("\\n"), QLatin1String("\n"));
        texts << text;
    }
}

} // namespace

QStringList formTexts(const QString &uiFile, const QString &cppFile)
{
    QStringList texts;
    if (!uiFile.isEmpty())
        addUiStrings(uiFile, texts);
    if (!cppFile.isEmpty())
        addTrLiterals(cppFile, texts);
    // A text found in both the form and the source counts once.
    texts.removeDuplicates();
    return texts;
}

QStringList untranslatedTexts(const char *context, const QString &uiFile, const QString &cppFile)
{
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":/vx_ru.qm")))
        return {QStringLiteral("no catalogue")};
    QStringList missing;
    for (const QString &text : formTexts(uiFile, cppFile)) {
        // An empty translation counts as missing, just as an absent one does.
        if (catalogue.translate(context, text.toUtf8().constData()).isEmpty())
            missing << text;
    }
    return missing;
}
