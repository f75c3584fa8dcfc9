// The program always installs its Russian catalogue, so every text the code and the forms
// hand to tr() needs a finished translation there, once, with the same placeholders.
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{

// Each entry is appended only when its translation element is read, so a message without a
// translation element never reaches the list.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// The reader walks start elements in order, keeping the last context name and resetting the entry
// at each message. A failed open or an XML error is reported through the error pointer, and the
// entries read before the error are still returned.
QVector<Message> readCatalogue(const QString &path, QString *error)
{
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            current = Message{context, {}, {}, false};
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Including child elements gathers plural forms, which sit in nested elements rather
            // than as direct text.
            current.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Any type attribute, such as a mark for unfinished or obsolete text, makes the entry
            // count as not finished, and so does a translation that is only whitespace.
            current.finished = type.isEmpty() && !current.translation.trimmed().isEmpty();
            messages.append(current);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QString catalogueKey(const QString &context, const QString &source)
{
    // The unit separator keeps context and source apart, so "A" with "BC" and "AB" with "C" give
    // different keys.
    return context + QLatin1Char('\x1f') + source;
}

QSet<QString> placeholders(const QString &text)
{
    // This matches numbered markers such as %1 or %12 and the plural marker %n. As a set, order
    // and repeats are ignored: "%1 of %1" and "%1" compare equal.
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyEntryIsFinished();
    void everyCodeTextHasItsEntry();

private:
    QVector<Message> catalogue();
};

// A read problem only warns; an empty result is caught by the callers' isEmpty checks.
QVector<Message> TstTranslations::catalogue()
{
    QString error;
    const QVector<Message> messages =
        readCatalogue(QStringLiteral(VX_SOURCE_DIR "/resources/vx_ru.ts"), &error);
    if (!error.isEmpty())
        qWarning("vx_ru.ts: %s", qPrintable(error));
    return messages;
}

// All problems are collected and reported in one failure rather than stopping at the first one.
void TstTranslations::everyEntryIsFinished()
{
    const QVector<Message> messages = catalogue();
    QVERIFY(!messages.isEmpty());
    QStringList problems;
    QSet<QString> seen;
    for (const Message &m : messages) {
        const QString key = catalogueKey(m.context, m.source);
        // A context and source pair seen before is reported once for each extra copy.
        if (seen.contains(key))
            problems << QStringLiteral("%1: \"%2\" is listed twice").arg(m.context, m.source);
        seen.insert(key);
        if (!m.finished)
            problems << QStringLiteral("%1: \"%2\" is not translated").arg(m.context, m.source);
        else if (placeholders(m.source) != placeholders(m.translation))
            problems << QStringLiteral("%1: \"%2\" -> \"%3\" changes the placeholders")
                            .arg(m.context, m.source, m.translation);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TstTranslations::everyCodeTextHasItsEntry()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    // lupdate writes a fresh catalogue from the sources, without obsolete entries or locations, so
    // only the context and source of each text matter.
    QStringList arguments{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                          QStringLiteral("none"), QStringLiteral("-silent")};
    // Folders that do not exist are skipped, so the scan still runs when a folder is absent.
    for (const char *folder : {"model", "files", "comm", "mainwindow", "dialogs", "reports"}) {
        const QString path = QStringLiteral(VX_SOURCE_DIR "/") + QLatin1String(folder);
        if (QFileInfo(path).isDir())
            arguments << path;
    }
    arguments << QStringLiteral("-ts") << extracted;
    QProcess lupdate;
    lupdate.start(QStringLiteral(VX_LUPDATE), arguments);
    // The wait is capped at 60 seconds; on timeout the process error text becomes the failure
    // message.
    QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
    QCOMPARE(lupdate.exitCode(), 0);

    // Only finished entries count, so an unfinished entry in vx_ru.ts is listed here as missing.
    QSet<QString> translated;
    for (const Message &m : catalogue())
        if (m.finished)
            translated.insert(catalogueKey(m.context, m.source));
    QString error;
    const QVector<Message> used = readCatalogue(extracted, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!used.isEmpty());
    QStringList missing;
    for (const Message &m : used)
        if (!translated.contains(catalogueKey(m.context, m.source)))
            missing << QStringLiteral("%1: \"%2\"").arg(m.context, m.source);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("texts without a Russian translation in vx_ru.ts:\n") +
                        missing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
