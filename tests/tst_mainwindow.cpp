/*
 * Tests MainWindow: the actions, toolbar and frame the form builds, the status bar and progress
 * bar, the model picture and model cycle, the last-connection file, opening from the command line,
 * and the New, Open and Save flows with their questions and failures. Each test builds its own
 * MainWindow and reaches its parts by object name, through deviceOf and actionOf. Dialogs are
 * answered without a user: file dialogs through the window's askOpenFileName and askSaveFileName
 * hooks, set from a FileAnswer's question(), and message boxes by a MessageBoxAnswer or
 * ModalAnswer that must exist before the action that opens them is triggered. The last tests check
 * the image resources, the window icon and the Russian catalogue.
 */
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "save/systemreason.h"
#include "support/fileanswer.h"
#include "support/fullconfig.h"
#include "support/modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <cerrno>

namespace
{

// Finds the device widget by its object name anywhere under the window; it returns null if the
// form has no such child, and callers use the result without a check.
Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

// The object names looked up here are the ones listed in formActionTable; a wrong name gives null.
QAction *actionOf(MainWindow &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

// Brings both images to one pixel format, so an icon's rendered pixmap and the file it came from
// compare by their pixels even when they load in different formats.
QImage rgba(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Writes a configuration file of a Vorna 4 with a 7-inch screen and two primary channels.
void writeConfiguration(const QString &path)
{
    // A fresh device with model code 65 and two named primary channels; commandLine expects
    // exactly model 65 and CntPrimCh 2 after it loads such a file. A failing QVERIFY here returns
    // only from this helper, so the calling test records the failure but goes on.
    Vorna3Device source;
    source.model = 65;
    source.CntPrimCh = 2;
    source.primCh[0].name = QStringLiteral("T1");
    source.primCh[1].name = QStringLiteral("P1");
    QVERIFY(source.saveConfigIni(path));
}

// Writes the bytes exactly as given, for malformed or foreign files that saveConfigIni would never
// produce. As in writeConfiguration, a failed QVERIFY leaves only this helper.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Answers the message box that the next action opens, and keeps what it showed.
class MessageBoxAnswer : public QObject
{
public:
    // A button to click, or Qt::Key_Escape pressed on the box when button is NoButton.
    explicit MessageBoxAnswer(QMessageBox::StandardButton button) : button(button)
    {
        // Polls instead of waiting for a signal: the triggered action runs the box's modal loop,
        // and the timer ticks inside that loop, so the box is answered while the test is still
        // inside trigger().
        connect(&poll, &QTimer::timeout, this, &MessageBoxAnswer::answer);
        // The object has to be built before the action is triggered, or the box opens before
        // polling starts.
        poll.start(10);
    }

    // Stays false when no modal QMessageBox came up; tests read false as "no question was asked".
    bool seen = false;
    // This field and the ones below hold what the first box found showed, since polling stops at
    // it.
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // True when the box was opened with a parent widget; the discard question is parentless while
    // the about box and the replace box have one.
    bool hasParent = false;

private:
    // Runs on every tick; while the active modal widget is missing or is not a QMessageBox it
    // returns and the polling goes on.
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first, so only the first box found is recorded and answered.
        poll.stop();
        seen = true;
        title = box->windowTitle();
        text = box->text();
        informativeText = box->informativeText();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        hasParent = box->parentWidget() != nullptr;
        // NoButton presses Escape, leaving the answer to the box's own escape button;
        // discardQuestion expects that to keep the changes just as Cancel does.
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(button)->click();
    }

    // The answer chosen at construction.
    QMessageBox::StandardButton button;
    // A member, so it is stopped and destroyed with the answerer at the end of the test.
    QTimer poll;
};

// One row per form action: its object name, text, tooltip, the base name of its icon under
// :/images, and whether it starts enabled.
struct FormAction {
    const char *name, *text, *toolTip, *icon;
    bool enabled; // at start, for a Vorna 3
};

// The actions in the order of the form.
const FormAction formActionTable[] = {
    {"actionTbtOpenFile", "tbtOpenFile", "Upload configuration from file", "open", true},
    {"actionTbtSaveFile", "tbtSaveFile", "Save the current configuration to a file", "save", true},
    {"actionTbtDeviceRead", "tbtDeviceRead", "Download configuration from device", "DeviceRead",
     true},
    {"actionTbtDeveceWrite", "tbtDeveceWrite", "Write configuration to device", "DeviceWrite",
     true},
    {"actionTbtNew", "tbtNew", "Create a new configuration", "new", true},
    {"actionTbtSite", "tbtSite", "Add heat unit", "site", true},
    {"actionTbtPipe", "tbtPipe", "Add pipeline", "pipe", true},
    {"actionTbtSensor", "tbtSensor", "Add sensor", "sensor", true},
    {"actionTbtControl", "tbtControl", "Add a control channel", "Control", true},
    {"actionTbtRS232", "tbtRS232", "Configure the COM port device", "rs232", true},
    {"actionTbtEthernet", "tbtEthernet", "Configure port Ethernet device", "Ethernet", true},
    {"actionTbtSystem", "tbtSystem", "System device settings", "gconfeditor", true},
    {"actionTbtQuit", "tbtQuit", "Exit", "quit", true},
    {"actionTbtConnectSetting", "tbtConnectSetting",
     "Setting up a communication channel with the device", "settings", true},
    {"actionTbtFormul", "tbtFormul", "Add node individual (formula)", "formul", true},
    {"actionTbtInfo", "?", "Abaut the program", "qustion", true},
    {"actionArhivWorks", "ArhivWorks", "Work with device archives", "archive", false},
    {"actiontbtOperativData", "tbtOperativData", "Working with operational data", "Constant",
     false},
    {"actionTbtUserArea", "tbtUserArea", "Editing a user's device area settings", "editing", true},
    {"actionSinchroTime", "SinchroTime", "Synchronize device time with computer time", "timemdpi",
     true},
    {"actionTestConfig", "TestConfig", "Validation of the configuration", "testconf", true},
    {"actionWriteConstant", "WriteConstant", "Record of primary channels of constant type",
     "Constant editing", false},
    {"actionArhivError", "ArhivError", "Work with instrument diagnostic messages", "error", false},
    {"actionArhivPrt", "ArhivPrt", "Create a template report", "arhivprt", false},
    {"actionModel", "Model", "Model dataloger", "v3", true},
    // A Vorna 3 at start: the group editor is for the Vorna 4 only.
    {"actiontbtGroupeEd", "tbtGroupeEd", "Group Editor", "groupe", false},
};

// The filter string the save dialog is given; its two filters carry the suffixes vn3 and txt that
// saveChoosesWriter relies on, and russianTexts needs a translation of the whole string.
const char *const saveFilters = "Configuration Files (*.vn3);;Configuration text files (*.txt)";

} // namespace

// Each slot builds its own windows, so no state passes from one test to the next; each slot with a
// _data partner runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void formActions_data();
    void formActions();
    void formActionOrder();
    void toolBarOrder();
    void formFrame();
    void statusMessages();
    void progressBar();

    void showModel_data();
    void showModel();
    void modelChoiceCycles_data();
    void modelChoiceCycles();

    void lastConnection_data();
    void lastConnection();
    void constructorReadsLastConnection();

    void commandLine_data();
    void commandLine();

    void discardQuestion_data();
    void discardQuestion();
    void openAsksBeforeDiscarding();
    void newKeepsSettingsAndName();
    void saveAndOpenRoundTrip();
    void saveChoosesWriter_data();
    void saveChoosesWriter();
    void saveFailure();
    void cancelledDialogs();
    void replaceAsksFirst_data();
    void replaceAsksFirst();
    void failedOpenKeepsName();
    void aboutBox();
    void quitClosesWindow();

    void images_data();
    void images();
    void windowIcon_data();
    void windowIcon();
    void russianTexts_data();
    void russianTexts();
};

// One row per table entry, tagged with the action's object name so formActions finds the action
// from the current data tag; the icon column becomes a resource path, e.g. "open" gives
// ":/images/open.png".
void TestMainWindow::formActions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("enabled");
    for (const FormAction &r : formActionTable)
        QTest::newRow(r.name) << r.text << r.toolTip
                              << QStringLiteral(":/images/%1.png").arg(QLatin1String(r.icon))
                              << r.enabled;
}

void TestMainWindow::formActions()
{
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, icon);
    QFETCH(bool, enabled);
    MainWindow window;
    // The data tag is the object name set in formActions_data.
    QAction *action = actionOf(window, QLatin1String(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->isEnabled(), enabled);
    QVERIFY(action->isVisible());
    const QImage expected(icon);
    // A null image means the resource path itself is wrong; the message names the path.
    QVERIFY2(!expected.isNull(), qPrintable(icon));
    // The icon is rendered at the file's own size, so a scaled rendering cannot make the
    // comparison fail.
    QCOMPARE(rgba(action->icon().pixmap(expected.size()).toImage()), rgba(expected));
    // Only the about action has its icon text checked; its text is also "?".
    if (action->objectName() == QLatin1String("actionTbtInfo"))
        QCOMPARE(action->iconText(), QStringLiteral("?"));
}

void TestMainWindow::formActionOrder()
{
    MainWindow window;
    QStringList names;
    // Only direct children, in the order they were made, so the comparison checks both that the
    // form creates the actions in table order and that no other QAction is a direct child.
    for (QAction *a : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        names << a->objectName();
    QStringList expected;
    for (const FormAction &r : formActionTable)
        expected << QLatin1String(r.name);
    QCOMPARE(names, expected);
}

// The toolbar's actions read as object names, with each separator as "|"; the expected string
// holds two separators side by side before actionTbtInfo, so that empty group belongs to the form.
void TestMainWindow::toolBarOrder()
{
    MainWindow window;
    auto *bar = window.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY(bar);
    QCOMPARE(window.toolBarArea(bar), Qt::TopToolBarArea);
    QStringList names;
    for (QAction *a : bar->actions())
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    const QString expected = QStringLiteral(
        "| actionTbtNew actionTbtOpenFile actionTbtSaveFile | actionModel "
        "actionTbtConnectSetting actionTbtDeviceRead actionTbtDeveceWrite actionArhivWorks "
        "actionArhivPrt actionArhivError actiontbtOperativData actionWriteConstant "
        "actionSinchroTime | actionTbtSite actionTbtPipe actionTbtSensor actionTbtControl "
        "actionTbtFormul actionTestConfig | actionTbtRS232 actionTbtEthernet | "
        "actionTbtUserArea actiontbtGroupeEd actionTbtSystem | | actionTbtInfo | actionTbtQuit");
    QCOMPARE(names.join(QLatin1Char(' ')), expected);
}

// The form's fixed frame: size 988x549, a horizontal layout with spacing 6 and margins 11 holding
// the device widget alone, no file name and no progress bar yet; of the six flags only channelEn
// starts set.
void TestMainWindow::formFrame()
{
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
    QCOMPARE(window.size(), QSize(988, 549));
    QWidget *central = window.centralWidget();
    QCOMPARE(central->objectName(), QStringLiteral("centralWidget"));
    auto *layout = qobject_cast<QHBoxLayout *>(central->layout());
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("horizontalLayout"));
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), deviceOf(window));
    QCOMPARE(window.statusBar()->objectName(), QStringLiteral("statusBar"));
    QVERIFY(window.fileName.isEmpty());
    QVERIFY(!window.progressBar);
    QVERIFY(window.channelEn);
    QVERIFY(!window.comPortsEn && !window.ethEn && !window.sysEn && !window.userAreaEn &&
            !window.screenEn);
    QCOMPARE(window.appDir, QCoreApplication::applicationDirPath());
}

// setErr from the window and from the device both land in the one status bar; each new message
// replaces the last before its timeout runs out, and an empty message clears the bar. None of the
// timeouts is waited out.
void TestMainWindow::statusMessages()
{
    MainWindow window;
    emit window.setErr(QStringLiteral("from the window"), 10000);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("from the window"));
    emit deviceOf(window)->setErr(QStringLiteral("from the device"), 2000);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("from the device"));
    emit window.setErr(QString(), 1000);
    QVERIFY(window.statusBar()->currentMessage().isEmpty());
}

// startProgress puts a bar in the status bar and the device's setProgress signal drives it;
// endProgress takes it out of the status bar and clears the pointer.
void TestMainWindow::progressBar()
{
    MainWindow window;
    window.startProgress();
    QVERIFY(window.progressBar);
    QCOMPARE(window.progressBar->parentWidget(), window.statusBar());
    emit deviceOf(window)->setProgress(40);
    QCOMPARE(window.progressBar->value(), 40);
    window.endProgress();
    QVERIFY(!window.progressBar);
    QVERIFY(window.statusBar()->findChildren<QProgressBar *>().isEmpty());
}

// Codes up to 63 show v3 and enable the user area; 64, 65 and 69 show their own pictures; 66 keeps
// the v3 picture. Every code above 63 here enables the group editor and disables the user area.
void TestMainWindow::showModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("userArea");
    QTest::addColumn<bool>("groupEditor");
    QTest::newRow("Vorna 3") << 3 << ":/images/v3.png" << true << false;
    QTest::newRow("last Vorna 3 code") << 63 << ":/images/v3.png" << true << false;
    QTest::newRow("4.3-inch screen") << 64 << ":/images/v44.png" << false << true;
    QTest::newRow("7-inch screen") << 65 << ":/images/v47.png" << false << true;
    QTest::newRow("code 66: Vorna 3 picture, group editor")
        << 66 << ":/images/v3.png" << false << true;
    QTest::newRow("10-inch screen") << 69 << ":/images/v410.png" << false << true;
}

// showModel reads the device's model code, so the code is set directly before the call.
void TestMainWindow::showModel()
{
    QFETCH(int, model);
    QFETCH(QString, picture);
    QFETCH(bool, userArea);
    QFETCH(bool, groupEditor);
    MainWindow window;
    deviceOf(window)->model = quint16(model);
    window.showModel();
    QAction *modelAction = actionOf(window, QStringLiteral("actionModel"));
    const QImage expected(picture);
    QCOMPARE(rgba(modelAction->icon().pixmap(expected.size()).toImage()), rgba(expected));
    QCOMPARE(actionOf(window, QStringLiteral("actionTbtUserArea"))->isEnabled(), userArea);
    QCOMPARE(actionOf(window, QStringLiteral("actiontbtGroupeEd"))->isEnabled(), groupEditor);
}

// Each row opens a file of one model and clicks the model action once per entry in codes, checking
// after each click the code, the name field length and the bytes of the name fields.
void TestMainWindow::modelChoiceCycles_data()
{
    QTest::addColumn<int>("fileModel");
    QTest::addColumn<QString>("name");           // of the first record of each kind
    QTest::addColumn<QString>("vorna3Field");    // what its 16-byte field holds, Windows-1251
    QTest::addColumn<QString>("vorna4Field");    // what its 32-byte field holds, UTF-8
    QTest::addColumn<QList<int>>("codes");       // after each click
    QTest::addColumn<QList<int>>("nameLengths"); // likewise
    // From code 3 the clicks give 64, 65, 69, back to 3, then 64, so the cycle closes and each
    // family is visited twice.
    const QList<int> fromVorna3{64, 65, 69, 3, 64};
    // Worked example: the 16-byte field holds "Pressure at the", 15 bytes, and the 32-byte field
    // holds 31 bytes of the name.
    QTest::newRow("vorna 3 file, long latin name")
        << 3 << "Pressure at the inlet of the boiler house, bar"
        << "Pressure at the"
        << "Pressure at the inlet of the bo" << fromVorna3 << QList<int>{32, 32, 32, 16, 32};
    // The Vorna 3 field holds the code page's replacement for the letter it lacks.
    QTest::newRow("vorna 3 file, cyrillic name with a letter windows-1251 lacks")
        << 3 << QStringLiteral("Расход м³/ч подающего трубопровода")
        << QStringLiteral("Расход м?/ч под") << QStringLiteral("Расход м³/ч подаю") << fromVorna3
        << QList<int>{32, 32, 32, 16, 32};
    // From 65 the cycle goes 69, 3, 64, 65, 69; the length is 16 only at code 3. The 32-byte field
    // holds "Теплоноситель по": 15 two-byte letters and a space, 31 bytes, so the cut falls
    // between whole letters.
    QTest::newRow("vorna 4 7-inch file, cyrillic name")
        << 65 << QStringLiteral("Теплоноситель подающего трубопровода")
        << QStringLiteral("Теплоноситель п") << QStringLiteral("Теплоноситель по")
        << QList<int>{69, 3, 64, 65, 69} << QList<int>{32, 16, 32, 32, 32};
}

// A file with names longer than every field is opened and the model stepped round its
// cycle: each step keeps the records and their names whole, and makes each device name
// field again in the family of the code, as opening the file makes it; Save writes the
// names whole.
void TestMainWindow::modelChoiceCycles()
{
    QFETCH(int, fileModel);
    QFETCH(QString, name);
    QFETCH(QString, vorna3Field);
    QFETCH(QString, vorna4Field);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, nameLengths);
    // The configuration file is written into a temporary directory removed at the end of the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString opened = dir.filePath(QStringLiteral("long.vn3"));
    {
        // Written by a device of its own, which is gone before the window reads the file.
        Vorna3Device source;
        FullConfig::fill(source, quint16(fileModel));
        // The same over-long name for the first record of all four kinds.
        source.primCh[0].name = source.pipeCh[0].name = source.siteCh[0].name =
            source.controlCh[0].name = name;
        QVERIFY(source.saveConfigIni(opened));
    }
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    // The open dialog's answer is the written path, handed to the window through its
    // askOpenFileName hook.
    FileAnswer open(opened);
    window.askOpenFileName = open.question();
    actionOf(window, QStringLiteral("actionTbtOpenFile"))->trigger();
    QCOMPARE(int(device->model), fileModel);
    // Taken after opening, to show that the model steps neither add nor drop records.
    const int counts[] = {device->CntPrimCh, device->CntPipeCh, device->CntSiteCh,
                          device->CntControlCh};
    // The expected bytes of the 16-byte fields are built with this codec; the test stops here if
    // the platform lacks it.
    QTextCodec *windows1251 = QTextCodec::codecForName("Windows-1251");
    QVERIFY(windows1251);
    // The first record of each kind: its display name and the bytes of its name field.
    const auto heads = [device] {
        return QList<const RecordHeader *>{&device->primCh[0], &device->pipeCh[0],
                                           &device->siteCh[0], &device->controlCh[0]};
    };
    // Copies the devName bytes as they are at the call, so each step is read afresh.
    const auto fields = [device] {
        return QList<QByteArray>{device->primCh[0].devName, device->pipeCh[0].devName,
                                 device->siteCh[0].devName, device->controlCh[0].devName};
    };

    QAction *modelAction = actionOf(window, QStringLiteral("actionModel"));
    // One trigger per entry; the new code and name length must match the row after each.
    for (int i = 0; i < codes.size(); ++i) {
        modelAction->trigger();
        QCOMPARE(int(device->model), codes.at(i));
        QCOMPARE(int(device->nameLength), nameLengths.at(i));
        // The display name stays whole whatever field length the code gives.
        for (const RecordHeader *head : heads())
            QCOMPARE(head->name, name);
        // Codes above 63 expect UTF-8, 63 and below Windows-1251; e.g. at code 3 the Latin row
        // expects the 15 bytes of "Pressure at the".
        const QByteArray held =
            codes.at(i) > 63 ? vorna4Field.toUtf8() : windows1251->fromUnicode(vorna3Field);
        // All four record kinds must hold the same bytes.
        QCOMPARE(fields(), QVector<QByteArray>(4, held).toList());
    }
    // Stepping the model counts as a change to the configuration.
    QVERIFY(device->modified);
    // The records stay.
    QCOMPARE(device->CntPrimCh, counts[0]);
    QCOMPARE(device->CntPipeCh, counts[1]);
    QCOMPARE(device->CntSiteCh, counts[2]);
    QCOMPARE(device->CntControlCh, counts[3]);
    // Every row ends on a code above 63 (64 or 69), so the group editor is on at the end.
    QVERIFY(actionOf(window, QStringLiteral("actiontbtGroupeEd"))->isEnabled());

    const QString saved = dir.filePath(QStringLiteral("saved.vn3"));
    FileAnswer save(saved);
    window.askSaveFileName = save.question();
    // Saving clears modified and writes the file that is read back below.
    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    QVERIFY(!device->modified);
    // Read back as a plain INI file: STRUCT/Device holds the last code and each record's name key
    // holds the whole name, not its cut field.
    const QSettings file(saved, QSettings::IniFormat);
    QCOMPARE(file.status(), QSettings::NoError);
    QCOMPARE(file.value(QStringLiteral("STRUCT/Device")).toInt(), codes.last());
    for (const char *group : {"PrimCh1", "PipeCh1", "SiteCh1", "ControlCh1"})
        QCOMPARE(file.value(QLatin1String(group) + QLatin1String("/name")).toString(), name);

    // Code 66 lies outside the cycle; one click takes it to 64.
    device->model = 66;
    modelAction->trigger();
    QCOMPARE(device->model, quint16(64));
}

// Rows of a last-connection file and the values read from it; an empty file column means no file
// is written at all.
void TestMainWindow::lastConnection_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("repeat");
    const QString defaultIp = QLatin1String(DeviceDefaults::linkIpAddress);
    // With no file: type 0, address 1, baud 115200, the default IP, timeout 1000 ms and 2 repeats.
    QTest::newRow("no file: the defaults")
        << QByteArray() << 0 << 1 << 115200 << defaultIp << 1000 << 2;
    QTest::newRow("every key") << QByteArray("[General]\nTypeConnect=1\nNetAddr=17\n"
                                             "BaudRate=9600\nIPaddr=127.0.0.5\nTimeout=700\n"
                                             "Repeat=4\n")
                               << 1 << 17 << 9600 << "127.0.0.5" << 700 << 4;
    // Worked example: NetAddr=300 is above its range and reads as 247.
    QTest::newRow("address above its range takes the bound")
        << QByteArray("[General]\nNetAddr=300\n") << 0 << 247 << 115200 << defaultIp << 1000 << 2;
    // Worked example: "x" reads as 0 and NetAddr then takes its lower bound 1; "abc" reads as 0
    // and Timeout takes its bound 300; "fast" reads as 0 and BaudRate stays 0.
    QTest::newRow("not a number reads as 0, then takes the bound")
        << QByteArray("[General]\nTimeout=abc\nBaudRate=fast\nNetAddr=x\n") << 0 << 1 << 0
        << defaultIp << 300 << 2;
}

void TestMainWindow::lastConnection()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is written under the name LastConnection itself looks for in the directory.
    if (!file.isEmpty())
        writeText(LastConnection::filePath(dir.path()), file);
    Vorna3Device device;
    // A port name other than COM1, to show that reading sets COM1 whatever the file holds.
    device.portName = QStringLiteral("ttyS3");
    LastConnection::read(device, dir.path());
    // QTEST compares each value with the column of that name in the current row.
    QTEST(int(device.typeConnection), "type");
    QTEST(int(device.netAddr), "address");
    QTEST(int(device.baudRate), "baud");
    QTEST(device.ipAddr, "ip");
    QTEST(int(device.timeout), "timeout");
    QTEST(int(device.repeat), "repeat");
    QCOMPARE(device.portName, QStringLiteral("COM1"));
}

// Uses the real program directory, so the test is skipped when a file there would set other
// values.
void TestMainWindow::constructorReadsLastConnection()
{
    const QString path = LastConnection::filePath(QCoreApplication::applicationDirPath());
    if (QFile::exists(path))
        QSKIP("a lastconn.ini lies beside the test program");
    MainWindow window;
    // The device object starts with 3 tries; the file's default is 2.
    QCOMPARE(int(deviceOf(window)->repeat), 2);
    QCOMPARE(deviceOf(window)->portName, QStringLiteral("COM1"));
}

void TestMainWindow::commandLine_data()
{
    // "@" in an argument is replaced with the temporary directory before use.
    QTest::addColumn<QStringList>("arguments"); // after the program; "@" is the temp dir
    QTest::addColumn<bool>("looked");           // the file became fileName
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("status"); // when nothing was loaded
    const QString vn3 = QStringLiteral("@/conf.vn3");
    const QString none;
    // Only the first argument after the program counts, and only if its last suffix is exactly
    // "vn3" in lower case.
    QTest::newRow("no argument") << QStringList() << false << false << none;
    QTest::newRow("vn3 file") << QStringList{vn3} << true << true << none;
    QTest::newRow("two dots, last suffix vn3")
        << QStringList{QStringLiteral("@/conf.v4.vn3")} << true << true << none;
    QTest::newRow("suffix in capitals")
        << QStringList{QStringLiteral("@/conf.VN3")} << false << false << none;
    QTest::newRow("other suffix")
        << QStringList{QStringLiteral("@/conf.ini")} << false << false << none;
    QTest::newRow("only the first argument counts")
        << QStringList{QStringLiteral("@/conf.ini"), vn3} << false << false << none;
    // A file read whole that is no configuration has no reason of the system's to give.
    QTest::newRow("unreadable file") << QStringList{QStringLiteral("@/broken.vn3")} << true
                                     << false << QStringLiteral("Configuration file reading error");
    // Missing: the message ends with the system's reason for ENOENT in parentheses.
    QTest::newRow("missing file")
        << QStringList{QStringLiteral("@/absent.vn3")} << true << false
        << QStringLiteral("Configuration file reading error (%1)").arg(systemReason(ENOENT));
}

void TestMainWindow::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, looked);
    QFETCH(bool, loaded);
    QFETCH(QString, status);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The same configuration under four names, so only the name decides whether it is opened.
    for (const char *name : {"conf.vn3", "conf.v4.vn3", "conf.VN3", "conf.ini"})
        writeConfiguration(dir.filePath(QLatin1String(name)));
    writeText(dir.filePath(QStringLiteral("broken.vn3")), "not a configuration\n");
    // The program name comes first, as in the list QCoreApplication gives.
    QStringList args{QStringLiteral("VornaService")};
    for (const QString &a : arguments)
        args << QString(a).replace(QLatin1Char('@'), dir.path());

    MainWindow window;
    window.openCommandLineFile(args);
    Vorna3Device *device = deviceOf(window);
    // fileName is set whenever the name passes the suffix test, even when loading then fails.
    QCOMPARE(window.fileName, looked ? args.at(1) : QString());
    if (loaded) {
        // On success the title gains the file's name, e.g. "VornaService - conf.vn3", and the code
        // 65 from writeConfiguration turns the group editor on and the user area off.
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("VornaService - ") + QFileInfo(args.at(1)).fileName());
        QCOMPARE(device->model, quint16(65));
        QCOMPARE(device->CntPrimCh, 2);
        QVERIFY(actionOf(window, QStringLiteral("actiontbtGroupeEd"))->isEnabled());
        QVERIFY(!actionOf(window, QStringLiteral("actionTbtUserArea"))->isEnabled());
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
    } else {
        // Without a load the window keeps its title and the default model 3.
        QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
        QCOMPARE(device->model, quint16(3));
        QCOMPARE(window.statusBar()->currentMessage(), status);
    }
}

// Rows of the question New asks before dropping changes.
void TestMainWindow::discardQuestion_data()
{
    QTest::addColumn<bool>("modified");
    // The answer is stored as the int value of a StandardButton.
    QTest::addColumn<int>("answer"); // QMessageBox::NoButton: Escape
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("dropped");
    // With nothing changed there is no box at all, and New goes ahead.
    QTest::newRow("nothing changed: no question") << false << int(QMessageBox::Ok) << false << true;
    QTest::newRow("OK drops the changes") << true << int(QMessageBox::Ok) << true << true;
    QTest::newRow("Cancel keeps them") << true << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("Escape keeps them") << true << int(QMessageBox::NoButton) << true << false;
}

void TestMainWindow::discardQuestion()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, dropped);
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    // Two records mark whether New cleared the configuration.
    device->CntPrimCh = 2;
    device->modified = modified;
    // Built before the trigger, as the question opens inside it.
    MessageBoxAnswer box{QMessageBox::StandardButton(answer)};
    actionOf(window, QStringLiteral("actionTbtNew"))->trigger();
    QCOMPARE(box.seen, asked);
    // Dropped: no records and modified cleared; kept: both records and still modified.
    QCOMPARE(device->CntPrimCh, dropped ? 0 : 2);
    QCOMPARE(bool(device->modified), !dropped);
    // The box's texts are checked only when it was shown.
    if (!asked)
        return;
    QCOMPARE(box.text, QStringLiteral("The current configuration has not been saved."));
    QCOMPARE(box.informativeText, QStringLiteral("Continue?"));
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // The default is Cancel, not Ok.
    QCOMPARE(box.defaultButton, QMessageBox::Cancel);
    QVERIFY(!box.hasParent);
}

// Cancel in the discard question stops Open before its file dialog: the hook is never called.
void TestMainWindow::openAsksBeforeDiscarding()
{
    MainWindow window;
    deviceOf(window)->modified = 1;
    FileAnswer open;
    window.askOpenFileName = open.question();
    MessageBoxAnswer box{QMessageBox::Cancel};
    actionOf(window, QStringLiteral("actionTbtOpenFile"))->trigger();
    QVERIFY(box.seen);
    QCOMPARE(open.calls, 0);
}

// New clears the record counts and the user area but keeps the Ethernet settings, the groups, the
// model, the file name and the title.
void TestMainWindow::newKeepsSettingsAndName()
{
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    device->model = 65;
    window.showModel();
    device->CntPrimCh = 3;
    device->CntPipeCh = 2;
    device->CntSiteCh = 1;
    device->CntControlCh = 1;
    device->userArea.cnt = 5;
    // A non-zero value New must leave alone.
    device->settingEth.IPadr = 0x0100007Fu;
    device->groups[2].count = 4;
    window.fileName = QStringLiteral("/tmp/kept.vn3");
    window.setWindowTitle(QStringLiteral("VornaService - kept.vn3"));
    // Five device actions are enabled by hand; after New the first four are off again, while
    // actionArhivPrt stays on.
    const char *deviceActions[] = {"actiontbtOperativData", "actionArhivWorks",
                                   "actionWriteConstant", "actionArhivError", "actionArhivPrt"};
    for (const char *name : deviceActions)
        actionOf(window, QLatin1String(name))->setEnabled(true);

    actionOf(window, QStringLiteral("actionTbtNew"))->trigger();

    QCOMPARE(device->CntPrimCh, 0);
    QCOMPARE(device->CntPipeCh, 0);
    QCOMPARE(device->CntSiteCh, 0);
    QCOMPARE(device->CntControlCh, 0);
    QCOMPARE(int(device->userArea.cnt), 0);
    QCOMPARE(device->settingEth.IPadr, 0x0100007Fu);
    QCOMPARE(int(device->groups[2].count), 4);
    QCOMPARE(device->model, quint16(65));
    QCOMPARE(window.fileName, QStringLiteral("/tmp/kept.vn3"));
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - kept.vn3"));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(!actionOf(window, QLatin1String(deviceActions[i]))->isEnabled(), deviceActions[i]);
    QVERIFY(actionOf(window, QStringLiteral("actionArhivPrt"))->isEnabled());
}

// One window saves and another opens the same file; both sides check what their file dialog was
// asked.
void TestMainWindow::saveAndOpenRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("round.vn3"));

    MainWindow writer;
    Vorna3Device *written = deviceOf(writer);
    written->model = 69;
    written->CntPrimCh = 2;
    written->primCh[0].name = QStringLiteral("T1");
    written->primCh[1].name = QStringLiteral("P1");
    written->modified = 1;
    // The save dialog is expected to open on this current name.
    writer.fileName = dir.filePath(QStringLiteral("start.vn3"));
    FileAnswer save(path);
    writer.askSaveFileName = save.question();
    actionOf(writer, QStringLiteral("actionTbtSaveFile"))->trigger();
    QCOMPARE(save.calls, 1);
    QCOMPARE(save.parent, &writer);
    QCOMPARE(save.caption, QStringLiteral("Save configuration"));
    QCOMPARE(save.dir, dir.filePath(QStringLiteral("start.vn3")));
    // Saving offers both filters of saveFilters, opening only the vn3 one.
    QCOMPARE(save.filter, QLatin1String(saveFilters));
    QVERIFY(QFile::exists(path));
    QCOMPARE(writer.fileName, path);
    QCOMPARE(writer.windowTitle(), QStringLiteral("VornaService - round.vn3"));
    QVERIFY(!written->modified);

    MainWindow reader;
    FileAnswer open(path);
    reader.askOpenFileName = open.question();
    actionOf(reader, QStringLiteral("actionTbtOpenFile"))->trigger();
    QCOMPARE(open.calls, 1);
    QCOMPARE(open.parent, &reader);
    QCOMPARE(open.caption, QStringLiteral("Open configuration"));
    // A new window has no file name, so the open dialog gets no starting directory.
    QVERIFY(open.dir.isEmpty());
    QCOMPARE(open.filter, QStringLiteral("Configuration Files (*.vn3)"));
    Vorna3Device *read = deviceOf(reader);
    QCOMPARE(read->model, quint16(69));
    QCOMPARE(read->CntPrimCh, 2);
    QCOMPARE(read->primCh[0].name, QStringLiteral("T1"));
    QCOMPARE(read->primCh[1].name, QStringLiteral("P1"));
    QVERIFY(!read->modified);
    QCOMPARE(reader.fileName, path);
    QCOMPARE(reader.windowTitle(), QStringLiteral("VornaService - round.vn3"));
    // After opening, the archive, constant and diagnostic actions are on, operational data and the
    // report template off.
    for (const char *name : {"actionArhivWorks", "actionWriteConstant", "actionArhivError"})
        QVERIFY2(actionOf(reader, QLatin1String(name))->isEnabled(), name);
    QVERIFY(!actionOf(reader, QStringLiteral("actiontbtOperativData"))->isEnabled());
    QVERIFY(!actionOf(reader, QStringLiteral("actionArhivPrt"))->isEnabled());
    QVERIFY(actionOf(reader, QStringLiteral("actiontbtGroupeEd"))->isEnabled());
    // The model action shows the picture for code 69.
    QCOMPARE(rgba(actionOf(reader, QStringLiteral("actionModel"))->icon().pixmap(24).toImage()),
             rgba(QImage(QStringLiteral(":/images/v410.png"))));
}

// The name as typed and the filter picked with it: a name without a suffix gets the
// filter's, and the suffix written decides the writer.
void TestMainWindow::saveChoosesWriter_data()
{
    const QString configuration = QStringLiteral("Configuration Files (*.vn3)");
    const QString text = QStringLiteral("Configuration text files (*.txt)");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("configurationFile");
    // The suffix written decides the writer, not the filter: "conf.txt" under the configuration
    // filter writes the text description.
    QTest::newRow("vn3") << "conf.vn3" << configuration << "conf.vn3" << true;
    QTest::newRow("txt: the text description")
        << "conf.txt" << configuration << "conf.txt" << false;
    // The suffix test is case-sensitive: "conf.TXT" writes a configuration file, not a text one.
    QTest::newRow("TXT in capitals") << "conf.TXT" << text << "conf.TXT" << true;
    QTest::newRow("bare name, configuration filter")
        << "conf" << configuration << "conf.vn3" << true;
    QTest::newRow("bare name, text filter") << "conf" << text << "conf.txt" << false;
    // A typed vn3 suffix wins over the text filter.
    QTest::newRow("vn3 typed under the text filter") << "conf.vn3" << text << "conf.vn3" << true;
    // An unknown suffix is kept and written as a configuration.
    QTest::newRow("any other suffix is kept") << "desc.backup" << text << "desc.backup" << true;
    // A name ending in a dot counts as bare: "conf." becomes "conf.txt".
    QTest::newRow("closing dot") << "conf." << text << "conf.txt" << false;
    // A dot in the folder name is not a suffix: "a.b/conf" becomes "a.b/conf.vn3".
    QTest::newRow("dot in the folder, not the file")
        << "a.b/conf" << configuration << "a.b/conf.vn3" << true;
}

void TestMainWindow::saveChoosesWriter()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(bool, configurationFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder the last row writes into.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.b")));
    const QString path = dir.filePath(written);
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    device->model = 64;
    device->CntPrimCh = 1;
    device->primCh[0].name = QStringLiteral("T1");
    device->modified = 1;
    // The dialog's answer: the typed name with the filter picked beside it.
    FileAnswer save(dir.filePath(typed), filter);
    window.askSaveFileName = save.question();
    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    QVERIFY(save.offered());
    QVERIFY(QFile::exists(path));
    // Nothing under the bare name beside it.
    QCOMPARE(QFileInfo::exists(dir.filePath(typed)), typed == written);
    QCOMPARE(window.fileName, path);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("VornaService - ") + QFileInfo(written).fileName());
    Vorna3Device check;
    // Only a configuration file loads back; the text description does not.
    QCOMPARE(check.loadConfigIni(path), configurationFile);
    if (configurationFile) {
        QCOMPARE(check.model, quint16(64));
        QCOMPARE(check.primCh[0].name, QStringLiteral("T1"));
    } else {
        // Byte for byte the description of the configuration saved.
        const QString description = dir.filePath(QStringLiteral("expected description"));
        // The expected description is written by the same device, so the two files must match byte
        // for byte.
        QVERIFY(device->saveConfigText(description));
        QFile got(path);
        QFile expected(description);
        QVERIFY(got.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
        QCOMPARE(got.readAll(), expected.readAll());
    }
    // Only a file that can be opened again keeps the work.
    QCOMPARE(bool(device->modified), !configurationFile);
}

// Saving into a path whose folder is a plain file: the status bar shows the system's reason for
// ENOTDIR.
void TestMainWindow::saveFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A directory that cannot exist: a plain file stands in its place.
    writeText(dir.filePath(QStringLiteral("plain")), "a file\n");
    const QString path = dir.filePath(QStringLiteral("plain/conf.vn3"));
    MainWindow window;
    deviceOf(window)->modified = 1;
    FileAnswer save(path);
    window.askSaveFileName = save.question();
    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    QCOMPARE(
        window.statusBar()->currentMessage(),
        QStringLiteral("Failed to save the configuration file (%1)").arg(systemReason(ENOTDIR)));
    // The title keeps no file name, yet fileName holds the failed path, and the changes stay
    // unsaved.
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
    QCOMPARE(window.fileName, path);
    QVERIFY(deviceOf(window)->modified);
}

// A cancelled save dialog clears fileName but keeps the title and the unsaved state.
void TestMainWindow::cancelledDialogs()
{
    MainWindow window;
    window.fileName = QStringLiteral("/tmp/before.vn3");
    window.setWindowTitle(QStringLiteral("VornaService - before.vn3"));
    deviceOf(window)->modified = 1;
    FileAnswer cancel;
    window.askSaveFileName = cancel.question();
    window.askOpenFileName = cancel.question();

    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    QVERIFY(window.fileName.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - before.vn3"));
    QVERIFY(deviceOf(window)->modified);

    // With fileName now empty, the next save dialog gets no starting directory.
    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    QVERIFY(cancel.dir.isEmpty());

    // Marked unsaved no longer, so Open asks no discard question before its dialog.
    deviceOf(window)->modified = 0;
    window.fileName = QStringLiteral("/tmp/before.vn3");
    actionOf(window, QStringLiteral("actionTbtOpenFile"))->trigger();
    // A cancelled open also clears fileName, keeps the title and shows no status message.
    QVERIFY(window.fileName.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - before.vn3"));
    QVERIFY(window.statusBar()->currentMessage().isEmpty());
}

// Rows of the replace question on saving over an existing file.
void TestMainWindow::replaceAsksFirst_data()
{
    QTest::addColumn<bool>("replace");   // Yes, else No
    QTest::addColumn<QString>("second"); // the name given when the dialog comes back; empty: Cancel
    QTest::newRow("yes replaces the file") << true << "";
    QTest::newRow("no, then cancel") << false << "";
    QTest::newRow("no, then another name") << false << "b.vn3";
}

// The save dialog asks before it replaces a file, in the program's own box titled with
// its caption; No takes the user back to the dialog, and the file stays as it was.
void TestMainWindow::replaceAsksFirst()
{
    QFETCH(bool, replace);
    QFETCH(QString, second);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("a.vn3");
    const QString path = dir.filePath(name);
    // The existing file holds channel T1; the window's device holds X1, so the file's content
    // shows which was kept.
    writeConfiguration(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    MainWindow window;
    Vorna3Device *device = deviceOf(window);
    device->model = 64;
    device->CntPrimCh = 1;
    device->primCh[0].name = QStringLiteral("X1");
    device->modified = 1;
    // The save dialog opens on this name, which already exists.
    window.fileName = path;
    QVector<SeenMessageBox> boxes;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList offered; // the name the dialog holds each time it comes up
    // The real file dialog is used here: the callback gets each modal widget, answers a message
    // box with Yes or No, and drives a file dialog through its name line edit.
    ModalAnswer user([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << seenOf(*box);
            defaultButton = box->standardButton(box->defaultButton());
            answerBox(*box, replace ? QMessageBox::Yes : QMessageBox::No);
            return;
        }
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The name each time the dialog comes up; an empty entry when the edit is missing.
        offered << (edit ? edit->text() : QString());
        // Saved the first time; given another name the second, where the row has one;
        // cancelled any other time it comes up.
        const bool save =
            dialog && edit && (offered.size() == 1 || (offered.size() == 2 && !second.isEmpty()));
        // Without a file dialog and its edit, or on a showing not meant to save, the dialog is
        // rejected, so the test cannot stay inside it.
        if (!save) {
            // Queued, so the call runs from the dialog's own event loop after this callback
            // returns.
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        // Another name, typed over the one the dialog holds: the file picked in the list
        // is let go of as the user types.
        if (offered.size() == 2)
            edit->setText(dir.filePath(second));
        // Queued for the same reason as reject above.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });

    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    // One box only: b.vn3 does not exist, so the second name asks nothing.
    QCOMPARE(boxes.size(), 1);
    // The box takes the save dialog's caption as its title, has a parent, and has No as its
    // default.
    QCOMPARE(boxes[0].title, QStringLiteral("Save configuration"));
    QCOMPARE(boxes[0].text, QStringLiteral("a.vn3 already exists."));
    QCOMPARE(boxes[0].informativeText, QStringLiteral("Do you want to replace it?"));
    QCOMPARE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(defaultButton, QMessageBox::No);
    QVERIFY(boxes[0].hasParent);
    // The dialog opens on the file, and after No comes back holding its name.
    QCOMPARE(offered.value(0), name);
    if (!replace)
        QCOMPARE(offered, (QStringList{name, name}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's bytes stay as they were exactly when the answer was No.
    QCOMPARE(file.readAll() == before, !replace);
    Vorna3Device saved;
    QVERIFY(saved.loadConfigIni(path));
    QCOMPARE(saved.primCh[0].name, replace ? QStringLiteral("X1") : QStringLiteral("T1"));
    // Worked cases: Yes keeps the path; No and then b.vn3 gives that name; No and then Cancel
    // clears fileName, as a cancelled dialog does.
    const QString written = replace ? path : second.isEmpty() ? QString() : dir.filePath(second);
    QCOMPARE(window.fileName, written);
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("b.vn3"))), !second.isEmpty());
    // The changes count as saved only when something was written.
    QCOMPARE(bool(device->modified), written.isEmpty());
}

// A section header without its closing bracket makes the file unreadable as a configuration.
void TestMainWindow::failedOpenKeepsName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.vn3"));
    writeText(path, "[PrimCh1\nname=T1\n");
    MainWindow window;
    FileAnswer open(path);
    window.askOpenFileName = open.question();
    actionOf(window, QStringLiteral("actionTbtOpenFile"))->trigger();
    // A file that cannot be parsed gets the message without a reason in parentheses.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Configuration file reading error"));
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
    // The name is kept although nothing loaded, and the next save dialog opens on it.
    QCOMPARE(window.fileName, path);
    QVERIFY(!actionOf(window, QStringLiteral("actionArhivWorks"))->isEnabled());

    // A FileAnswer without a name cancels the dialog.
    FileAnswer save; // cancelled
    window.askSaveFileName = save.question();
    actionOf(window, QStringLiteral("actionTbtSaveFile"))->trigger();
    QCOMPARE(save.dir, path);
}

// The about box has a parent and shows the program's version line under the title "About the
// program".
void TestMainWindow::aboutBox()
{
    MainWindow window;
    MessageBoxAnswer box{QMessageBox::Ok};
    actionOf(window, QStringLiteral("actionTbtInfo"))->trigger();
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("About the program"));
    QCOMPARE(box.text, QStringLiteral("The version of the program: 2.0.04 from 12.10.2026"));
    QVERIFY(box.hasParent);
}

// The window is shown first, so isVisible tells whether Quit closed it.
void TestMainWindow::quitClosesWindow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A saved configuration closes without a question (unsaved ones: tst_mainwindowuse).
    MessageBoxAnswer box{QMessageBox::Cancel};
    actionOf(window, QStringLiteral("actionTbtQuit"))->trigger();
    QVERIFY(!box.seen);
    QVERIFY(!window.isVisible());
}

// Every toolbar image may have any size; the device-screen images must be square and no larger
// than 38 pixels.
void TestMainWindow::images_data()
{
    QTest::addColumn<int>("maxSide"); // 0: any size
    const char *toolBar[] = {"open",        "save",
                             "new",         "DeviceRead",
                             "DeviceWrite", "site",
                             "pipe",        "sensor",
                             "Control",     "rs232",
                             "Ethernet",    "gconfeditor",
                             "quit",        "settings",
                             "formul",      "qustion",
                             "archive",     "Constant",
                             "editing",     "timemdpi",
                             "testconf",    "Constant editing",
                             "error",       "arhivprt",
                             "groupe",      "v3",
                             "v44",         "v47",
                             "v410",        "refresh"};
    // The tag is the image's base name; images reads its file from it.
    for (const char *name : toolBar)
        QTest::newRow(name) << 0;
    // Drawn inside the 38-pixel record frame of the device screen.
    const char *screen[] = {"sensor_temps", "sensor_press_s", "sensor_qs", "sensor_consts",
                            "pipe_s",       "site_s",         "formul_s",  "Control_s"};
    for (const char *name : screen)
        QTest::newRow(name) << 38;
}

// The reader's format check proves the content is PNG, not just the name; each image must also
// carry an alpha channel.
void TestMainWindow::images()
{
    QFETCH(int, maxSide);
    const QString path =
        QStringLiteral(":/images/%1.png").arg(QLatin1String(QTest::currentDataTag()));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY(image.hasAlphaChannel());
    if (maxSide) {
        QCOMPARE(image.width(), image.height());
        QVERIFY(image.width() <= maxSide);
    }
}

// The window icon is looked up from the working directory at construction: found when started in
// resources/, absent in the temp directory.
void TestMainWindow::windowIcon_data()
{
    QTest::addColumn<QString>("workingDir");
    QTest::addColumn<bool>("icon");
    QTest::newRow("started in resources/") << QStringLiteral(VX_SOURCE_DIR "/resources") << true;
    QTest::newRow("no images directory") << QDir::tempPath() << false;
}

void TestMainWindow::windowIcon()
{
    QFETCH(QString, workingDir);
    QFETCH(bool, icon);
    // Without an ico image plugin the icon could not load at all, so the test stops here.
    QVERIFY(QImageReader::supportedImageFormats().contains("ico"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingDir));
    MainWindow window;
    // Restored right after construction, so later tests run in the directory they started in.
    QDir::setCurrent(before);
    const QIcon windowIcon = window.windowIcon();
    // A 32-pixel rendering is non-null exactly when an icon was found.
    QCOMPARE(!windowIcon.pixmap(32).isNull(), icon);
    if (icon) {
        const QList<QSize> sizes = windowIcon.availableSizes();
        // The icon must offer the 16, 32 and 48 pixel sizes.
        for (int side : {16, 32, 48})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }
}

// Every English text of the form and of the file actions, each row tagged with its own text.
void TestMainWindow::russianTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("VornaService") << QStringLiteral("VornaService");
    for (const FormAction &r : formActionTable) {
        QTest::newRow(r.text) << QString::fromUtf8(r.text);
        QTest::newRow(r.toolTip) << QString::fromUtf8(r.toolTip);
    }
    const char *fileActionTexts[] = {"Configuration file reading error",
                                     "Failed to save the configuration file",
                                     "The current configuration has not been saved.",
                                     "Continue?",
                                     "Open configuration",
                                     "Configuration Files (*.vn3)",
                                     "Save configuration",
                                     saveFilters,
                                     "About the program",
                                     "The version of the program: ",
                                     " from "};
    for (const char *text : fileActionTexts)
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestMainWindow::russianTexts()
{
    QFETCH(QString, text);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/vx_ru.qm")));
    // Looked up in the MainWindow context; QTranslator returns an empty string when the catalogue
    // has no entry.
    const QString russian = catalogue.translate("MainWindow", text.toUtf8().constData());
    QVERIFY2(!russian.isEmpty(), "no translation");
    // Two texts are checked word for word; the rest need only have some translation.
    static const QHash<QString, QString> quoted = {
        {QStringLiteral("The current configuration has not been saved."),
         QStringLiteral("Текущая конфигурация не была сохранена.")},
        {QStringLiteral("Configuration file reading error"),
         QStringLiteral("Ошибка чтения файла конфигурации")}};
    if (quoted.contains(text))
        QCOMPARE(russian, quoted.value(text));
}

// Builds the application object the widgets need and runs every slot in the order declared.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
