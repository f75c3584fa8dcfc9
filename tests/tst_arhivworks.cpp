/*
 * Drives the archive report action of the main window end to end against a device simulator. Each
 * end-to-end case builds a MainWindow on the typical configuration, seeds or faults the
 * simulator's archives through JSON commands, then plays the user through the report dialog and
 * the save question. It then checks the files written, the status messages and the positioning
 * requests the simulator saw. Dialog-only cases build dlgArhivWorks directly from three object
 * counts and check how its widgets keep the choice consistent. The rig is started once and shared
 * by all cases, so init clears its faults before each one.
 */
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "reports/dlgarhivworks.h"
#include "save/systemreason.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/modalanswer.h"
#include "support/pdftext.h"
#include "support/textfit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <cerrno>
#include <memory>

namespace
{

// The typical configuration's objects (tests/support/configbuilder.h): 20 primary
// channels, 4 pipelines (1 steam, 2 natural gas), 3 sites.
constexpr int PrimCount = 20;
// The pipeline and site counts match the typical configuration and feed the dialog in textsFit.
constexpr int PipeCount = 4;
constexpr int SiteCount = 3;
// The pipeline number chosen as the first object wherever gas values matter, so those reports land
// in files ending _DT2.
constexpr int GasPipe = 2;
// Seconds in an hour: the default spacing of seeded records; daily archives are seeded 24 * Hour
// apart.
constexpr int Hour = 3600;

// Status texts compared against the status bar's message and against the window's setErr
// emissions.
const QString Success = QStringLiteral("The operation completed successfully");
const QString AccessError = QStringLiteral("Error when accessing the device archive");
const QString End = QStringLiteral("Reached the end of the archive");
const QString NoConnection = QStringLiteral("No connection to the device");

// The status line after the report of an interrupted read: the verdict, the read's text as
// its reason, then the file.
QString incomplete(const QString &file, const QString &status)
{
    // QString::arg with two strings fills %1 with the file and %2 with the status, e.g.
    // incomplete("/t/a_DC1.txt", AccessError) ends "(Error when accessing the device archive):
    // /t/a_DC1.txt".
    return QStringLiteral("The report is incomplete: the archive read was interrupted (%2): %1")
        .arg(file, status);
}

// Looks a widget up by object name; callers dereference the result at once, so every name used
// must exist in the dialog's form.
template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

quint32 at(int year, int month, int day, int hour = 0)
{
    // Seconds since the epoch at the given UTC hour; e.g. at(2020, 3, 6, 10) is 6 March 2020 10:00
    // UTC, the stamp of the first seeded record in several cases.
    return quint32(QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC).toSecsSinceEpoch());
}

QStringList fileLines(const QString &path)
{
    // An unreadable file yields a single "missing file" line, so later comparisons fail with the
    // path in their message instead of indexing an empty list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing file ") + path};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Trailing empty lines are dropped so that the last two entries are the report's own closing
    // lines, as the total checks with mid(size() - 2) expect.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What the user chooses in the archive report dialog.
struct Choice {
    // Index into the period box: 0 hourly, 1 daily, 2 monthly and 3 for all archives, as the file
    // name cases show.
    int period = 1;
    // Channel kind index: 0 primary channel, 1 pipeline, 2 site; the defaults pick daily pipeline
    // 1 over March 2020.
    int kind = 1;
    int first = 1;
    int number = 1;
    QDate startDate = QDate(2020, 3, 1);
    QDate stopDate = QDate(2020, 4, 1);
    // Left invalid, the times are set to midnight by answerDialog.
    QTime startTime;
    QTime stopTime;
    bool extended = false;
    // False presses Cancel instead of Ok.
    bool accept = true;
};

// Plays the user in dlgArhivWorks: sets the choice widget by widget and answers.
void answerDialog(QWidget *modal, const Choice &c)
{
    // Any other modal is left alone, so the same answer can be installed while other windows may
    // appear.
    auto *dialog = qobject_cast<dlgArhivWorks *>(modal);
    if (!dialog)
        return;
    child<QComboBox>(dialog, "cbxTypearhiv")->setCurrentIndex(c.period);
    // The kind is set before the object numbers because a kind change resets the spin boxes'
    // ranges, and the first object before the number because the number's maximum depends on it.
    child<QComboBox>(dialog, "cbxTypechannel")->setCurrentIndex(c.kind);
    child<QSpinBox>(dialog, "spbStartChannel")->setValue(c.first);
    child<QSpinBox>(dialog, "spbNumberChannel")->setValue(c.number);
    child<QDateEdit>(dialog, "deStartDate")->setDate(c.startDate);
    child<QDateEdit>(dialog, "deStopDate")->setDate(c.stopDate);
    child<QTimeEdit>(dialog, "teStartTime")
        ->setTime(c.startTime.isValid() ? c.startTime : QTime(0, 0));
    child<QTimeEdit>(dialog, "teStopTime")
        ->setTime(c.stopTime.isValid() ? c.stopTime : QTime(0, 0));
    child<QCheckBox>(dialog, "chbExtended")->setChecked(c.extended);
    auto *buttons = child<QDialogButtonBox>(dialog, "buttonBox");
    // Clicking the box's button closes the modal dialog with the user's choice.
    buttons->button(c.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

} // namespace

// Each private slot is a QTest case run in declaration order, with the _data slot of the same name
// supplying its rows.
class TestArhivWorks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void opensOnThePreviousMonth_data();
    void opensOnThePreviousMonth();
    void objectRanges_data();
    void objectRanges();
    void firstObjectLowersTheNumber();
    void extendedOnlyForPipelines();

    void writesOneReportPerPeriodAndObject_data();
    void writesOneReportPerPeriodAndObject();
    void bareNameTakesTheFilterSuffix_data();
    void bareNameTakesTheFilterSuffix();
    void allArchivesInOrder();
    void replaceAskedForTheReports_data();
    void replaceAskedForTheReports();
    void reportLinesFromTheDevice();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void emptyKindReadsNothing();
    void windowOfOneInstant();
    void silentDeviceMidReport();
    void archiveErrorOutlivesGasValues();
    void verdictIsTheLastWord_data();
    void verdictIsTheLastWord();

    void textsFit_data();
    void textsFit();

private:
    // A main window on the typical configuration, talking to the simulator, its program
    // directory the test's own.
    std::unique_ptr<MainWindow> window();
    // Returns the first Vorna3Device among the window's children.
    Vorna3Device *deviceOf(MainWindow &w) { return w.findChild<Vorna3Device *>(); }
    // Records step seconds apart; record i holds (i + 1) * scale, then 2 (i + 1), 100 + i
    // and 20 + i.
    bool seed(int period, int kind, int number, quint32 first, int count, int step = Hour,
              double scale = 1);
    // Sends archive_faults to the simulator; an empty array clears them, and the result is the
    // reply's ok flag.
    bool archiveFaults(const QJsonArray &faults);
    // The (archive, channel kind, channel) of each positioning since the last faults.
    QList<QList<int>> positions();
    // Runs the action with the choice and the file answer.
    void run(MainWindow &w, const Choice &choice, FileAnswer &save);

    // Created in initTestCase and shared by every case and window.
    std::unique_ptr<DeviceRig> rig;
    // The windows' program directory; reportLinesFromTheDevice puts its header file here and
    // removes it afterwards.
    QTemporaryDir out;
};

void TestArhivWorks::initTestCase()
{
    rig = std::make_unique<DeviceRig>(3);
    // A rig that cannot start fails the whole run with the rig's own error text.
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
    QVERIFY(rig->set({{QStringLiteral("zone"), 0}, {QStringLiteral("time_form"), 0}}));
    QVERIFY(out.isValid());
}

// Every case starts with a device that answers.
void TestArhivWorks::init()
{
    // Clears the archive faults and the link faults, so a device made silent in one case cannot
    // leak into the next.
    QVERIFY(archiveFaults({}));
    QVERIFY(rig->faults({}));
}

std::unique_ptr<MainWindow> TestArhivWorks::window()
{
    auto w = std::make_unique<MainWindow>();
    Vorna3Device *d = deviceOf(*w);
    // The typical configuration is loaded into the device before the rig attaches to it.
    ConfigBuilder::typicalConfig(*d);
    rig->attach(*d);
    // A short timeout with a single repeat keeps the silent-device cases from waiting long;
    // verdictIsTheLastWord lowers the timeout further.
    d->timeout = 300;
    d->repeat = 1;
    // The window looks for files such as the report header in its program directory.
    w->appDir = out.path();
    return w;
}

bool TestArhivWorks::seed(int period, int kind, int number, quint32 first, int count, int step,
                          double scale)
{
    // Record layout: timestamp, then four values. E.g. seed(0, 0, 1, at(2020, 3, 6, 10), 2) gives
    // 10:00 with 1, 2, 100, 20 and 11:00 with 2, 4, 101, 21; with scale 1e6 the first value
    // becomes 1e6, 2e6 and so on.
    QJsonArray records;
    for (int i = 0; i < count; ++i)
        records.append(QJsonArray{double(first + quint32(i * step)), (i + 1) * scale, 2 * (i + 1),
                                  100 + i, 20 + i});
    // False when the simulator rejects the records or its reply has no ok flag.
    return rig->simulator()
        .command({{QStringLiteral("cmd"), QStringLiteral("archive_set")},
                  {QStringLiteral("archive"), period},
                  {QStringLiteral("kind"), kind},
                  {QStringLiteral("channel"), number},
                  {QStringLiteral("records"), records}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool TestArhivWorks::archiveFaults(const QJsonArray &faults)
{
    return rig->simulator()
        .command({{QStringLiteral("cmd"), QStringLiteral("archive_faults")},
                  {QStringLiteral("faults"), faults}})
        .value(QStringLiteral("ok"))
        .toBool();
}

QList<QList<int>> TestArhivWorks::positions()
{
    QList<QList<int>> result;
    // archive_state returns every request the simulator received as an array per request.
    const QJsonArray requests =
        rig->simulator()
            .command({{QStringLiteral("cmd"), QStringLiteral("archive_state")}})
            .value(QStringLiteral("requests"))
            .toArray();
    for (const QJsonValue &r : requests) {
        const QJsonArray q = r.toArray();
        // Only requests whose first element is 16 and whose third is not null count; their
        // elements 1 to 3 form the triple.
        if (q.at(0).toInt() == 16 && !q.at(2).isNull())
            result.append({q.at(1).toInt(), q.at(2).toInt(), q.at(3).toInt()});
    }
    return result;
}

void TestArhivWorks::run(MainWindow &w, const Choice &choice, FileAnswer &save)
{
    // The window's save question is replaced by the FileAnswer, so no real file dialog opens.
    w.askSaveFileName = save.question();
    ModalAnswer answer([&choice](QWidget *modal) { answerDialog(modal, choice); });
    // The action runs synchronously, the modal answer closing the report dialog from within.
    w.findChild<QAction *>(QStringLiteral("actionArhivWorks"))->trigger();
    // A failing QCOMPARE here only returns from run; the calling case goes on and reports its own
    // checks too.
    QCOMPARE(answer.answered(), 1);
}

void TestArhivWorks::opensOnThePreviousMonth_data()
{
    QTest::addColumn<int>("pipes");
    QTest::addColumn<int>("kind");
    // With pipelines configured the dialog opens on the pipeline kind; with none it falls back to
    // primary channels.
    QTest::newRow("with pipelines: pipeline") << 2 << 1;
    QTest::newRow("without pipelines: primary channel") << 0 << 0;
}

void TestArhivWorks::opensOnThePreviousMonth()
{
    QFETCH(int, pipes);
    QFETCH(int, kind);
    // Counts are given in kind order: primary channels, pipelines, sites.
    const int counts[3] = {5, pipes, 3};
    const QDate today = QDate::currentDate();
    dlgArhivWorks dialog(counts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Work with archived device data"));
    QCOMPARE(dialog.typearhiv, 1);
    QCOMPARE(dialog.typechannel, kind);
    QCOMPARE(dialog.startchannel, 1);
    QCOMPARE(dialog.numberchannel, 1);
    QCOMPARE(dialog.extended, false);
    QCOMPARE(child<QComboBox>(&dialog, "cbxTypearhiv")->currentText(),
             QStringLiteral("Daily archive"));
    QCOMPARE(child<QComboBox>(&dialog, "cbxTypechannel")->currentIndex(), kind);
    // The extended option is enabled only for the pipeline kind.
    QCOMPARE(child<QCheckBox>(&dialog, "chbExtended")->isEnabled(), kind == 1);

    // The whole previous calendar month, from the test's own date (the dialog may have
    // been built just after midnight of a new month).
    const QDate thisMonth(today.year(), today.month(), 1);
    // Today is read twice so that a month turning between the two reads still matches one of them.
    const QDate later = QDate::currentDate();
    const QDate laterMonth(later.year(), later.month(), 1);
    const QDateTime stop = dialog.stopDateTime();
    QVERIFY(stop == QDateTime(thisMonth, QTime(0, 0)) ||
            stop == QDateTime(laterMonth, QTime(0, 0)));
    // E.g. opened on 15 April, the stop is 1 April 00:00 and the start 1 March 00:00.
    QCOMPARE(dialog.startDateTime(), QDateTime(stop.date().addMonths(-1), QTime(0, 0)));
    // The dialog's times are local, unlike the UTC stamps that at() builds.
    QCOMPARE(dialog.startDateTime().timeSpec(), Qt::LocalTime);
}

void TestArhivWorks::objectRanges_data()
{
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("startMax");
    QTest::addColumn<int>("number"); // after asking for 32
    // A kind without records offers object 1 and no report.
    QTest::newRow("primary channels") << QVector<int>{20, 4, 3} << 0 << 20 << 20;
    QTest::newRow("pipelines") << QVector<int>{20, 4, 3} << 1 << 4 << 4;
    QTest::newRow("sites") << QVector<int>{20, 4, 3} << 2 << 3 << 3;
    QTest::newRow("no sites") << QVector<int>{20, 4, 0} << 2 << 1 << 0;
    QTest::newRow("no primary channels") << QVector<int>{0, 4, 3} << 0 << 1 << 0;
}

void TestArhivWorks::objectRanges()
{
    QFETCH(QVector<int>, counts);
    QFETCH(int, kind);
    QFETCH(int, startMax);
    QFETCH(int, number);
    dlgArhivWorks dialog(counts.constData());
    auto *type = child<QComboBox>(&dialog, "cbxTypechannel");
    auto *start = child<QSpinBox>(&dialog, "spbStartChannel");
    auto *count = child<QSpinBox>(&dialog, "spbNumberChannel");
    // Through every kind and back, so that an empty kind's range cannot linger.
    for (int k : {0, 1, 2, kind}) {
        type->setCurrentIndex(k);
        QCOMPARE(start->minimum(), 1);
        QVERIFY(start->value() >= 1);
    }
    // The spin box clamps 32 to its maximum, e.g. 4 - 1 + 1 = 4 for pipelines starting at 1.
    count->setValue(32);
    QCOMPARE(start->maximum(), startMax);
    QCOMPARE(start->value(), 1);
    QCOMPARE(count->value(), number);
    QCOMPARE(dialog.typechannel, kind);
    QCOMPARE(dialog.startchannel, 1);
    QCOMPARE(dialog.numberchannel, number);
}

void TestArhivWorks::firstObjectLowersTheNumber()
{
    const int counts[3] = {20, 4, 3};
    dlgArhivWorks dialog(counts);
    auto *start = child<QSpinBox>(&dialog, "spbStartChannel");
    auto *number = child<QSpinBox>(&dialog, "spbNumberChannel");
    number->setValue(4);
    QCOMPARE(dialog.numberchannel, 4);
    // The default kind is pipelines (4 of them): starting at 3 leaves 4 - 3 + 1 = 2 objects, so
    // the number falls from 4 to 2.
    start->setValue(3);
    QCOMPARE(dialog.startchannel, 3);
    QCOMPARE(number->maximum(), 2);
    QCOMPARE(number->value(), 2);
    QCOMPARE(dialog.numberchannel, 2);
    // Fewer objects of the new kind than the first one: both follow.
    child<QComboBox>(&dialog, "cbxTypechannel")->setCurrentIndex(2);
    QCOMPARE(dialog.startchannel, 3);
    QCOMPARE(dialog.numberchannel, 1);
    child<QComboBox>(&dialog, "cbxTypechannel")->setCurrentIndex(1);
    // Back on pipelines, starting at 4 leaves one object.
    start->setValue(4);
    QCOMPARE(dialog.startchannel, 4);
    QCOMPARE(dialog.numberchannel, 1);
}

void TestArhivWorks::extendedOnlyForPipelines()
{
    const int counts[3] = {20, 4, 3};
    dlgArhivWorks dialog(counts);
    auto *type = child<QComboBox>(&dialog, "cbxTypechannel");
    auto *extended = child<QCheckBox>(&dialog, "chbExtended");
    extended->setChecked(true);
    QCOMPARE(dialog.extended, true);
    for (int kind : {0, 2}) {
        // The box is checked again under pipelines before each switch, so every non-pipeline kind
        // is seen clearing it.
        type->setCurrentIndex(1);
        extended->setChecked(true);
        type->setCurrentIndex(kind);
        QVERIFY(!extended->isEnabled());
        QVERIFY(!extended->isChecked());
        QCOMPARE(dialog.extended, false);
    }
    type->setCurrentIndex(1);
    QVERIFY(extended->isEnabled());
}

void TestArhivWorks::writesOneReportPerPeriodAndObject_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("files");
    // A report file is the chosen stem, an underscore, the period letter (H, D or M), the kind
    // letter (C, T or U), the object number and the suffix. Only a suffix that is exactly txt, pdf
    // or html after the first dot is kept; "2020.pdf" and "PDF" give .txt. A chosen name that is
    // already this run's report loses its part, while another period's part stays, e.g.
    // boiler_HT2_DT2.txt.
    QTest::newRow("daily pipelines 2 and 3 as PDF")
        << "boiler.pdf" << 1 << 1 << 2 << 2 << QStringList{"boiler_DT2.pdf", "boiler_DT3.pdf"};
    QTest::newRow("hourly channel, no dot")
        << "report" << 0 << 0 << 1 << 1 << QStringList{"report_HC1.txt"};
    QTest::newRow("hourly channel, two dots")
        << "report.2020.pdf" << 0 << 0 << 1 << 1 << QStringList{"report_HC1.txt"};
    QTest::newRow("hourly channel, suffix in capitals")
        << "REPORT.PDF" << 0 << 0 << 1 << 1 << QStringList{"REPORT_HC1.txt"};
    QTest::newRow("monthly sites as HTML")
        << "node.html" << 2 << 2 << 1 << 3
        << QStringList{"node_MU1.html", "node_MU2.html", "node_MU3.html"};
    // Zero objects write no file at all.
    QTest::newRow("number 0") << "none.txt" << 1 << 1 << 1 << 0 << QStringList{};
    // A report's own file picked again: the reports are written to their files, not to
    // names with the part twice.
    QTest::newRow("a report's own file picked")
        << "boiler_DT3.pdf" << 1 << 1 << 2 << 2 << QStringList{"boiler_DT2.pdf", "boiler_DT3.pdf"};
    QTest::newRow("another period's report picked")
        << "boiler_HT2.txt" << 1 << 1 << 2 << 1 << QStringList{"boiler_HT2_DT2.txt"};
}

void TestArhivWorks::writesOneReportPerPeriodAndObject()
{
    QFETCH(QString, chosen);
    QFETCH(int, period);
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(int, number);
    QFETCH(QStringList, files);

    QTemporaryDir dir;
    auto w = window();
    Choice choice;
    choice.period = period;
    choice.kind = kind;
    choice.first = first;
    choice.number = number;
    // The save question is answered with this path.
    FileAnswer save{dir.filePath(chosen)};
    run(*w, choice, save);

    // Asked exactly once, parented to the window, with no start folder and the three filters in
    // this order.
    QCOMPARE(save.calls, 1);
    QCOMPARE(save.parent, w.get());
    QCOMPARE(save.caption, QStringLiteral("Save reports"));
    QCOMPARE(save.dir, QString());
    QCOMPARE(save.filter,
             QStringLiteral("Report text file (*.txt);;Report file (*.pdf);;Report file (*.html)"));
    // The folder holds exactly the expected reports, each with content.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
    for (const QString &file : files)
        QVERIFY2(QFileInfo(dir.filePath(file)).size() > 0, qPrintable(file));
    // The save's question asks about the files written.
    QStringList paths;
    for (const QString &file : files)
        paths << dir.filePath(file);
    // Both lists are sorted because this case does not check the order of writing.
    paths.sort();
    save.saved.sort();
    QCOMPARE(save.saved, paths);
}

// The name typed and the filter picked: a name without a suffix gets the filter's, and the
// format still follows everything after the first dot of the file name written.
void TestArhivWorks::bareNameTakesTheFilterSuffix_data()
{
    const QString text = QStringLiteral("Report text file (*.txt)");
    const QString pdf = QStringLiteral("Report file (*.pdf)");
    const QString html = QStringLiteral("Report file (*.html)");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    // A name without a suffix takes the picked filter's; a typed suffix wins over the filter, and
    // a closing dot counts as no suffix.
    QTest::newRow("bare name, text") << "rep" << text << "rep_HC1.txt";
    QTest::newRow("bare name, PDF") << "rep" << pdf << "rep_HC1.pdf";
    QTest::newRow("bare name, HTML") << "rep" << html << "rep_HC1.html";
    QTest::newRow("typed suffix kept under another filter") << "rep.html" << pdf << "rep_HC1.html";
    QTest::newRow("any typed suffix kept") << "rep.2020" << pdf << "rep_HC1.txt";
    QTest::newRow("closing dot") << "rep." << pdf << "rep_HC1.pdf";
    QTest::newRow("dot in the folder, not the file") << "a.b/rep" << html << "a.b/rep_HC1.html";
}

void TestArhivWorks::bareNameTakesTheFilterSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // The folder named a.b checks that a dot in the folder does not count as the file's suffix.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.b")));
    // Two hourly records for channel 1 give the reports content.
    QVERIFY(seed(0, 0, 1, at(2020, 3, 6, 10), 2));
    auto w = window();
    Choice choice;
    choice.period = 0;
    choice.kind = 0;
    choice.first = 1;
    FileAnswer save{dir.filePath(typed), filter};
    run(*w, choice, save);
    QVERIFY(save.offered());
    QCOMPARE(save.saved, QStringList{dir.filePath(written)});

    const QString folder = QFileInfo(dir.filePath(written)).path();
    // Only the expected file is written in its folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
    QFile file(dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Each format is recognised by its first bytes: the PDF header, the HTML title, or the centred
    // text title.
    if (written.endsWith(QLatin1String(".pdf")))
        QVERIFY(bytes.startsWith("%PDF-"));
    else if (written.endsWith(QLatin1String(".html")))
        QVERIFY(bytes.startsWith("<html><head><title>Report</title></head>"));
    else
        QVERIFY(bytes.startsWith("                    Report\n"));
}

// All hourly reports first, then the daily, then the monthly ones.
void TestArhivWorks::allArchivesInOrder()
{
    QTemporaryDir dir;
    auto w = window();
    Choice choice;
    // Period 3 reads every archive for the two primary channels.
    choice.period = 3;
    choice.kind = 0;
    choice.first = 1;
    choice.number = 2;
    FileAnswer save{dir.filePath(QStringLiteral("all.txt"))};
    run(*w, choice, save);
    // The listing is sorted by name, so the daily files come first; the writing order is checked
    // next.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             QStringList({"all_DC1.txt", "all_DC2.txt", "all_HC1.txt", "all_HC2.txt", "all_MC1.txt",
                          "all_MC2.txt"}));
    QStringList asked;
    for (const char *name : {"all_HC1", "all_HC2", "all_DC1", "all_DC2", "all_MC1", "all_MC2"})
        asked << dir.filePath(QLatin1String(name) + QLatin1String(".txt"));
    QCOMPARE(save.saved, asked);
    // One positioning per report, as (archive, kind, channel), in the order the reports are
    // written.
    const QList<QList<int>> expected{{0, 0, 1}, {0, 0, 2}, {1, 0, 1},
                                     {1, 0, 2}, {2, 0, 1}, {2, 0, 2}};
    QCOMPARE(positions(), expected);
}

void TestArhivWorks::replaceAskedForTheReports_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");          // daily pipelines from 1
    QTest::addColumn<QStringList>("present"); // before the action
    QTest::addColumn<bool>("yes");            // the answer to the question, when asked
    QTest::addColumn<QString>("asked");       // the file the question names; empty: none
    QTest::addColumn<QStringList>("after");   // the folder's files after the action
    const QStringList one{"rep1_DT1.txt"};
    // The typed rep1.txt stands for rep1_DT1.txt, so that existing report triggers the question; a
    // typed file that is no report is kept and triggers none.
    QTest::newRow("typed name stands for its report, Yes")
        << "rep1.txt" << 1 << one << true << "rep1_DT1.txt" << one;
    QTest::newRow("typed name stands for its report, No, then Cancel")
        << "rep1.txt" << 1 << one << false << "rep1_DT1.txt" << one;
    QTest::newRow("the report's own name, Yes")
        << "rep1_DT1.txt" << 1 << one << true << "rep1_DT1.txt" << one;
    QTest::newRow("only the typed file there: no question")
        << "rep1.txt" << 1 << QStringList{"rep1.txt"} << true << ""
        << QStringList{"rep1.txt", "rep1_DT1.txt"};
    // With two reports only the one present is named, inside a longer message.
    QTest::newRow("several reports, one there, Yes")
        << "rep1" << 2 << QStringList{"rep1_DT2.txt"} << true << "rep1_DT2.txt"
        << QStringList{"rep1_DT1.txt", "rep1_DT2.txt"};
    QTest::newRow("several reports, one there, No, then Cancel")
        << "rep1" << 2 << QStringList{"rep1_DT2.txt"} << false << "rep1_DT2.txt"
        << QStringList{"rep1_DT2.txt"};
}

// The save dialog of the reports, as the user meets it: it asks before it replaces a
// report the action writes, whatever name was typed; Yes writes the reports to their
// files, No keeps every file and goes back to the dialog, here cancelled.
void TestArhivWorks::replaceAskedForTheReports()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    QFETCH(QStringList, present);
    QFETCH(bool, yes);
    QFETCH(QString, asked);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    const QByteArray kept("kept\n");
    // Present files hold "kept\n", so a replaced file can be told from one left alone.
    for (const QString &name : present) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
    }
    auto w = window();
    Choice choice;
    choice.number = number;
    QStringList texts;
    int dialogs = 0;
    // Answers every modal of the action: message boxes record their text and get Yes or No, the
    // report dialog gets the default choice, and the file dialog gets the typed name.
    ModalAnswer user([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            answerBox(*box, yes ? QMessageBox::Yes : QMessageBox::No);
            return;
        }
        auto *fileDialog = qobject_cast<QFileDialog *>(modal);
        if (!fileDialog) {
            answerDialog(modal, choice);
            return;
        }
        auto *name = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Only the first file dialog is answered with the name; any later one, met after No, is
        // rejected, and so is one without a name field.
        if (dialogs++ > 0 || !name) {
            // Queued, so the dialog is accepted or rejected from its own event loop after this
            // handler returns.
            QMetaObject::invokeMethod(fileDialog, "reject", Qt::QueuedConnection);
            return;
        }
        name->setText(dir.filePath(typed));
        QMetaObject::invokeMethod(fileDialog, "accept", Qt::QueuedConnection);
    });
    // The window's own save question stays in place here, so the real QFileDialog and its replace
    // question appear.
    w->findChild<QAction *>(QStringLiteral("actionArhivWorks"))->trigger();

    // No goes back to the dialog. (After Yes the dialog, accepted, may be met again
    // between the box and its close.)
    if (!yes)
        QCOMPARE(dialogs, 2);
    if (asked.isEmpty())
        QCOMPARE(texts, QStringList());
    else if (number == 1)
        QCOMPARE(texts, QStringList{asked + QStringLiteral(" already exists.")});
    else
        QVERIFY2(texts.size() == 1 &&
                     texts[0].contains(asked + QStringLiteral(" (already exists)")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), after);
    for (const QString &name : after) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The reports are written after Yes, or where nothing was asked; the typed file
        // that is no report stays as it was.
        const bool written = yes && name.contains(QLatin1String("_DT"));
        QVERIFY2((file.readAll() == kept) != written, qPrintable(name));
    }
}

// The archive read through the device, the header file and the window chosen, in the
// reports' text: the title first, the total and the closing rule last.
void TestArhivWorks::reportLinesFromTheDevice()
{
    QTemporaryDir dir;
    auto w = window();
    // The header file in the program directory supplies the report's heading line.
    QFile header(out.filePath(QStringLiteral("hreport.txt")));
    QVERIFY(header.open(QIODevice::WriteOnly));
    header.write("Boiler house 3\n");
    header.close();
    // Hourly channel 4 gets values 1 and 2 at 10:00 and 11:00; daily site 1 gets 1e6, 2e6 and 3e6.
    QVERIFY(seed(0, 0, 4, at(2020, 3, 6, 10), 2));
    QVERIFY(seed(1, 2, 1, at(2020, 3, 6, 10), 3, 24 * Hour, 1e6));

    Choice channel;
    channel.period = 0;
    channel.kind = 0;
    channel.first = 4;
    FileAnswer save{dir.filePath(QStringLiteral("boiler.txt"))};
    run(*w, channel, save);
    Choice site;
    site.period = 1;
    site.kind = 2;
    // The same file answer serves both runs, so the second report lands beside the first as
    // boiler_DU1.txt.
    run(*w, site, save);
    // Removed so that the header cannot reach other cases sharing the program directory.
    header.remove();

    const QStringList c = fileLines(dir.filePath(QStringLiteral("boiler_HC4.txt")));
    QCOMPARE(c.first(), QStringLiteral("                    Report"));
    QVERIFY(c.contains(QStringLiteral("Boiler house 3")));
    QVERIFY(c.contains(QStringLiteral("During the period: at 01-03-20 00:00 to 01-04-20 00:00")));
    QVERIFY(c.contains(QStringLiteral("| 06-03-20 10:00 | 1             |")));
    QVERIFY(c.contains(QStringLiteral("| 06-03-20 11:00 | 2             |")));
    // The channel's total is 1.5, the mean of 1 and 2.
    QCOMPARE(c.mid(c.size() - 2), QStringList({"|  Total:        | 1.5           |",
                                               "----------------------------------"}));

    // The heat site's heat in GJ, summed; the "On" lines of a daily report.
    const QStringList u = fileLines(dir.filePath(QStringLiteral("boiler_DU1.txt")));
    QCOMPARE(u.first(), QStringLiteral("                    Report"));
    QVERIFY(u.contains(QStringLiteral("| 06-03-20 10:00 | 1             |")));
    // The site's values show as 1, 2 and 3 GJ, and their total is the sum 6.
    QCOMPARE(u.mid(u.size() - 2), QStringList({"|  Total:        | 6             |",
                                               "----------------------------------"}));
    // The window outlasts every record, so the read ends on End and the progress bar is gone.
    QCOMPARE(w->statusBar()->currentMessage(), End);
    QVERIFY(!w->progressBar);
}

void TestArhivWorks::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("acceptDialog");
    QTest::newRow("report dialog cancelled") << false;
    QTest::newRow("file dialog cancelled") << true;
}

void TestArhivWorks::cancelWritesNothing()
{
    QFETCH(bool, acceptDialog);
    auto w = window();
    Choice choice;
    choice.accept = acceptDialog;
    // A default FileAnswer returns an empty name, which counts as cancelling.
    FileAnswer save; // an empty answer: cancelled
    run(*w, choice, save);
    // The save question is asked only when the report dialog was accepted; either way no archive
    // position is requested.
    QCOMPARE(save.calls, acceptDialog ? 1 : 0);
    QVERIFY(positions().isEmpty());
}

// A kind without records: nothing is read, nothing is written, no object 0 or -1.
void TestArhivWorks::emptyKindReadsNothing()
{
    QTemporaryDir dir;
    auto w = window();
    // No sites, set after the typical configuration: the dialog offers site 1 with number 0.
    deviceOf(*w)->CntSiteCh = 0;
    Choice choice;
    choice.kind = 2;
    choice.first = 1;
    choice.number = 1;
    FileAnswer save{dir.filePath(QStringLiteral("empty.txt"))};
    run(*w, choice, save);
    // The file name is still asked for, though nothing is read or written.
    QCOMPARE(save.calls, 1);
    QVERIFY(positions().isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A window whose start is its stop: the records stamped at that instant (two here, so
// that the second one reports progress over a window of no length), and nothing else.
void TestArhivWorks::windowOfOneInstant()
{
    QTemporaryDir dir;
    auto w = window();
    QJsonArray records;
    for (int hour : {10, 11, 11, 12})
        records.append(QJsonArray{double(at(2020, 3, 6, hour)), hour, 0, 0, 0});
    QVERIFY(rig->simulator()
                .command({{QStringLiteral("cmd"), QStringLiteral("archive_set")},
                          {QStringLiteral("archive"), 0},
                          {QStringLiteral("kind"), 1},
                          {QStringLiteral("channel"), 1},
                          {QStringLiteral("records"), records}})
                .value(QStringLiteral("ok"))
                .toBool());
    Choice choice;
    choice.period = 0;
    choice.kind = 1;
    choice.startDate = choice.stopDate = QDate(2020, 3, 6);
    choice.startTime = choice.stopTime = QTime(11, 0);
    FileAnswer save{dir.filePath(QStringLiteral("instant.txt"))};
    // Progress emissions are counted from the device while the action runs.
    QSignalSpy progress(deviceOf(*w), &Vorna3Device::setProgress);
    run(*w, choice, save);
    const QStringList lines = fileLines(dir.filePath(QStringLiteral("instant_HT1.txt")));
    QVERIFY(
        lines.contains(QStringLiteral("During the period: at 06-03-20 11:00 to 06-03-20 11:00")));
    // Both 11:00 records are reported and neither neighbour is.
    QCOMPARE(lines.filter(QStringLiteral("| 06-03-20 ")).size(), 2);
    QCOMPARE(lines.filter(QStringLiteral("| 06-03-20 11:00 ")).size(), 2);
    // A single progress emission of 100 for the zero-length window.
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toInt(), 100);
    // Success rather than End, since the 12:00 record beyond the stop is still in the archive.
    QCOMPARE(w->statusBar()->currentMessage(), Success);
}

// The device stops answering after three records of the first of two reports: both
// reports say so in the status line and in the file, the progress bar goes, and nothing
// reads as done. The action ends on the first report's verdict, the one to look at first.
void TestArhivWorks::silentDeviceMidReport()
{
    QTemporaryDir dir;
    auto w = window();
    // Ten daily records for primary channel 1 from 2 March.
    QVERIFY(seed(1, 0, 1, at(2020, 3, 2), 10, 24 * Hour));
    QVERIFY(archiveFaults({QJsonObject{{QStringLiteral("request"), 4},
                                       {QStringLiteral("silent"), true},
                                       {QStringLiteral("times"), 1000}}}));
    Choice choice;
    choice.kind = 0;
    choice.number = 2;
    FileAnswer save{dir.filePath(QStringLiteral("silent.txt"))};
    QSignalSpy shown(w.get(), &MainWindow::setErr);
    bool barWhileReading = false;
    // Notes, at each progress step, whether the bar exists and sits in the status bar.
    connect(deviceOf(*w), &Vorna3Device::setProgress, this, [&] {
        barWhileReading = w->progressBar && w->statusBar()->findChild<QProgressBar *>();
    });
    run(*w, choice, save);

    QVERIFY(barWhileReading);
    QVERIFY(!w->progressBar);
    QVERIFY(!w->statusBar()->findChild<QProgressBar *>());
    QStringList statuses;
    for (const QList<QVariant> &s : shown)
        statuses << s.at(0).toString();
    const QString first = dir.filePath(QStringLiteral("silent_DC1.txt"));
    const QString second = dir.filePath(QStringLiteral("silent_DC2.txt"));
    // Each report emits the read's error and then its own verdict; the first report's verdict is
    // emitted again last.
    QCOMPARE(statuses,
             QStringList({AccessError, incomplete(first, AccessError), AccessError,
                          incomplete(second, AccessError), incomplete(first, AccessError)}));
    QCOMPARE(w->statusBar()->currentMessage(), incomplete(first, AccessError));
    // The first report holds the records read before the device went silent.
    const QStringList lines = fileLines(first);
    // Lines whose date starts with 0 are the records of 2, 3 and 4 March, hence the stop at
    // 04-03-20 00:00.
    QCOMPARE(lines.filter(QStringLiteral("| 0")).size(), 3);
    QVERIFY(lines.contains(QStringLiteral(
        "The archive read was interrupted. Records in the report: 3, up to 04-03-20 00:00")));
}

// The gas pipeline's composition values come after its archive; their successful read
// leaves the archive's failure in the status line, behind the incomplete report's name.
void TestArhivWorks::archiveErrorOutlivesGasValues()
{
    QTemporaryDir dir;
    auto w = window();
    // Five daily records for the gas pipeline from 2 March.
    QVERIFY(seed(1, 1, GasPipe, at(2020, 3, 2), 5, 24 * Hour));
    QVERIFY(archiveFaults({QJsonObject{{QStringLiteral("request"), 1},
                                       {QStringLiteral("silent"), true},
                                       {QStringLiteral("times"), 1000}}}));
    Choice choice;
    choice.first = GasPipe;
    FileAnswer save{dir.filePath(QStringLiteral("gas.txt"))};
    QSignalSpy shown(w.get(), &MainWindow::setErr);
    run(*w, choice, save);
    const QString file = dir.filePath(QStringLiteral("gas_DT2.txt"));
    // Two emissions only, the access error and then the verdict.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(0).at(0).toString(), AccessError);
    QCOMPARE(w->statusBar()->currentMessage(), incomplete(file, AccessError));
    QVERIFY(QFileInfo::exists(file));
}

void TestArhivWorks::verdictIsTheLastWord_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("silentFrom"); // the link opening from which the device is silent
    // The link opening from which the archive and event requests go unanswered.
    QTest::addColumn<int>("unansweredFrom");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("verdict"); // %1 the report file
    QTest::addColumn<QStringList>("failed"); // the event sections not read
    QTest::addColumn<QString>("reason");     // theirs
    // QString::arg fills %1 with "%1" and %2 with the reason, leaving %1 for the file path that
    // the test substitutes.
    const QString incomplete =
        QStringLiteral("The report is incomplete: the archive read was interrupted (%2): %1")
            .arg(QStringLiteral("%1"), NoConnection);
    const QString eventsCut =
        QStringLiteral("The report is incomplete: the event read was interrupted (%2): %1");
    const QString errors = QStringLiteral("Errors for a given period");
    const QString outages = QStringLiteral("Power outages for a given period");
    const QString changes = QStringLiteral("Constant changes for a given period");
    const QStringList all{errors, outages, changes};
    QTest::newRow("silent device, extended, text")
        << "txt" << true << 1 << 0 << true << incomplete << all << NoConnection;
    QTest::newRow("silent device, extended, HTML")
        << "html" << true << 1 << 0 << true << incomplete << all << NoConnection;
    QTest::newRow("silent device, extended, PDF")
        << "pdf" << true << 1 << 0 << true << incomplete << all << NoConnection;
    QTest::newRow("silent device, not extended")
        << "txt" << false << 1 << 0 << true << incomplete << QStringList() << NoConnection;
    // The archive and the composition values are read (the first two link openings); the
    // device falls silent, or leaves its event archives unanswered, for the event sections.
    QTest::newRow("events fail after a complete read")
        << "txt" << true << 3 << 0 << true << eventsCut.arg(QStringLiteral("%1"), NoConnection)
        << all << NoConnection;
    for (const char *format : {"txt", "html", "pdf"})
        QTest::addRow("event requests unanswered, %s", format)
            << format << true << 0 << 3 << true << eventsCut.arg(QStringLiteral("%1"), AccessError)
            << all << AccessError;
    // Unanswered from opening 4, the errors section is read and the other two are not.
    QTest::newRow("event requests unanswered after the first section, PDF")
        << "pdf" << true << 0 << 4 << true << eventsCut.arg(QStringLiteral("%1"), AccessError)
        << QStringList{outages, changes} << AccessError;
    QTest::newRow("everything read, extended, PDF")
        << "pdf" << true << 0 << 0 << true << End << QStringList() << QString();
    // The missing folder makes the report unwritable, and the verdict carries the system's reason
    // for ENOENT.
    QTest::newRow("silent device, report cannot be written")
        << "txt" << true << 1 << 0 << false
        << QStringLiteral("The report could not be written (%2): %1")
               .arg(QStringLiteral("%1"), systemReason(ENOENT))
        << all << NoConnection;
}

// The event sections are read before the report is written; their own failures
// ("Timeout", for a moment) come and go, and the status line ends on the verdict of the
// report. The report names the sections whose events were not read, at their place and
// under its period.
void TestArhivWorks::verdictIsTheLastWord()
{
    QFETCH(QString, format);
    QFETCH(bool, extended);
    QFETCH(int, silentFrom);
    QFETCH(int, unansweredFrom);
    QFETCH(bool, writable);
    QFETCH(QString, verdict);
    QFETCH(QStringList, failed);
    QFETCH(QString, reason);
    // PDF rows need pdftotext to read the report back.
    if (format == QLatin1String("pdf") && !hasPdfText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    auto w = window();
    Vorna3Device *device = deviceOf(*w);
    device->timeout = 100;
    QVERIFY(seed(1, 1, GasPipe, at(2020, 3, 2), 5, 24 * Hour));
    int opened = 0;
    // Counts link openings and applies the row's faults once the count reaches the chosen opening.
    connect(device, &Vorna3Device::linkOpening, w.get(), [&] {
        ++opened;
        if (opened == silentFrom)
            QVERIFY(rig->faults({}, SimFault().silent()));
        if (opened == unansweredFrom)
            QVERIFY(archiveFaults({QJsonObject{{QStringLiteral("request"), 1},
                                               {QStringLiteral("silent"), true},
                                               {QStringLiteral("times"), 1000}}}));
    });
    Choice choice;
    choice.first = GasPipe;
    choice.extended = extended;
    const QString folder = writable ? dir.path() : dir.filePath(QStringLiteral("missing"));
    FileAnswer save{folder + QStringLiteral("/verdict.") + format};
    QSignalSpy shown(w.get(), &MainWindow::setErr);
    run(*w, choice, save);

    // E.g. the txt row expects the file verdict_DT2.txt in the chosen folder.
    const QString file = folder + QStringLiteral("/verdict_DT%1.").arg(GasPipe) + format;
    verdict.replace(QLatin1String("%1"), file);
    QCOMPARE(w->statusBar()->currentMessage(), verdict);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().at(0).toString(), verdict);
    QCOMPARE(shown.last().at(1).toInt(), 20000);
    if (!writable) {
        QVERIFY(!QFileInfo::exists(file));
        return;
    }

    QStringList lines = fileLines(file);
    // Every format is brought to lines: PDF through pdftotext, HTML split at its <br> breaks.
    if (format == QLatin1String("pdf"))
        lines = pdfTextLines(file);
    else if (format == QLatin1String("html"))
        lines = lines.join(QLatin1Char('\n')).split(QStringLiteral("<br>"));
    const bool html = format == QLatin1String("html");
    const QString failure = QStringLiteral("The events could not be read: ") + reason;
    const QString failureLine = html ? QStringLiteral("<b>%1</b>").arg(failure) : failure;
    for (const char *heading : {"Errors for a given period", "Power outages for a given period",
                                "Constant changes for a given period"}) {
        // Headings appear only in extended reports; two lines below each, the failure line appears
        // only for sections not read.
        const int at = lines.indexOf(QLatin1String(heading));
        QVERIFY2((at >= 0) == extended, heading);
        if (extended)
            QCOMPARE(lines.value(at + 2) == failureLine, failed.contains(QLatin1String(heading)));
    }
    // The failure text appears once per section not read.
    QCOMPARE(lines.filter(failure).size(), failed.size());

    // Under the period, as the PDF may have broken them: the archive read's interruption,
    // then the sections whose events were not read whole.
    QStringList notes;
    if (silentFrom == 1)
        notes << QStringLiteral("The archive read was interrupted. The report holds no records");
    if (!failed.isEmpty())
        notes << QStringLiteral("The event read was interrupted. Sections not read in full: ") +
                     failed.join(QLatin1String("; "));
    // The notes sit between the period line and the Medium line; they are joined, stripped of bold
    // tags and simplified, since the PDF may break them.
    const int period = lines.indexOf(QRegularExpression(QStringLiteral("During the period: .*")));
    const int medium = lines.indexOf(QRegularExpression(QStringLiteral("(<body>)?Medium: .*")));
    QVERIFY2(period >= 0 && medium > period, qPrintable(lines.join(QLatin1Char('\n'))));
    QString top = lines.mid(period + 1, medium - period - 1).join(QLatin1Char(' '));
    if (html)
        top.remove(QStringLiteral("<b>")).replace(QStringLiteral("</b>"), QStringLiteral(" "));
    QCOMPARE(top.simplified(), notes.join(QLatin1Char(' ')));
}

void TestArhivWorks::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestArhivWorks::textsFit()
{
    QFETCH(bool, russian);
    // The translation is loaded only for the Russian row.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    const int counts[3] = {PrimCount, PipeCount, SiteCount};
    dlgArhivWorks dialog(counts);
    if (russian)
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Работа с архивными данными прибора"));
    // Any text that does not fit its widget is listed, and the list must be empty.
    const QStringList cut = cutTexts(&dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // When VX_SCREENSHOTS names a folder, the dialog's image is saved there as arhivworks_en.png
    // or arhivworks_ru.png.
    const QString shot = qEnvironmentVariable("VX_SCREENSHOTS");
    if (!shot.isEmpty())
        dialog.grab().save(QStringLiteral("%1/arhivworks_%2.png")
                               .arg(shot, russian ? QStringLiteral("ru") : QStringLiteral("en")));
}

// Creates the application and runs every case; the .moc include below is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestArhivWorks)
#include "tst_arhivworks.moc"
