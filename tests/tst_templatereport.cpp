/*
 * Tests the template report from end to end: the report dialog's defaults and file questions, the
 * window's printByTemplate writing a report from a template, and the menu action that opens the
 * dialog and writes the report. Two simulated devices are started and seeded once in initTestCase.
 * The second one runs over UDP. Every test that attaches a device shares them. FileAnswer hooks
 * stand in for file questions where they are set, and ModalAnswer reacts to each modal window as
 * it opens, so dialogs are filled and closed without a person. Each report goes into a
 * QTemporaryDir and is compared byte for byte.
 */
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "reports/dlgarhivprt.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/modalanswer.h"
#include "support/textfit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace
{

template <class T> T *child(QWidget &parent, const char *name)
{
    // Searches all descendants by object name, since findChild is recursive by default.
    return parent.findChild<T *>(QLatin1String(name));
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An absent or unreadable file yields the marker text instead of an empty array, so a report
    // that was never written cannot match an expected empty report such as the empty-template
    // row's.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the whole array was written; an empty array counts as written, which the
    // empty-template row relies on.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The dialog's start of span for a day: the month's first day, the month before on a first.
QDate expectedStart(const QDate &today)
{
    const QDate first(today.year(), today.month(), 1);
    // For example, 2024-03-15 gives 2024-03-01, while 2024-03-01 gives 2024-02-01, so the start
    // always lies before today.
    return today.day() == 1 ? first.addMonths(-1) : first;
}

Vorna3Device *deviceOf(MainWindow &window)
{
    // Returns the first Vorna3Device among the window's descendants, the object the tests
    // configure and attach.
    return window.findChild<Vorna3Device *>();
}

// The time of every seeded record, taken in UTC so the seconds do not depend on the machine's time
// zone.
const qint64 T0 = QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch();

// An error and a power-on event at T0, a power-off a minute later.
bool seedEvents(Simulator &sim)
{
    // Sends one event archive's records to the simulator and returns the reply's ok flag.
    const auto events = [&sim](int archive, const QJsonArray &records) {
        return sim.command({{QStringLiteral("cmd"), QStringLiteral("event_set")},
                            {QStringLiteral("archive"), archive},
                            {QStringLiteral("records"), records}})
            .value(QStringLiteral("ok"))
            .toBool();
    };
    const auto event = [](qint64 time, double word) {
        // A record is its time, six words and a pair of values; only the first word differs
        // between the records here.
        return QJsonArray{double(time), QJsonArray{word, 20, 1, 2, 0, 0}, QJsonArray{0, 0}};
    };
    // Archive 3 gets the single error record that unreadTablesAreNamed rebuilds with
    // formatDeviceMessage; archive 0 gets the two records its W table prints.
    return events(3, {QJsonValue(event(T0, 0x8001))}) &&
           events(0, {event(T0, 0x8000), event(T0 + 60, 0)});
}

bool archiveFaults(Simulator &sim, const QJsonArray &faults)
{
    // Sends a list of request faults; an empty list, sent after each faulty read, lets requests be
    // answered again.
    return sim.command({{QStringLiteral("cmd"), QStringLiteral("archive_faults")},
                        {QStringLiteral("faults"), faults}})
        .value(QStringLiteral("ok"))
        .toBool();
}

} // namespace

// Qt Test runs the private slots in declaration order, and each _data slot supplies rows to the
// slot of the same name.
class TestTemplateReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogDefaults();
    void dailyAndMonthlyStartAtMidnight();
    void fileChoices();
    void textsFit_data();
    void textsFit();
    void driverWritesLines_data();
    void driverWritesLines();
    void unreadableTemplateWritesNothing();
    void actionWritesIntoProgramDirectory_data();
    void actionWritesIntoProgramDirectory();
    void actionCancelledWritesNothing();
    void okAsksBeforeReplacing_data();
    void okAsksBeforeReplacing();
    void chosenFileTakesTheFilterSuffix_data();
    void chosenFileTakesTheFilterSuffix();
    void unreadTablesAreNamed_data();
    void unreadTablesAreNamed();

private:
    // Shared by all tests; started once and given zone 0 and the records of seedEvents.
    std::unique_ptr<DeviceRig> rig;
    // The same device over UDP, used only by the UDP rows of unreadTablesAreNamed.
    std::unique_ptr<DeviceRig> udpRig;
};

void TestTemplateReport::initTestCase()
{
    rig = std::make_unique<DeviceRig>(3);
    // A failure here stops every test, and the rig's error text is printed.
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
    udpRig = std::make_unique<DeviceRig>(3, DeviceRig::Udp);
    QVERIFY2(udpRig->start(), qPrintable(udpRig->errorString()));
    // Both rigs get the same zone and records, so TCP and UDP rows expect the same report.
    for (DeviceRig *r : {rig.get(), udpRig.get()})
        QVERIFY(r->set({{QStringLiteral("zone"), 0}}) && seedEvents(r->simulator()));
}

void TestTemplateReport::dialogDefaults()
{
    const QDate today = QDate::currentDate();
    // The first argument becomes appDir; the report name is built from the second.
    dlgArhivPrt dialog(QStringLiteral("/opt/vx"), QStringLiteral("/data/plant.vn3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create a template report "));
    QCOMPARE(dialog.templateFile, QStringLiteral("template.prt"));
    QCOMPARE(dialog.appDir, QStringLiteral("/opt/vx"));
    QCOMPARE(dialog.typearhiv, 0);
    const QDate start = expectedStart(today);
    // The number mixes the start's year and month with today's day. On 2024-03-15 it is 24*10000 +
    // 3*100 + 15 = 240315. On 2024-03-01 the start is 2024-02-01, giving 240201.
    const QString number = QString::number((start.year() - 2000) * 10000 + start.month() * 100 +
                                           today.day());
    // Device file name, underscore, number and .txt, e.g. /data/plant.vn3_240315.txt.
    QCOMPARE(dialog.reportFile, QStringLiteral("/data/plant.vn3_") + number + ".txt");
    QCOMPARE(child<QLineEdit>(dialog, "leFile")->text(), dialog.reportFile);
    QVERIFY(child<QLineEdit>(dialog, "leTemplate")->text().isEmpty());
    auto *kind = child<QComboBox>(dialog, "cbxTypearhiv");
    QCOMPARE(kind->count(), 3);
    QCOMPARE(kind->currentIndex(), 0);
    QCOMPARE(kind->itemText(0), QStringLiteral("Hourly archive"));
    QCOMPARE(kind->itemText(1), QStringLiteral("Daily archive"));
    QCOMPARE(kind->itemText(2), QStringLiteral("Monthly archive"));
    // On the hourly kind the span runs from the computed start to today, both at midnight.
    QCOMPARE(dialog.startDateTime(), QDateTime(start, QTime(0, 0)));
    QCOMPARE(dialog.stopDateTime(), QDateTime(today, QTime(0, 0)));
    QVERIFY(!child<QTimeEdit>(dialog, "teStartTime")->isHidden());
    QVERIFY(!child<QTimeEdit>(dialog, "teStopTime")->isHidden());
    QVERIFY(!child<QTimeEdit>(dialog, "teStartTime")->calendarPopup());

    // With no device file name the report name is only the underscore, the number and the suffix.
    dlgArhivPrt bare(QStringLiteral("/opt/vx"), QString());
    QCOMPARE(bare.reportFile, QLatin1Char('_') + number + ".txt");
}

void TestTemplateReport::dailyAndMonthlyStartAtMidnight()
{
    dlgArhivPrt dialog{QString(), QString()};
    auto *kind = child<QComboBox>(dialog, "cbxTypearhiv");
    auto *startTime = child<QTimeEdit>(dialog, "teStartTime");
    auto *stopTime = child<QTimeEdit>(dialog, "teStopTime");
    // Non-midnight times are set first, so the daily and monthly kinds are seen to override them.
    startTime->setTime(QTime(5, 15));
    stopTime->setTime(QTime(22, 45));
    QCOMPARE(dialog.startDateTime().time(), QTime(5, 15));
    // Kinds 1 and 2 hide both time edits and force midnight whatever the edits hold.
    for (int type : {1, 2}) {
        kind->setCurrentIndex(type);
        QCOMPARE(dialog.typearhiv, type);
        QVERIFY(startTime->isHidden());
        QVERIFY(stopTime->isHidden());
        QCOMPARE(dialog.startDateTime().time(), QTime(0, 0));
        QCOMPARE(dialog.stopDateTime().time(), QTime(0, 0));
    }
    // Back on kind 0 the edits reappear with the times set earlier, so switching kinds never lost
    // them.
    kind->setCurrentIndex(0);
    QVERIFY(!startTime->isHidden());
    QCOMPARE(dialog.startDateTime().time(), QTime(5, 15));
    QCOMPARE(dialog.stopDateTime().time(), QTime(22, 45));
}

void TestTemplateReport::fileChoices()
{
    dlgArhivPrt dialog(QString(), QStringLiteral("plant.vn3"));
    FileAnswer open{QStringLiteral("/templates/monthly.prt")};
    FileAnswer save{QStringLiteral("/reports/out.csv")};
    // The hooks replace the real file dialogs; each FileAnswer records its call count, parent,
    // caption, dir and filter and returns its answer.
    dialog.askOpenFileName = open.question();
    dialog.askSaveFileName = save.question();
    const QString defaultReport = dialog.reportFile;

    // A press alone, with no release, must already open the template question.
    QTest::mousePress(child<QPushButton>(dialog, "pbPrtOpen"), Qt::LeftButton);
    QCOMPARE(open.calls, 1);
    QCOMPARE(open.parent, &dialog);
    QCOMPARE(open.caption, QStringLiteral("Apply Template"));
    // The open question starts from the default templateFile value.
    QCOMPARE(open.dir, QStringLiteral("template.prt"));
    QCOMPARE(open.filter, QStringLiteral("Template files (*.prt)"));
    QCOMPARE(dialog.templateFile, QStringLiteral("/templates/monthly.prt"));
    auto *templateEdit = child<QLineEdit>(dialog, "leTemplate");
    // The edit shows only the file name while templateFile keeps the full chosen path.
    QCOMPARE(templateEdit->text(), QStringLiteral("monthly.prt"));
    // A hand edit replaces the chosen path, directory and all.
    QTest::keyClick(templateEdit, Qt::Key_Backspace);
    QCOMPARE(dialog.templateFile, QStringLiteral("monthly.pr"));

    QTest::mouseClick(child<QPushButton>(dialog, "pbFileOpen"), Qt::LeftButton);
    QCOMPARE(save.calls, 1);
    QCOMPARE(save.parent, &dialog);
    QCOMPARE(save.caption, QStringLiteral("Output to file"));
    // The save question starts from the report name the dialog offered.
    QCOMPARE(save.dir, defaultReport);
    QCOMPARE(save.filter, QStringLiteral("Report file (*.txt);;Report file (*.csv)"));
    // Unlike the template, the report edit shows the whole chosen path.
    QCOMPARE(dialog.reportFile, QStringLiteral("/reports/out.csv"));
    auto *fileEdit = child<QLineEdit>(dialog, "leFile");
    QCOMPARE(fileEdit->text(), QStringLiteral("/reports/out.csv"));
    QTest::keyClicks(fileEdit, QStringLiteral("x"));
    // Typing in the report edit updates reportFile at once.
    QCOMPARE(dialog.reportFile, QStringLiteral("/reports/out.csvx"));

    // Cancelled choices empty the paths.
    open.answer.clear();
    save.answer.clear();
    QTest::mousePress(child<QPushButton>(dialog, "pbPrtOpen"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "pbFileOpen"), Qt::LeftButton);
    // Both paths and both edits end empty; no earlier choice survives a cancelled question.
    QVERIFY(dialog.templateFile.isEmpty());
    QVERIFY(templateEdit->text().isEmpty());
    QVERIFY(dialog.reportFile.isEmpty());
    QVERIFY(fileEdit->text().isEmpty());
}

void TestTemplateReport::textsFit_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void TestTemplateReport::textsFit()
{
    QFETCH(bool, russian);
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        // Without a loaded translation the Russian row would only test the English texts again.
        QVERIFY(translation->isLoaded());
    }
    // A long device file name also makes the offered report name long.
    dlgArhivPrt dialog(QString(), QStringLiteral("V3_2305v1234"));
    // cutTexts lists texts that do not fit their widgets; the list is printed when the check
    // fails.
    const QStringList cut = cutTexts(&dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    if (russian)
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Создать отчёт по шаблону "));
    // Setting VX_SCREENSHOT_DIR saves one picture of the dialog per language; without it nothing
    // is written.
    const QString shot = qEnvironmentVariable("VX_SCREENSHOT_DIR");
    if (!shot.isEmpty())
        dialog.grab().save(shot + (russian ? "/dlgarhivprt_ru.png" : "/dlgarhivprt_en.png"));
}

void TestTemplateReport::driverWritesLines_data()
{
    QTest::addColumn<QByteArray>("templateText");
    QTest::addColumn<QByteArray>("report");

    QTest::newRow("empty template") << QByteArray() << QByteArray();
    // Command and comment lines write no line at all, so the report stays empty.
    QTest::newRow("only commands") << QByteArray("$@B01 010\n$@F--\n$#* note\n") << QByteArray();
    QTest::newRow("empty lines stay") << QByteArray("a\n\nb\n") << QByteArray("a\n\nb\n");
    // The last line gets a line feed even when the template ends without one.
    QTest::newRow("no line feed at the end") << QByteArray("a\nb") << QByteArray("a\nb\n");
    // A CRLF template becomes an LF report, and the empty line between stays.
    QTest::newRow("carriage returns are dropped")
        << QByteArray("a\r\n\r\nb\r\n") << QByteArray("a\n\nb\n");
    // F sets the rule, S00 the pending row x, and E writes the row, the rule and an empty line.
    QTest::newRow("E leaves an empty line")
        << QByteArray("$@F==\n$@S00x\n$@E\nend\n") << QByteArray("x\n==\n\nend\n");
    // T1DIAPL takes the diameter set on the configuration in the test.
    QTest::newRow("placeholder from the configuration")
        << QByteArray("D=$#T1DIAPL mm\n") << QByteArray("D=100.5 mm\n");
}

void TestTemplateReport::driverWritesLines()
{
    QFETCH(QByteArray, templateText);
    QFETCH(QByteArray, report);
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("t.prt"));
    const QString reportPath = dir.filePath(QStringLiteral("r.txt"));
    QVERIFY(writeFile(templatePath, templateText));
    // The report file holds other text beforehand, so a match proves it is rewritten rather than
    // appended to, and the empty rows prove it is emptied.
    QVERIFY(writeFile(reportPath, "old contents"));
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    ConfigBuilder::typicalConfig(*device);
    device->pipeCh[0].dia__D20 = 100.5f;
    // No device is attached, and none of these rows has a table or a device total.
    window.printByTemplate(0, QDateTime::currentDateTime().addDays(-1),
                           QDateTime::currentDateTime(), templatePath, reportPath, false);
    QCOMPARE(contents(reportPath), report);
}

void TestTemplateReport::unreadableTemplateWritesNothing()
{
    QTemporaryDir dir;
    const QString reportPath = dir.filePath(QStringLiteral("r.txt"));
    MainWindow window;
    // A template path that does not exist.
    window.printByTemplate(0, QDateTime(), QDateTime(), dir.filePath(QStringLiteral("none.prt")),
                           reportPath, false);
    // The report file must not even be created, not just left empty.
    QVERIFY(!QFile::exists(reportPath));
}

void TestTemplateReport::actionWritesIntoProgramDirectory_data()
{
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QByteArray>("report");

    // A .csv report writes decimal commas.
    QTest::newRow("csv") << "out.csv" << QByteArray("100,5 | 1000,5 \n");
    // The suffix check is case sensitive: .CSV writes points like a text report.
    QTest::newRow("CSV in capitals is text") << "out.CSV" << QByteArray("100.5 | 1000.5 \n");
    QTest::newRow("txt") << "out.txt" << QByteArray("100.5 | 1000.5 \n");
}

// The whole road: the action's dialog, accepted with a template and a bare report name,
// writes the report of the connected device into the program directory.
void TestTemplateReport::actionWritesIntoProgramDirectory()
{
    QFETCH(QString, reportName);
    QFETCH(QByteArray, report);
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("t.prt"));
    // T1DIAPL comes from the configuration and T1QQ from the device's pipeline totals.
    QVERIFY(writeFile(templatePath, "$#T1DIAPL | $#T1QQ\n"));
    QJsonArray totals;
    totals.append(QJsonArray{1000.5, 0});
    // The first pipeline's totals on the simulator become 1000.5 and 0; the setting stays on the
    // shared rig for later tests.
    QVERIFY(rig->set({{QStringLiteral("pipe_totals"), totals}}));

    MainWindow window;
    // The bare report name typed below is expected to land in this directory.
    window.appDir = dir.path();
    window.fileName = QStringLiteral("V3_2305v1234");
    Vorna3Device *device = deviceOf(window);
    ConfigBuilder::typicalConfig(*device);
    device->pipeCh[0].dia__D20 = 100.5f;
    // T1QQ needs the device itself, so the rig is attached before the action runs.
    rig->attach(*device);
    bool seen = false;
    // Called for each modal window that opens; only the report dialog is acted on.
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<dlgArhivPrt *>(modal);
        if (!dialog)
            return;
        seen = true;
        // The offered name starts with the window's fileName and an underscore, with no directory.
        QVERIFY(dialog->reportFile.startsWith(QStringLiteral("V3_2305v1234_")));
        QTest::keyClicks(child<QLineEdit>(*dialog, "leTemplate"), templatePath);
        auto *file = child<QLineEdit>(*dialog, "leFile");
        // Selecting everything first makes the typed name replace the offered one.
        file->selectAll();
        QTest::keyClicks(file, reportName);
        child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QAction *>(QStringLiteral("actionArhivPrt"))->trigger();
    // Without this check the test would also pass if the action opened no dialog.
    QVERIFY(seen);
    QCOMPARE(contents(dir.filePath(reportName)), report);
}

void TestTemplateReport::actionCancelledWritesNothing()
{
    QTemporaryDir dir;
    MainWindow window;
    window.appDir = dir.path();
    ModalAnswer answer([](QWidget *modal) {
        if (auto *dialog = qobject_cast<dlgArhivPrt *>(modal))
            dialog->reject();
    });
    window.findChild<QAction *>(QStringLiteral("actionArhivPrt"))->trigger();
    // Proves a modal window appeared, so the empty directory is due to the cancel.
    QVERIFY(answer.answered() > 0);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestTemplateReport::okAsksBeforeReplacing_data()
{
    QTest::addColumn<QString>("typed"); // none: the name the dialog offers
    QTest::addColumn<bool>("button");   // chosen with the file button, in its save dialog
    QTest::addColumn<bool>("there");    // the file is there before
    QTest::addColumn<bool>("yes");      // the answer to the question
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("written");
    // With the file already there, one box is expected; No keeps the user's file and Yes replaces
    // it.
    QTest::newRow("offered name, No") << "" << false << true << false << 1 << false;
    QTest::newRow("offered name, Yes") << "" << false << true << true << 1 << true;
    QTest::newRow("typed name, No") << "mine.txt" << false << true << false << 1 << false;
    QTest::newRow("typed name, Yes") << "mine.txt" << false << true << true << 1 << true;
    // A name with no file behind it is written without a question.
    QTest::newRow("typed name of no file: not asked")
        << "new.txt" << false << false << true << 0 << true;
    // A name picked in the save dialog over an existing file still gets exactly one box in the
    // program's wording.
    QTest::newRow("chosen with the button and agreed to: asked once")
        << "chosen.txt" << true << true << true << 1 << true;
}

// A report replaces its file whole, lines the user added to it and all: OK asks first, in
// the program's own box naming the file. No writes nothing and leaves the dialog open
// with its name; the save dialog's own question is not asked again.
void TestTemplateReport::okAsksBeforeReplacing()
{
    QFETCH(QString, typed);
    QFETCH(bool, button);
    QFETCH(bool, there);
    QFETCH(bool, yes);
    QFETCH(int, asked);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("t.prt"));
    QVERIFY(writeFile(templatePath, "the report\n"));
    // The earlier content of the file, standing for a report the user has added to.
    const QByteArray users("the first report\na line of the user's\n");

    MainWindow window;
    window.appDir = dir.path();
    window.fileName = QStringLiteral("V3_2305v1234");
    QString report;  // the file the report goes to
    QString offered; // the report file the dialog held when OK was pressed
    QString back;    // the name it holds when it comes back after No
    // Every message box seen, recorded before it is answered.
    QVector<SeenMessageBox> boxes;
    int visits = 0;
    int saves = 0;
    // Called on each modal window; message boxes, the save dialog and the report dialog are told
    // apart by type.
    ModalAnswer user([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << seenOf(*box);
            // Every box gets the row's answer.
            answerBox(*box, yes ? QMessageBox::Yes : QMessageBox::No);
            return;
        }
        if (auto *save = qobject_cast<QFileDialog *>(modal)) {
            // Only the first save dialog is answered; any later one is left alone.
            if (saves++ == 0) {
                // Types the report's full path into the dialog's name field and accepts once the
                // dialog's own loop runs.
                save->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(report);
                QMetaObject::invokeMethod(save, "accept", Qt::QueuedConnection);
            }
            return;
        }
        auto *dialog = qobject_cast<dlgArhivPrt *>(modal);
        if (!dialog)
            return;
        auto *file = child<QLineEdit>(*dialog, "leFile");
        // After No the report dialog is shown again, so the first visit sets up the row and later
        // ones only record what came back.
        if (++visits == 1) {
            // The report path is the typed name or the offered one inside the temporary program
            // directory, e.g. dir/mine.txt.
            report = dir.filePath(typed.isEmpty() ? dialog->reportFile : typed);
            if (there)
                QVERIFY(writeFile(report, users));
            QTest::keyClicks(child<QLineEdit>(*dialog, "leTemplate"), templatePath);
            // In the button row the name comes from the save dialog instead of being typed.
            if (!button && !typed.isEmpty()) {
                file->selectAll();
                QTest::keyClicks(file, typed);
            }
            // The file button, where the row has it, then OK, from the dialog's own loop,
            // where the windows they open are answered in turn.
            QMetaObject::invokeMethod(
                dialog,
                [&offered, button, dialog, file] {
                    if (button)
                        child<QPushButton>(*dialog, "pbFileOpen")->click();
                    // Read after the file button, so in that row it holds the chosen path.
                    offered = file->text();
                    child<QDialogButtonBox>(*dialog, "buttonBox")
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                },
                Qt::QueuedConnection);
        } else if (!yes && back.isEmpty()) {
            // After No the dialog is back. Its name is recorded once, or "(closed)" if it is
            // hidden, and reject ends the action so that trigger returns.
            QMetaObject::invokeMethod(
                dialog,
                [&back, dialog, file] {
                    back = dialog->isVisible() ? file->text() : QStringLiteral("(closed)");
                    dialog->reject();
                },
                Qt::QueuedConnection);
        }
    });
    // Returns only after the report dialog is finally accepted or rejected, so the checks below
    // see the final state.
    window.findChild<QAction *>(QStringLiteral("actionArhivPrt"))->trigger();

    // Expected: the full chosen path with the button, the bare offered name when nothing was
    // typed, else the typed name.
    QCOMPARE(offered, button ? report : typed.isEmpty() ? QFileInfo(report).fileName() : typed);
    QCOMPARE(boxes.size(), asked);
    for (const SeenMessageBox &box : boxes) {
        QCOMPARE(box.title, QStringLiteral("Output to file"));
        // The box names only the file, not its directory.
        QCOMPARE(box.text, QFileInfo(report).fileName() + QStringLiteral(" already exists."));
        QCOMPARE(box.informativeText, QStringLiteral("Do you want to replace it?"));
        QVERIFY(box.hasParent);
    }
    // After No the dialog came back holding the same name it had when OK was pressed.
    QCOMPARE(back, yes ? QString() : offered);
    QCOMPARE(contents(report), written ? QByteArray("the report\n") : users);
    // Only the template and the report: neither answer leaves another file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// The report file chosen through the dialog's save question: a name without a suffix gets
// the picked filter's, and the suffix written decides between text and CSV.
void TestTemplateReport::chosenFileTakesTheFilterSuffix_data()
{
    const QString text = QStringLiteral("Report file (*.txt)");
    const QString csv = QStringLiteral("Report file (*.csv)");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("report");
    // A bare name takes the chosen filter's suffix.
    QTest::newRow("bare name, text")
        << "out" << text << "out.txt" << QByteArray("100.5 | 1000.5 \n");
    QTest::newRow("bare name, CSV") << "out" << csv << "out.csv" << QByteArray("100,5 | 1000,5 \n");
    // A typed suffix is kept even when the chosen filter differs.
    QTest::newRow("typed txt kept under CSV")
        << "out.txt" << csv << "out.txt" << QByteArray("100.5 | 1000.5 \n");
    // As in the action rows, a .CSV file writes points, not commas.
    QTest::newRow("typed CSV in capitals kept: text")
        << "out.CSV" << csv << "out.CSV" << QByteArray("100.5 | 1000.5 \n");
}

void TestTemplateReport::chosenFileTakesTheFilterSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, report);
    QTemporaryDir dir;
    // A directory apart from the program directory, so the only file in it must be the report.
    QTemporaryDir reports;
    const QString templatePath = dir.filePath(QStringLiteral("t.prt"));
    QVERIFY(writeFile(templatePath, "$#T1DIAPL | $#T1QQ\n"));
    QJsonArray totals;
    totals.append(QJsonArray{1000.5, 0});
    QVERIFY(rig->set({{QStringLiteral("pipe_totals"), totals}}));

    MainWindow window;
    window.appDir = dir.path();
    Vorna3Device *device = deviceOf(window);
    ConfigBuilder::typicalConfig(*device);
    device->pipeCh[0].dia__D20 = 100.5f;
    rig->attach(*device);
    // The save hook answers with a path in that directory and with the row's filter.
    FileAnswer save{reports.filePath(typed), filter};
    // Set on the window, since the dialog exists only once the action runs.
    window.askSaveFileName = save.question();
    QString shown;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<dlgArhivPrt *>(modal);
        if (!dialog)
            return;
        QTest::keyClicks(child<QLineEdit>(*dialog, "leTemplate"), templatePath);
        QTest::mouseClick(child<QPushButton>(*dialog, "pbFileOpen"), Qt::LeftButton);
        // Read before OK: the edit must already show the suffixed path.
        shown = child<QLineEdit>(*dialog, "leFile")->text();
        child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QAction *>(QStringLiteral("actionArhivPrt"))->trigger();
    QCOMPARE(save.calls, 1);
    QVERIFY(save.offered());
    QCOMPARE(shown, reports.filePath(written));
    // Exactly one file, under the suffixed name; nothing is written under the bare name.
    QCOMPARE(QDir(reports.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(contents(reports.filePath(written)), report);
}

void TestTemplateReport::unreadTablesAreNamed_data()
{
    QTest::addColumn<bool>("udp");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<bool>("silent"); // the archive and event requests go unanswered
    QTest::addColumn<QByteArray>("templateText");
    QTest::addColumn<QString>("report");  // %1 the error message
    QTest::addColumn<QString>("verdict"); // the status line at the end, %1 the report file

    // An Errors heading with an R table, then a Power heading with a W table whose two columns end
    // at positions 17 and 29.
    const QByteArray events = "Errors:\n$@F-----\n$@R\nPower:\n$@B02 017 029\n$@F-\n"
                              "$@A01DTIME\n$@A02OP\n$@W\n";
    // With every request unanswered, each table becomes one line naming the read's error.
    const QString unread =
        QStringLiteral("Errors:\nThe records of this table could not be read: Error when "
                       "accessing the device archive\nPower:\nThe records of this table "
                       "could not be read: Error when accessing the device archive\n");
    // The first failing read is the event read, so the verdict names it.
    const QString eventsCut = QStringLiteral("The report is incomplete: the event read was "
                                             "interrupted (Error when accessing the device "
                                             "archive): %1");
    QTest::newRow("silent event requests, TCP")
        << false << false << true << events << unread << eventsCut;
    QTest::newRow("silent event requests, UDP")
        << true << false << true << events << unread << eventsCut;
    QTest::newRow("silent event requests, Russian, UDP")
        << true << true << true << events
        << QStringLiteral("Errors:\nЗаписи этой таблицы не удалось прочитать: Ошибка при "
                          "обращении к архиву прибора\nPower:\nЗаписи этой таблицы не "
                          "удалось прочитать: Ошибка при обращении к архиву прибора\n")
        << QStringLiteral("Отчёт неполный: чтение событий прервано (Ошибка при обращении "
                          "к архиву прибора): %1");
    // A T table on pipeline 1 reads the archive rather than the events.
    const QByteArray pipe = "$@B02 017 029\n$@A01DTIME\n$@A02Q\n$@T1\n";
    const QString pipeUnread = QStringLiteral(
        "The records of this table could not be read: Error when accessing the device archive\n");
    const QString archiveCut = QStringLiteral("The report is incomplete: the archive read was "
                                              "interrupted (Error when accessing the device "
                                              "archive): %1");
    QTest::newRow("silent archive requests, TCP")
        << false << false << true << pipe << pipeUnread << archiveCut;
    QTest::newRow("silent archive requests, Russian, TCP")
        << false << true << true << pipe
        << QStringLiteral("Записи этой таблицы не удалось прочитать: Ошибка при обращении к "
                          "архиву прибора\n")
        << QStringLiteral("Отчёт неполный: чтение архива прервано (Ошибка при обращении к "
                          "архиву прибора): %1");
    // The untitled header row has bars at 0, 17 and 29, hence 16 and then 11 spaces between them;
    // %1 is the seeded error message.
    const QString whole = QStringLiteral("Errors:\n-----\n%1\nPower:\n-\n|") +
                          QString(16, QLatin1Char(' ')) + QLatin1Char('|') +
                          QString(11, QLatin1Char(' ')) +
                          QStringLiteral("|\n-\n| 01-03-24 08:00 | Power On  |\n"
                                         "| 01-03-24 08:01 | Power Off |\n");
    // The status line keeps the last read's status, as before.
    const QString end = QStringLiteral("Reached the end of the archive");
    QTest::newRow("everything read, TCP") << false << false << false << events << whole << end;
    QTest::newRow("everything read, UDP") << true << false << false << events << whole << end;
}

// A template whose tables could not be read does not look like the report of a device
// without events: each unread table is a line that says so, and the status line ends on
// the report named as incomplete, with the read's status, in the program's language.
void TestTemplateReport::unreadTablesAreNamed()
{
    QFETCH(bool, udp);
    QFETCH(bool, russian);
    QFETCH(bool, silent);
    QFETCH(QByteArray, templateText);
    QFETCH(QString, report);
    QFETCH(QString, verdict);
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    // The UDP rows use the second rig, which was seeded the same way.
    DeviceRig &device = udp ? *udpRig : *rig;
    // Silent rows silence archive and event requests from the first one on; other rows clear any
    // fault left over.
    QVERIFY(archiveFaults(device.simulator(),
                          silent ? QJsonArray{QJsonObject{{QStringLiteral("request"), 1},
                                                          {QStringLiteral("silent"), true},
                                                          {QStringLiteral("times"), 1000}}}
                                 : QJsonArray()));
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("t.prt"));
    const QString reportPath = dir.filePath(QStringLiteral("r.txt"));
    QVERIFY(writeFile(templatePath, templateText));
    MainWindow window;
    Vorna3Device *d = deviceOf(window);
    ConfigBuilder::typicalConfig(*d);
    device.attach(*d);
    // Lowered so that each unanswered request gives up quickly.
    d->timeout = 100;
    d->repeat = 1;
    // Records every setErr emission; the last one is the status the report ends on.
    QSignalSpy shown(&window, &MainWindow::setErr);
    window.printByTemplate(0, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                           QDateTime(QDate(2024, 3, 15), QTime(0, 0)), templatePath, reportPath,
                           false);
    // Cleared before the checks, since a failing QCOMPARE returns at once and would leave later
    // rows with silent requests.
    QVERIFY(archiveFaults(device.simulator(), {}));

    QString message;
    // Builds the expected text of the seeded error record from the same words seedEvents stored.
    Vorna3Device::formatDeviceMessage(message, quint32(T0), 0x8001, 20, 1, 2, 0, 0, 0, true,
                                      false);
    // The report bytes are decoded with fromLocal8Bit before %1 is replaced by the formatted
    // message.
    QCOMPARE(QString::fromLocal8Bit(contents(reportPath)),
             report.replace(QLatin1String("%1"), message));
    verdict.replace(QLatin1String("%1"), reportPath);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().at(0).toString(), verdict);
    // The final status is emitted with 20000 as its second argument.
    QCOMPARE(shown.last().at(1).toInt(), 20000);
    // The status bar must show the same verdict as the last signal.
    QCOMPARE(window.statusBar()->currentMessage(), verdict);
}

QTEST_MAIN(TestTemplateReport)
#include "tst_templatereport.moc"
