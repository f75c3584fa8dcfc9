/*
 * Tests the dialog that reads a device's event archives and active errors: its initial state, the
 * period controls, closing, Russian catalogue entries, reading into the message view, failed and
 * empty reads, saving reports and the text fitting its widgets. initTestCase starts one DeviceRig
 * for the whole run. Before every case, init reattaches the shared device member and clears the
 * simulator's faults and archives. Each read case seeds records through JSON commands to the
 * simulator, builds a dialog with dialogOn and clicks Read through read(). Expected text always
 * comes from Vorna3Device::formatDeviceMessage, so the checks follow the catalogue's wording
 * rather than copies of it.
 */
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "save/systemreason.h"
#include "support/devicerig.h"
#include "support/modalanswer.h"
#include "support/russianuser.h"
#include "support/smalldisk.h"
#include "support/systemlocale.h"
#include "support/textfit.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <cerrno>
#include <memory>

namespace
{

// Finds a descendant by object name and type; findChild yields nullptr when nothing matches, and
// every caller dereferences the result at once, so each name used must exist in the dialog's form.
template <class T> T *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// Indices in cbxTypeArhiv: 0 power, 1 parameter changes, 2 configuration changes, 3 errors, 4
// active errors. For event archives the same number is the simulator's archive number in
// seedEvents.
constexpr int ErrorsArchive = 3;
constexpr int PowerArchive = 0;
constexpr int ActiveErrors = 4;

// The one status line the view ends with after a read that failed or found nothing.
const QString NoConnection = QStringLiteral("No connection to the device");
const QString AccessError = QStringLiteral("Error when accessing the device archive");
const QString NoneFound = QStringLiteral("No found errors");

// Seconds since the epoch for a moment in March 2020, in UTC; at(6, 12, 30) is 6 March 2020 12:30
// UTC.
quint32 at(int day, int hour, int minute = 0)
{
    return quint32(QDateTime(QDate(2020, 3, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch());
}

// Fills the time and the five words in the order kind, code, section, row, parameter; value[]
// keeps what a default EventRecord holds.
EventRecord eventAt(quint32 time, quint16 kind, quint16 code, quint16 section = 0, quint16 row = 0,
                    quint16 param = 0)
{
    EventRecord e;
    e.time = time;
    e.word[0] = kind;
    e.word[1] = code;
    e.word[2] = section;
    e.word[3] = row;
    e.word[4] = param;
    return e;
}

// The messages of the records as the catalogue words them.
QString messages(const QVector<EventRecord> &records, bool marks, bool html)
{
    QString out;
    for (const EventRecord &r : records)
        Vorna3Device::formatDeviceMessage(out, r.time, r.word[0], r.word[1], r.word[2], r.word[3],
                                          r.word[4], r.value[0], r.value[1], marks, html);
    return out;
}

// Lines without the spacing that rich text folds.
QStringList lines(const QString &text)
{
    QStringList result;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        result << line.simplified();
    return result;
}

// Gives an empty string when the file cannot be opened, so a missing file fails the following
// comparison.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Lets EventRecord, and QVector of it, be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(EventRecord)

class TestArhivError : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensOnActiveErrors();
    void typeChoiceEnablesPeriod_data();
    void typeChoiceEnablesPeriod();
    void closeRejects();
    void russianTexts_data();
    void russianTexts();

    void readShowsMessages_data();
    void readShowsMessages();
    void failedReadShowsItsFailure_data();
    void failedReadShowsItsFailure();
    void emptyReadHidesSaveAgain();
    void saves_data();
    void saves();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void textsFit_data();
    void textsFit();

private:
    // Sends one named simulator command and reports its "ok" field.
    bool command(const char *name, QJsonObject args);
    bool seedEvents(int archive, const QVector<EventRecord> &records);
    bool seedActiveErrors(const QVector<EventRecord> &records);
    // A dialog on the simulated device, its period March 2020, on the chosen type.
    std::unique_ptr<dlgArhivError> dialogOn(int type);
    // Clicks Read and checks the button is enabled before and after the click.
    void read(dlgArhivError &dialog);

    // Created once in initTestCase and shared by every case; the device member is reattached to it
    // in init.
    std::unique_ptr<DeviceRig> rig;
    Vorna3Device device;
};

void TestArhivError::opensOnActiveErrors()
{
    // A device of its own that is never attached to the rig; nothing here reads from it.
    Vorna3Device device;
    // Taken before the dialog exists, so it bounds the stop time the dialog fills in.
    const QDateTime before = QDateTime::currentDateTime();
    dlgArhivError dialog(&device);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Work with instrument diagnostic messages"));
    auto *type = child<QComboBox>(dialog, "cbxTypeArhiv");
    QCOMPARE(type->count(), 5);
    // Index 4 is the active errors, which have no period, so the four period widgets start
    // disabled.
    QCOMPARE(type->currentIndex(), 4);
    QCOMPARE(type->currentText(), QStringLiteral("archive of active errors"));
    for (const char *name : {"lblStart", "dteStart", "lblStop", "dteStop"})
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
    const QDateTime stop = child<QDateTimeEdit>(dialog, "dteStop")->dateTime();
    const QDateTime start = child<QDateTimeEdit>(dialog, "dteStart")->dateTime();
    // The edits show whole seconds at best; the period is the hour before the opening.
    QVERIFY(qAbs(before.secsTo(stop)) <= 60);
    QCOMPARE(start.secsTo(stop), qint64(3600));
    QVERIFY(child<QPushButton>(dialog, "pbSaveAs")->isHidden());
    QVERIFY(!child<QPushButton>(dialog, "pbRead")->isHidden());
    QVERIFY(child<QTextEdit>(dialog, "teErrors")->isReadOnly());
    QCOMPARE(child<QTextEdit>(dialog, "teErrors")->horizontalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOff);
}

void TestArhivError::typeChoiceEnablesPeriod_data()
{
    QTest::addColumn<int>("index"); // an event archive: it has a period
    QTest::newRow("power on and off") << 0;
    QTest::newRow("parameter changes") << 1;
    QTest::newRow("configuration changes") << 2;
    QTest::newRow("errors") << 3;
}

// Picking any event archive enables all four period widgets, and going back to index 4 disables
// them again.
void TestArhivError::typeChoiceEnablesPeriod()
{
    QFETCH(int, index);
    Vorna3Device device;
    dlgArhivError dialog(&device);
    auto *type = child<QComboBox>(dialog, "cbxTypeArhiv");
    type->setCurrentIndex(index);
    for (const char *name : {"lblStart", "dteStart", "lblStop", "dteStop"})
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled(), name);
    // Back to the active errors: no period.
    type->setCurrentIndex(4);
    for (const char *name : {"lblStart", "dteStart", "lblStop", "dteStop"})
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
}

void TestArhivError::closeRejects()
{
    Vorna3Device device;
    dlgArhivError dialog(&device);
    // Shown first, so the later isVisible check proves the Close button hid the dialog.
    dialog.show();
    auto *buttons = child<QDialogButtonBox>(dialog, "buttonBox");
    // Close is the box's only standard button.
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestArhivError::russianTexts_data()
{
    QTest::addColumn<QString>("text");
    // Each source string of the dialog's interface; the row is named by its text.
    for (const char *text :
         {"Work with instrument diagnostic messages", "Archive type:", "power on / off archive",
          "archive of parameter changes", "configuration change archive", "archive of errors",
          "archive of active errors", "Start by", "Stop by", "Read", "Save as"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestArhivError::russianTexts()
{
    QFETCH(QString, text);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/vx_ru.qm")));
    // QTranslator::translate returns an empty string when the dlgArhivError context has no entry
    // for the text, so an untranslated string fails its row.
    QVERIFY(!catalogue.translate("dlgArhivError", text.toUtf8().constData()).isEmpty());
}

void TestArhivError::initTestCase()
{
    // Any start failure is reported with the rig's own error text.
    rig = std::make_unique<DeviceRig>(3);
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
    // These simulator settings hold for every case; init does not reset them.
    QVERIFY(rig->set({{QStringLiteral("zone"), 0}, {QStringLiteral("time_form"), 0}}));
}

// Every case starts on a device that answers, with nothing in its archives.
void TestArhivError::init()
{
    // The member device is reattached for every case, and its timeout and repeat are set again.
    rig->attach(device);
    device.timeout = 300;
    device.repeat = 1;
    // An empty faults list drops any silent request a previous case installed. After that,
    // archives 0 to 3 and the active list are seeded with no records.
    QVERIFY(command("archive_faults", {{QStringLiteral("faults"), QJsonArray()}}));
    for (int archive = 0; archive < 4; ++archive)
        QVERIFY(seedEvents(archive, {}));
    QVERIFY(seedActiveErrors({}));
}

bool TestArhivError::command(const char *name, QJsonObject args)
{
    // args is taken by value, so adding "cmd" leaves the caller's object untouched. A reply
    // without "ok" reads as false.
    args.insert(QStringLiteral("cmd"), QLatin1String(name));
    return rig->simulator().command(args).value(QStringLiteral("ok")).toBool();
}

bool TestArhivError::seedEvents(int archive, const QVector<EventRecord> &records)
{
    QJsonArray list;
    // Each record becomes [time, [five words], [value0, value1]]. Numbers go in as doubles, the
    // only numeric type QJsonValue holds.
    for (const EventRecord &e : records) {
        QJsonArray words;
        for (quint16 w : e.word)
            words.append(w);
        list.append(
            QJsonArray{double(e.time), words, QJsonArray{double(e.value[0]), double(e.value[1])}});
    }
    return command("event_set",
                   {{QStringLiteral("archive"), archive}, {QStringLiteral("records"), list}});
}

// An active error travels packed: kind in bits 0-3, section 4-7, row 8-13, parameter
// 14-17 and code 18-31.
bool TestArhivError::seedActiveErrors(const QVector<EventRecord> &records)
{
    QJsonArray list;
    for (const EventRecord &e : records) {
        const quint32 packed = quint32(e.word[0]) | quint32(e.word[2]) << 4 |
                               quint32(e.word[3]) << 8 | quint32(e.word[4]) << 14 |
                               quint32(e.word[1]) << 18;
        list.append(QJsonArray{double(packed), double(e.time)});
    }
    return command("active_errors", {{QStringLiteral("errors"), list}});
}

std::unique_ptr<dlgArhivError> TestArhivError::dialogOn(int type)
{
    // The type is set before the period; the edits take the dates even while they are disabled.
    auto dialog = std::make_unique<dlgArhivError>(&device);
    child<QComboBox>(*dialog, "cbxTypeArhiv")->setCurrentIndex(type);
    child<QDateTimeEdit>(*dialog, "dteStart")
        ->setDateTime(QDateTime(QDate(2020, 3, 1), QTime(0, 0)));
    // The period ends on 1 April 00:00, so it spans the whole of March; the saved heading states
    // this range.
    child<QDateTimeEdit>(*dialog, "dteStop")
        ->setDateTime(QDateTime(QDate(2020, 4, 1), QTime(0, 0)));
    return dialog;
}

void TestArhivError::read(dlgArhivError &dialog)
{
    // QVERIFY returns only from this helper. The failure is still recorded, but the calling test
    // carries on. The second check means the read has finished and the button is enabled again
    // when click() returns.
    auto *button = child<QPushButton>(dialog, "pbRead");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(button->isEnabled());
}

void TestArhivError::readShowsMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<EventRecord>>("records");
    QTest::addColumn<QString>("mark"); // a word every line carries

    // An error of a pipeline parameter that began and one that ended, in the errors
    // archive; power off and on; the same errors active now, without marks.
    const QVector<EventRecord> errors{eventAt(at(6, 11), 0x8001, 5, 1, 2, 3),
                                      eventAt(at(6, 12, 30), 0x0001, 5, 1, 2, 3)};
    const QVector<EventRecord> power{eventAt(at(7, 1), 6, 0), eventAt(at(7, 2, 30), 0x8006, 0)};
    QTest::newRow("errors archive") << ErrorsArchive << errors << "(";
    QTest::newRow("power archive") << PowerArchive << power << "(Power";
    // Kinds 1 and 3 with codes 5 and 7, on 6 and 8 March, seeded through the packed active list.
    QTest::newRow("active errors")
        << ActiveErrors
        << QVector<EventRecord>{eventAt(at(6, 11), 1, 5, 1, 2, 3), eventAt(at(8, 9), 3, 7)} << "[";
}

void TestArhivError::readShowsMessages()
{
    QFETCH(int, type);
    QFETCH(QVector<EventRecord>, records);
    QFETCH(QString, mark);
    // Active errors go through the packed list, and any other type through the archive of the same
    // number.
    QVERIFY(type == ActiveErrors ? seedActiveErrors(records) : seedEvents(type, records));
    auto dialog = dialogOn(type);
    read(*dialog);

    const bool marks = type != ActiveErrors;
    auto *view = child<QTextEdit>(*dialog, "teErrors");
    const QStringList shown = lines(view->toPlainText());
    // The view's plain text must equal the formatter's non-HTML output, line for line.
    QCOMPARE(shown, lines(messages(records, marks, false)));
    for (const QString &line : shown)
        QVERIFY2(line.contains(mark), qPrintable(line));
    // Begin and end marks only on the events that carry them, never on active errors.
    const QString all = shown.join(QLatin1Char('\n'));
    QCOMPARE(all.contains(QStringLiteral("(begin)")), type == ErrorsArchive);
    QCOMPARE(all.contains(QStringLiteral("(end)")), type == ErrorsArchive);
    // The record's UTC seconds are turned into local time, and the first line must begin with that
    // moment in the dialog's format.
    const QDateTime first = QDateTime::fromSecsSinceEpoch(records.first().time);
    QVERIFY(shown.first().startsWith(first.toString(QStringLiteral("dd-MM-yy hh:mm.ss "))));
    // Rich text: the codes in red.
    QVERIFY(view->toHtml().contains(QStringLiteral("color:#ff0000")));
    // Save as appears once a read has shown messages.
    QVERIFY(!child<QPushButton>(*dialog, "pbSaveAs")->isHidden());
}

void TestArhivError::failedReadShowsItsFailure_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("silentFrom"); // the archive request the device stops at, 0 none
    QTest::addColumn<int>("shownMessages");
    QTest::addColumn<QString>("failure");
    QTest::newRow("no connection, errors archive")
        << ErrorsArchive << false << 0 << 0 << NoConnection;
    QTest::newRow("no connection, active errors")
        << ActiveErrors << false << 0 << 0 << NoConnection;
    // With the fault at request 1 nothing is shown. At request 4 the test expects exactly three
    // messages, one for each request answered before the device falls silent.
    QTest::newRow("silent at once") << ErrorsArchive << true << 1 << 0 << AccessError;
    QTest::newRow("silent after three") << ErrorsArchive << true << 4 << 3 << AccessError;
    // A read that completes with nothing found, for comparison.
    QTest::newRow("nothing in the period") << PowerArchive << true << 0 << 0 << NoneFound;
}

void TestArhivError::failedReadShowsItsFailure()
{
    QFETCH(int, type);
    QFETCH(bool, reachable);
    QFETCH(int, silentFrom);
    QFETCH(int, shownMessages);
    QFETCH(QString, failure);
    QVector<EventRecord> records;
    // Six error events, one an hour from 10:00 to 15:00 on 6 March, told apart by their parameter
    // word. They are seeded whatever the row's type.
    for (int i = 0; i < 6; ++i)
        records << eventAt(at(6, 10 + i), 0x8001, 5, 1, 2, quint16(i));
    QVERIFY(seedEvents(ErrorsArchive, records));
    if (!reachable)
        device.ipAddr = QStringLiteral("127.0.9.254"); // nothing listens there
    if (silentFrom > 0)
        QVERIFY(command("archive_faults",
                        {{QStringLiteral("faults"),
                          QJsonArray{QJsonObject{{QStringLiteral("request"), silentFrom},
                                                 {QStringLiteral("silent"), true},
                                                 {QStringLiteral("times"), 1000}}}}}));
    auto dialog = dialogOn(type);
    read(*dialog);

    const QStringList shown = lines(child<QTextEdit>(*dialog, "teErrors")->toPlainText());
    // The shown messages plus one status line.
    QCOMPARE(shown.size(), shownMessages + 1);
    QCOMPARE(shown.mid(0, shownMessages),
             lines(messages(records.mid(0, shownMessages), true, false)));
    QCOMPARE(shown.last(), failure);
    // Save as stays hidden exactly when no message was shown.
    QCOMPARE(child<QPushButton>(*dialog, "pbSaveAs")->isHidden(), shownMessages == 0);
}

void TestArhivError::emptyReadHidesSaveAgain()
{
    QVERIFY(seedEvents(ErrorsArchive, {eventAt(at(6, 11), 0x8001, 5, 1, 2, 3)}));
    auto dialog = dialogOn(ErrorsArchive);
    read(*dialog);
    QVERIFY(!child<QPushButton>(*dialog, "pbSaveAs")->isHidden());
    // The narrowed period ends on 2 March, before the only record on 6 March, so the second read
    // finds nothing.
    child<QDateTimeEdit>(*dialog, "dteStop")
        ->setDateTime(QDateTime(QDate(2020, 3, 2), QTime(0, 0)));
    read(*dialog);
    QVERIFY(child<QPushButton>(*dialog, "pbSaveAs")->isHidden());
    // The earlier message is replaced, not kept: the view holds only the status line.
    QCOMPARE(child<QTextEdit>(*dialog, "teErrors")->toPlainText(), NoneFound);
}

void TestArhivError::saves_data()
{
    const QString text = QStringLiteral("Report text file (*.txt)");
    const QString html = QStringLiteral("Report file (*.html)");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("typeAtSaving");
    QTest::addColumn<bool>("html");
    QTest::newRow("text") << "errors.txt" << text << "errors.txt" << ErrorsArchive << false;
    // The rows show how the format is chosen: the last suffix picks it, .html giving HTML and any
    // other suffix giving text. A bare name takes the filter's suffix.
    QTest::newRow("HTML") << "errors.html" << text << "errors.html" << ErrorsArchive << true;
    QTest::newRow("bare name, text filter")
        << "errors" << text << "errors.txt" << ErrorsArchive << false;
    QTest::newRow("bare name, HTML filter")
        << "errors" << html << "errors.html" << ErrorsArchive << true;
    QTest::newRow("typed suffix kept under another filter")
        << "errors.txt" << html << "errors.txt" << ErrorsArchive << false;
    QTest::newRow("any other suffix kept: text")
        << "errors.log" << html << "errors.log" << ErrorsArchive << false;
    // The heading and the marks follow the type chosen when saving, the messages the read.
    QTest::newRow("other type chosen since")
        << "other.txt" << text << "other.txt" << ActiveErrors << false;
}

void TestArhivError::saves()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(int, typeAtSaving);
    QFETCH(bool, html);
    const QVector<EventRecord> records{eventAt(at(6, 11), 0x8001, 5, 1, 2, 3),
                                       eventAt(at(6, 12), 0x0001, 5, 1, 2, 3)};
    QVERIFY(seedEvents(ErrorsArchive, records));
    auto dialog = dialogOn(ErrorsArchive);
    read(*dialog);
    // The type changes after the read, so the heading and marks come from this type while the
    // messages stay those of the errors archive.
    child<QComboBox>(*dialog, "cbxTypeArhiv")->setCurrentIndex(typeAtSaving);

    QTemporaryDir dir;
    const QString path = dir.filePath(written);
    // Counts calls, so the test can prove the name is asked for exactly once.
    int asked = 0;
    dialog->askSaveFileName = [&](QWidget *parent, const QString &caption, const QString &start,
                                  const QString &filters, const SavedFiles &) {
        ++asked;
        // QCOMPARE ends with a bare return, which cannot compile in a lambda that returns
        // ChosenFile, so the checks run in a void lambda called at once.
        [&] {
            QCOMPARE(parent, dialog.get());
            QCOMPARE(caption, QStringLiteral("Save error report"));
            QCOMPARE(start, QString());
            QCOMPARE(filters, QStringLiteral("Report text file (*.txt);;Report file (*.html)"));
        }();
        return ChosenFile{dir.filePath(typed), filter};
    };
    child<QPushButton>(*dialog, "pbSaveAs")->click();
    QCOMPARE(asked, 1);
    // Exactly one file is written, named as the row expects.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});

    const QString heading = child<QComboBox>(*dialog, "cbxTypeArhiv")->currentText();
    const QString br = html ? QStringLiteral("<br>") : QStringLiteral("\n");
    QString expected = html ? QStringLiteral("<html><body><p>") : QString();
    // The underline is as long as the heading: "archive of errors" has 17 characters, so 17 '='.
    expected += heading + br + QString(heading.size(), QLatin1Char('=')) + br + br;
    expected += QStringLiteral("During the period: at 01-03-20 00:00 to 01-04-20 00:00") + br + br;
    expected += messages(records, typeAtSaving != ActiveErrors, html) + br + br;
    if (html)
        expected += QStringLiteral("</p></body>");
    QCOMPARE(fileText(path), expected);
    // A literal check of the heading that does not rely on currentText.
    if (typeAtSaving == ErrorsArchive)
        QVERIFY(fileText(path).startsWith(
            html ? QStringLiteral("<html><body><p>archive of errors<br>=================<br>")
                 : QStringLiteral("archive of errors\n=================\n")));

    // Cancelled: nothing written.
    QFile::remove(path);
    // An empty file name with a filter counts as a cancel, so no file is created.
    dialog->askSaveFileName = [](QWidget *, const QString &, const QString &, const QString &,
                                 const SavedFiles &) {
        return ChosenFile{QString(), QStringLiteral("Report text file (*.txt)")};
    };
    child<QPushButton>(*dialog, "pbSaveAs")->click();
    QVERIFY(!QFile::exists(path));
}

void TestArhivError::failedSaveSaysWhy_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("text"); // %1 the file, %2 the system's reason
    QTest::newRow("English") << false << QStringLiteral("The report could not be written (%2): %1");
    QTest::newRow("Russian") << true << QString::fromUtf8("Не удалось записать отчёт (%2): %1");
}

// Saved on a full disk, the messages are not written, and the box says why in the system's
// words, in the user's language, as cp does there; the file's name comes last.
void TestArhivError::failedSaveSaysWhy()
{
    QFETCH(bool, russian);
    QFETCH(QString, text);
    RUSSIAN_USER_IF(russian, user)
    QVERIFY(seedEvents(ErrorsArchive, {eventAt(at(6, 11), 0x8001, 5, 1, 2, 3)}));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    // A 1 MiB ext4 filesystem mounted on the folder; the case is skipped when it cannot be
    // mounted.
    SmallFilesystem disk(folder, 1024 * 1024, SmallFilesystem::Ext4Disk);
    if (!disk.isMounted())
        QSKIP("no ext4 disk can be mounted here (it needs root, mkfs.ext4 and a loop device)");
    // Fills the filesystem, so writing the report runs out of space.
    disk.fill();
    const QString path = folder + QStringLiteral("/errors.txt");

    auto dialog = dialogOn(ErrorsArchive);
    read(*dialog);
    dialog->askSaveFileName = [&](QWidget *, const QString &, const QString &, const QString &,
                                  const SavedFiles &) {
        return ChosenFile{path, QStringLiteral("Report text file (*.txt)")};
    };
    // Created before the click, so seen collects each message box the save shows.
    MessageBoxAnswers boxes;
    child<QPushButton>(*dialog, "pbSaveAs")->click();
    QCOMPARE(boxes.seen.size(), 1);
    // QString::arg(a, b) fills %1 with the path and %2 with the reason whatever their position, so
    // the reason comes before the name.
    QCOMPARE(boxes.seen.first().text, text.arg(path, systemReason(ENOSPC)));
    // No file, not even an empty one, is left behind.
    QVERIFY(!QFileInfo::exists(path));
}

void TestArhivError::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestArhivError::textsFit()
{
    QFETCH(bool, russian);
    // With a null pointer the dialog keeps its English texts.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    QVERIFY(seedEvents(ErrorsArchive, {eventAt(at(6, 11), 0x8001, 5, 1, 2, 3)}));
    auto dialog = dialogOn(ErrorsArchive);
    read(*dialog);
    // Lists every text that does not fit its widget; the failure message prints them one per line.
    const QStringList cut = cutTexts(dialog.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // When VX_SCREENSHOTS names a directory, the dialog's image is saved there as
    // arhiverror_en.png or arhiverror_ru.png.
    const QString shot = qEnvironmentVariable("VX_SCREENSHOTS");
    if (!shot.isEmpty())
        dialog->grab().save(QStringLiteral("%1/arhiverror_%2.png")
                                .arg(shot, russian ? QStringLiteral("ru") : QStringLiteral("en")));
}

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestArhivError)
#include "tst_arhiverror.moc"
