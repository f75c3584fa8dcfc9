/*
 * Drives the main window's service functions against a simulated device: the forms and text fit of
 * three dialogs, the access-code check that guards the configuration-mode command, the
 * current-values table, the constant-writing dialog, clock sync, diagnostic messages and the
 * last-connection setting. Most tests start a DeviceRig, attach the window's device object to it
 * through windowOn and drain the rig's request log. They then trigger an action or emit a device
 * signal while a ModalAnswer callback fills in and closes the modal dialog that opens. The checks
 * read the rig's request log and simulated state, the device object's fields and the status bar,
 * while ConsoleCapture brackets the access checks to show they print nothing.
 */
#include "mainwindow/deviceclock.h"
#include "mainwindow/dlgoperativedata.h"
#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/dlgwriteconstant.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/serviceaccess.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "support/configbuilder.h"
#include "support/consolecapture.h"
#include "support/devicerig.h"
#include "support/modalanswer.h"
#include "support/smalldisk.h"
#include "support/textfit.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cstring>
#include <ctime>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace
{

// Model number handed to DeviceRig. pressConfig_data shows model 63 handled like it, while model
// 64 takes the other command.
constexpr int Vorna3 = 3;
// The access code that an empty program directory accepts. It serves as the right code throughout,
// and the tests check it never appears in the settings file or the status line.
constexpr char FactoryCode[] = "KorbZ7";

// Found by object name; the tests rely on the main window having built this child.
Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

// Triggers the action named by its object name. The tests read ModalAnswer's count right after, so
// any dialog the action opens has been answered by the time this returns.
void trigger(MainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

// A missing widget aborts the whole run with its name through qFatal, rather than leaving a null
// pointer for the test to dereference.
template <class T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Row, column, row span and column span of a widget in the dialog's grid.
QVector<int> cellOf(QWidget *dialog, const char *name)
{
    auto *grid = child<QGridLayout>(dialog, "gridLayout");
    const int at = grid->indexOf(child<QWidget>(dialog, name));
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    // indexOf gives -1 for a widget not placed directly in this grid. All four values then stay
    // -1, which no expected cell matches.
    if (at >= 0)
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    return {row, column, rowSpan, columnSpan};
}

// The three dialogs as their openers build them, for the checks every one of them takes.
using DialogFactory = std::function<QDialog *(Vorna3Device *)>;

// The password form takes no device. The factories share one signature, so a single data column
// can hold any of them.
QDialog *makePressConfig(Vorna3Device *)
{
    return new dlgPressConfig;
}

QDialog *makeOperativeData(Vorna3Device *device)
{
    return new dlgOperativeData(device);
}

QDialog *makeWriteConstant(Vorna3Device *device)
{
    return new dlgWriteConstant(device);
}

QJsonArray series(int count, double first, double step)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(first + step * i);
    return array;
}

// Puts a damaged access setting in the program directory: the content as the file, or
// a folder in the file's place when the content is empty.
bool damageAccessSettings(const QString &appDir, const QByteArray &content)
{
    const QString path = ServiceAccess::settingsPath(appDir);
    // mkdir fails if anything already stands at the path, so a second call for the same folder
    // returns false.
    if (content.isEmpty())
        return QDir().mkdir(path);
    QFile file(path);
    // A short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QList<DeviceRequest> writesTo(const QList<DeviceRequest> &log, int start)
{
    // Keeps only function 0x10 requests at the given start register, in log order; reads and
    // writes elsewhere are ignored.
    QList<DeviceRequest> out;
    for (const DeviceRequest &r : log)
        if (r.function == 0x10 && r.start == start)
            out << r;
    return out;
}

// The tag in the device screen's corner as the window shows it: its fill tells the state
// ("CONF" green, "RUN" red, "STRT" yellow).
QColor shownTag(MainWindow &window, Vorna3Device &device)
{
    // The pixels come from the screen, so the window must be exposed and painted first. The point
    // 27, 1 in the device widget is mapped into window coordinates.
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    return shown.pixelColor(device.mapTo(&window, QPoint(27, 1)));
}

// The process's zone, for the clock test; UTC again when it ends.
class LocalZone
{
public:
    explicit LocalZone(const QByteArray &tz)
    {
        // tzset makes the C library read TZ again, so local-time conversions done after this use
        // the new zone.
        qputenv("TZ", tz);
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", "UTC");
        tzset();
    }
};

} // namespace

// Registers the std::function type so QTest can store it in a data column.
Q_DECLARE_METATYPE(DialogFactory)

class TestService : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void textsFit_data();
    void textsFit();

    void passwordFollowsEdits();
    void accessCode_data();
    void accessCode();
    void accessCodeReplaced();
    void brokenAccessSettingsAcceptNothing_data();
    void brokenAccessSettingsAcceptNothing();
    void pressConfig_data();
    void pressConfig();
    void pressConfigShowsNewState();
    void pressConfigWithBrokenSettings_data();
    void pressConfigWithBrokenSettings();
    void unreadableAccessSettings_data();
    void unreadableAccessSettings();

    void tableHeaders();
    void tablePlacement();
    void currentValues();
    void currentValuesFailedRead_data();
    void currentValuesFailedRead();
    void currentValuesWithAnEmptyTable_data();
    void currentValuesWithAnEmptyTable();

    void constantEntry_data();
    void constantEntry();
    void constantEnabling_data();
    void constantEnabling();
    void constantWithoutChannels();
    void constantReadAndWrite();
    void constantFailedRead();

    void clockRange_data();
    void clockRange();
    void clock_data();
    void clock();

    void diagnosticMessages();
    void lastConnectionWriteFailure();

private:
    // A main window whose device object talks to `rig`, with the program directory `dir`.
    static std::unique_ptr<MainWindow> windowOn(DeviceRig &rig, const QTemporaryDir &dir);
};

std::unique_ptr<MainWindow> TestService::windowOn(DeviceRig &rig, const QTemporaryDir &dir)
{
    auto window = std::make_unique<MainWindow>();
    window->appDir = dir.path();
    Vorna3Device *device = deviceOf(*window);
    // attach routes the device object's requests to the rig. Every caller declares the rig before
    // the window, so the window and its device are destroyed first.
    rig.attach(*device);
    // A timeout of 300 and a repeat of 1 keep the tests with a silent device short.
    device->timeout = 300;
    device->repeat = 1;
    return window;
}

void TestService::forms_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("widgets"); // object names, in grid order
    QTest::addColumn<QVector<QVector<int>>>("cells");
    // Cells are row, column, row span and column span. Here the button box sits in row 1, spanning
    // both columns under the label and the field.
    QTest::newRow("password") << DialogFactory(makePressConfig) << "dlgPressConfig"
                              << "Password" << QSize(239, 120)
                              << QStringList{"label", "lePassword", "buttonBox"}
                              << QVector<QVector<int>>{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 2}};
    QTest::newRow("current values")
        << DialogFactory(makeOperativeData) << "dlgOperativeData"
        << "Display current instantaneous values" << QSize(864, 600)
        << QStringList{"tblData", "buttonBox"} << QVector<QVector<int>>{{0, 0, 1, 1}, {1, 0, 1, 1}};
    QTest::newRow("constants") << DialogFactory(makeWriteConstant) << "dlgWriteConstant"
                               << "Record constant primary channels" << QSize(354, 149)
                               << QStringList{"leValue", "spbChan", "pbRead", "pbWrite", "pbClose"}
                               << QVector<QVector<int>>{
                                      {0, 0, 1, 2}, {0, 2, 1, 1}, {1, 0, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};
}

void TestService::forms()
{
    QFETCH(DialogFactory, make);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QStringList, widgets);
    QFETCH(QVector<QVector<int>>, cells);
    Vorna3Device device;
    // Three channels in use, which the constants form takes as its spin box maximum.
    device.CntPrimCh = 3;
    const std::unique_ptr<QDialog> dialog(make(&device));
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->windowTitle(), title);
    QVERIFY(!dialog->parent());
    dialog->show();
    // The dialog must be at least the designed size, since a shown dialog may grow to fit its
    // contents.
    QVERIFY(dialog->width() >= size.width() && dialog->height() >= size.height());
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(cellOf(dialog.get(), qPrintable(widgets[i])), cells[i]);

    if (auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        QCOMPARE(box->orientation(), Qt::Horizontal);
    if (name == QLatin1String("dlgPressConfig")) {
        QCOMPARE(child<QLabel>(dialog.get(), "label")->text(), QStringLiteral("Password:"));
        QCOMPARE(child<QLineEdit>(dialog.get(), "lePassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QDialogButtonBox>(dialog.get(), "buttonBox")->standardButtons(),
                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    } else if (name == QLatin1String("dlgOperativeData")) {
        QCOMPARE(child<QDialogButtonBox>(dialog.get(), "buttonBox")->standardButtons(),
                 QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
    } else {
        QCOMPARE(child<QLineEdit>(dialog.get(), "leValue")->text(), QStringLiteral("0"));
        QCOMPARE(child<QSpinBox>(dialog.get(), "spbChan")->minimum(), 1);
        QCOMPARE(child<QSpinBox>(dialog.get(), "spbChan")->maximum(), 3); // the channels in use
        QCOMPARE(child<QPushButton>(dialog.get(), "pbRead")->text(), QStringLiteral("Read"));
        QCOMPARE(child<QPushButton>(dialog.get(), "pbWrite")->text(), QStringLiteral("Write"));
        QCOMPARE(child<QPushButton>(dialog.get(), "pbClose")->text(), QStringLiteral("Close"));
        auto *grid = child<QGridLayout>(dialog.get(), "gridLayout");
        // Cell 1, 1 lies between Read at column 0 and Write at column 2, and holds an expanding
        // spacer.
        QSpacerItem *spacer = grid->itemAtPosition(1, 1)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
}

void TestService::textsFit_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<bool>("russian");
    for (bool russian : {false, true}) {
        const char *language = russian ? "Russian" : "English";
        QTest::addRow("password, %s", language) << DialogFactory(makePressConfig) << russian;
        QTest::addRow("current values, %s", language) << DialogFactory(makeOperativeData) << russian;
        QTest::addRow("constants, %s", language) << DialogFactory(makeWriteConstant) << russian;
    }
}

void TestService::textsFit()
{
    QFETCH(DialogFactory, make);
    QFETCH(bool, russian);
    // Declared before the dialog, so the translation outlives it.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    Vorna3Device device;
    device.CntPrimCh = 2;
    // Values picked to give the longest texts: a negative seven-digit value, a small negative
    // second value in exponent form, and sixteen site channels.
    device.primCh[0].featsens = 3;
    device.primCh[0].data = -1234567.0f;
    device.primCh[0].value2 = -0.000123456f;
    device.CntSiteCh = 16;
    const std::unique_ptr<QDialog> dialog(make(&device));
    if (russian)
        QVERIFY(dialog->windowTitle().contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))));
    // cutTexts lists the dialog's texts that do not fit their widgets; the list goes into the
    // failure message.
    const QStringList cut = cutTexts(dialog.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

    // The longest numbers of the table keep all their digits too.
    if (auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tblData"))) {
        // Cell 0, 1 holds primary channel 1 with its two values on two lines. Each line must be
        // narrower than the column, and the row tall enough for both.
        const QTableWidgetItem *item = table->item(0, 1);
        QVERIFY(item);
        const QFontMetrics metrics(table->font());
        for (const QString &line : item->text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) < table->columnWidth(1), qPrintable(line));
        QVERIFY(2 * metrics.height() <= table->rowHeight(0));
    }
}

void TestService::passwordFollowsEdits()
{
    dlgPressConfig dialog;
    auto *edit = child<QLineEdit>(&dialog, "lePassword");
    dialog.show();
    // The field follows typing and Backspace, but a setText from the program leaves password as
    // the user last made it.
    QTest::keyClicks(edit, QStringLiteral("Ab1"));
    QCOMPARE(dialog.password, QStringLiteral("Ab1"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(dialog.password, QStringLiteral("Ab"));
    edit->setText(QStringLiteral("set by the program")); // not an edit of the user
    QCOMPARE(dialog.password, QStringLiteral("Ab"));
}

void TestService::accessCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    // Only an exact match passes: a change of case, a trailing space, a prefix, an empty string
    // and a Cyrillic letter in place of a Latin o are all refused.
    QTest::newRow("the factory code") << QString::fromLatin1(FactoryCode) << true;
    QTest::newRow("another case") << QStringLiteral("korbz7") << false;
    QTest::newRow("a character more") << QStringLiteral("KorbZ7 ") << false;
    QTest::newRow("its beginning") << QStringLiteral("KorbZ") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("Cyrillic look-alike") << QStringLiteral("K\u043ErbZ7") << false;
}

void TestService::accessCode()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    // An empty folder holds no access setting, so the factory code is the one accepted.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(ServiceAccess::check(code, dir.path()),
             accepted ? ServiceAccess::Accepted : ServiceAccess::Refused);
    // Checking never writes the settings.
    QVERIFY(!QFile::exists(ServiceAccess::settingsPath(dir.path())));
}

// The administrator's tool writes a digest the program takes; the file never holds the
// code itself, and other groups of it stay.
void TestService::accessCodeReplaced()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = ServiceAccess::settingsPath(dir.path());
    {
        // Another group is written first, to show the tool keeps it when it stores the digest.
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("Other/Key"), 5);
    }
    const QByteArray newCode = "Zeta-\xd0\x96-42"; // UTF-8, with a Cyrillic letter
    QProcess tool;
    // VX_PYTHON can name another interpreter. The script path is built from VX_SOURCE_DIR, and the
    // program directory is the script's argument.
    tool.start(qEnvironmentVariable("VX_PYTHON", QStringLiteral("python3")),
               {QStringLiteral(VX_SOURCE_DIR "/tools/setaccesscode.py"), dir.path()});
    QVERIFY(tool.waitForStarted());
    // The new code goes in on standard input, ending with a newline; closing the channel ends the
    // tool's input.
    tool.write(newCode + '\n');
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Neither the new code nor the factory code may appear in the file.
    QVERIFY(!text.contains(newCode));
    QVERIFY(!text.contains(FactoryCode));
    QVERIFY(text.contains("Digest="));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Other/Key")).toInt(), 5);

    // After the replacement the new code passes and the factory code no longer does. The check
    // also stays case-sensitive for the new code.
    QCOMPARE(ServiceAccess::check(QString::fromUtf8(newCode), dir.path()), ServiceAccess::Accepted);
    QCOMPARE(ServiceAccess::check(QString::fromLatin1(FactoryCode), dir.path()),
             ServiceAccess::Refused);
    QCOMPARE(ServiceAccess::check(QString::fromUtf8(newCode).toLower(), dir.path()),
             ServiceAccess::Refused);
}

void TestService::brokenAccessSettingsAcceptNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a folder stands at the file's name
    // Each row breaks one thing in an otherwise sound setting: a digest without salt or count,
    // salt not in hex, an iteration count too large or not a number, or a group header without its
    // closing bracket.
    QTest::newRow("a digest alone") << QByteArray("[ServiceAccess]\nDigest=00\n");
    QTest::newRow("salt not in hex")
        << QByteArray("[ServiceAccess]\nSalt=zz\nDigest=269d9a3102fa45c360ce2b8693f79cad81475f0"
                      "084b9fe43591fc2aa6be6ccb0\nIterations=20000\n");
    // the factory digest, but a cost beyond reason: refused, not waited for
    QTest::newRow("absurd iteration count") << QByteArray(
        "[ServiceAccess]\nSalt=35fd61c639952ac4a9aeff4914c21e70\nDigest=269d9a3102f"
        "a45c360ce2b8693f79cad81475f0084b9fe43591fc2aa6be6ccb0\nIterations=2000000000\n");
    QTest::newRow("iteration count not a number")
        << QByteArray("[ServiceAccess]\nSalt=35fd61c639952ac4a9aeff4914c21e70\nDigest=269d9a3102f"
                      "a45c360ce2b8693f79cad81475f0084b9fe43591fc2aa6be6ccb0\nIterations=many\n");
    QTest::newRow("malformed group")
        << QByteArray("[ServiceAccess\nSalt=35fd61c639952ac4a9aeff4914c21e70\nDigest=269d9a3102fa"
                      "45c360ce2b8693f79cad81475f0084b9fe43591fc2aa6be6ccb0\nIterations=20000\n");
    // Something else than a file in its place (a named pipe would never give an end).
    QTest::newRow("a folder at the path") << QByteArray();
}

// A damaged setting accepts no code, not even the factory one, and says so to no console.
void TestService::brokenAccessSettingsAcceptNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(damageAccessSettings(dir.path(), content));
    // Capture starts after the damage is in place, so only what check prints counts.
    ConsoleCapture console;
    QVERIFY(console.isCapturing());
    // The verdict is SettingsDamaged, not Refused, so a broken setting is told apart from a wrong
    // code.
    QCOMPARE(ServiceAccess::check(QString::fromLatin1(FactoryCode), dir.path()),
             ServiceAccess::SettingsDamaged);
    const QStringList printed = console.finish();
    QVERIFY2(printed.isEmpty(), qPrintable(printed.join(QLatin1Char('\n'))));
}

void TestService::pressConfig_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // 0 OK, 1 Cancel, 2 Escape
    QTest::addColumn<int>("command"); // -1: nothing is sent
    // Models 3 and 63 take command 29 and model 64 takes command 40; a wrong code, Cancel or
    // Escape sends nothing.
    QTest::newRow("Vorna 3, right code") << 3 << FactoryCode << 0 << 29;
    QTest::newRow("Vorna 4, right code") << 64 << FactoryCode << 0 << 40;
    QTest::newRow("model 63 is a Vorna 3") << 63 << FactoryCode << 0 << 29;
    QTest::newRow("wrong code") << 3 << "KorbZ8" << 0 << -1;
    QTest::newRow("wrong case") << 3 << "KORBZ7" << 0 << -1;
    QTest::newRow("right code, Cancel") << 3 << FactoryCode << 1 << -1;
    QTest::newRow("right code, Escape") << 64 << FactoryCode << 2 << -1;
}

// The device screen's corner asks for the command; whatever the outcome, the user sees
// nothing beyond the prompt.
void TestService::pressConfig()
{
    QFETCH(int, model);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(int, command);
    DeviceRig rig(model);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    // The rig's signature starts at 7, so the 8 checked at the end shows the window read it again
    // after the command.
    QVERIFY(rig.set({{QStringLiteral("signature"), 7}}));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    // The device object's model picks which command goes out.
    device->model = model;
    // Drains the request log, so later calls return only what the command caused.
    rig.requests();

    int prompts = 0;
    QVector<QWidget *> others;
    // Any other modal widget, such as a message box, is collected so the test can prove none was
    // shown.
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgPressConfig *>(w);
        if (!dialog) {
            others << w;
            return;
        }
        ++prompts;
        QVERIFY(!dialog->parent());
        QTest::keyClicks(child<QLineEdit>(dialog, "lePassword"), typed);
        auto *box = child<QDialogButtonBox>(dialog, "buttonBox");
        if (answer == 0)
            box->button(QDialogButtonBox::Ok)->click();
        else if (answer == 1)
            box->button(QDialogButtonBox::Cancel)->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The prompt and the command both run before emit returns, since the count of prompts is read
    // right after.
    emit device->pressconfig();
    QCOMPARE(prompts, 1);
    QVERIFY(others.isEmpty());
    QVERIFY(window->statusBar()->currentMessage().isEmpty());

    const QList<DeviceRequest> log = rig.requests();
    const QJsonArray sent = rig.state().value(QStringLiteral("press_commands")).toArray();
    if (command < 0) {
        QVERIFY(log.isEmpty()); // not even the link was opened
        QVERIFY(sent.isEmpty());
        return;
    }
    // Exactly one write of one register at 0xEF60 carries the command.
    const QList<DeviceRequest> writes = writesTo(log, 0xEF60);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].count, 1);
    // The word holds the command in the high byte and the command XOR 0x5A in the low byte. For
    // example, 29 is 0x1D and 0x1D ^ 0x5A is 0x47, giving 0x1D47; 40 gives 0x2872.
    QCOMPARE(writes[0].word(0), command << 8 | (command ^ 0x5A));
    // press_commands is the rig's record of the commands it received.
    QCOMPARE(sent, QJsonArray{command});
    QCOMPARE(device->configSignature, quint32(8)); // read again after the command, which moved it
}

// The device takes the command into configuration mode; the signature read back after it
// says so, and the screen shows it without waiting for anything to cover it.
void TestService::pressConfigShowsNewState()
{
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    // In operation; the command's step puts the configuration-mode bit up.
    QVERIFY(rig.set({{QStringLiteral("signature"), 0x7FFFFFFF}}));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    ConfigBuilder::typicalConfig(*device);
    // The device object's own copy matches the rig, so the tag is red before any read.
    device->configSignature = 0x7FFFFFFF;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Lets the window paint before its pixels are grabbed; the same is done after the command.
    QCoreApplication::processEvents();
    QCOMPARE(shownTag(*window, *device), QColor(Qt::red));

    ModalAnswer modal([&](QWidget *w) {
        if (auto *dialog = qobject_cast<dlgPressConfig *>(w)) {
            QTest::keyClicks(child<QLineEdit>(dialog, "lePassword"), QLatin1String(FactoryCode));
            child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        }
    });
    emit device->pressconfig();
    QCOMPARE(modal.answered(), 1);
    // The signature read back after the command has the top bit set and the rest clear.
    QCOMPARE(device->configSignature, 0x80000000u);
    QCoreApplication::processEvents();
    QCOMPARE(shownTag(*window, *device), QColor(Qt::green));
}

void TestService::pressConfigWithBrokenSettings_data()
{
    // The same damaged settings as the check without the window.
    brokenAccessSettingsAcceptNothing_data();
}

// The right code meets a damaged setting: nothing reaches the device, and the status line
// names the file (never the code) while the console stays silent.
void TestService::pressConfigWithBrokenSettings()
{
    QFETCH(QByteArray, content);
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    QVERIFY(damageAccessSettings(dir.path(), content));
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    rig.requests();

    // Made inside the callback after the typing, and kept here so the capture outlives the dialog.
    // The check below also proves the prompt was reached.
    std::unique_ptr<ConsoleCapture> console;
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgPressConfig *>(w);
        if (!dialog)
            return;
        QTest::keyClicks(child<QLineEdit>(dialog, "lePassword"), QLatin1String(FactoryCode));
        // From OK on: the check of the code and what the window makes of it.
        console = std::make_unique<ConsoleCapture>();
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    emit device->pressconfig();
    QCOMPARE(modal.answered(), 1);
    QVERIFY(console && console->isCapturing());
    const QStringList printed = console->finish();
    QVERIFY2(printed.isEmpty(), qPrintable(printed.join(QLatin1Char('\n'))));

    const QString status = window->statusBar()->currentMessage();
    // The path appears with native separators; the code does not appear at all.
    QCOMPARE(status, QStringLiteral("The access code setting is damaged, no code is accepted "
                                    "until it is mended: %1")
                         .arg(QDir::toNativeSeparators(ServiceAccess::settingsPath(dir.path()))));
    QVERIFY(!status.contains(QLatin1String(FactoryCode)));
    QVERIFY(rig.requests().isEmpty()); // not even the link was opened
    QVERIFY(rig.state().value(QStringLiteral("press_commands")).toArray().isEmpty());
}

void TestService::unreadableAccessSettings_data()
{
    QTest::addColumn<QString>("temp"); // the temporary folder: a file, full or read-only
    QTest::newRow("a file in the temporary folder's place") << "file";
    QTest::newRow("temporary folder full") << "full";
    QTest::newRow("temporary folder read-only") << "read-only";
}

// A sound access setting that cannot be copied for reading now is not called damaged:
// the verdict and the status line say what failed, no code passes, nothing reaches the
// device and the console stays silent.
void TestService::unreadableAccessSettings()
{
    QFETCH(QString, temp);
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The factory code's own digest, stored: only the copy stands in the way.
    QVERIFY(damageAccessSettings(
        dir.path(), "[ServiceAccess]\nSalt=35fd61c639952ac4a9aeff4914c21e70\nDigest=269d9a3102fa45"
                    "c360ce2b8693f79cad81475f0084b9fe43591fc2aa6be6ccb0\nIterations=20000\n"));
    // QTemporaryDir creates its folder for the owner alone. Modes 0755 and 0644 let the
    // unprivileged user of the read-only row reach and read the setting.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(ServiceAccess::settingsPath(dir.path())).constData(),
                    0644) == 0);
    // With the usual temporary folder the same setting accepts the factory code, so any later
    // failure comes from the temporary folder alone.
    QCOMPARE(ServiceAccess::check(QString::fromLatin1(FactoryCode), dir.path()),
             ServiceAccess::Accepted);

    QTemporaryDir area;
    const QString tempPath = area.filePath(QStringLiteral("tmp"));
    std::unique_ptr<SmallFilesystem> disk;
    if (temp == QLatin1String("file"))
        QVERIFY(damageAccessSettings(area.path(), "no folder\n") &&
                QFile::rename(ServiceAccess::settingsPath(area.path()), tempPath));
    else
        QVERIFY(QDir().mkpath(tempPath));
    if (temp == QLatin1String("full")) {
        // A 64 KiB filesystem is mounted on the folder and then filled, so nothing more can be
        // written there.
        disk = std::make_unique<SmallFilesystem>(tempPath, 64 * 1024);
        if (!disk->isMounted())
            QSKIP("no small filesystem can be mounted here (mounting needs root)");
        disk->fill();
    } else if (temp == QLatin1String("read-only")) {
        // Mode 0555 makes the folder read-only, and area gets 0755 so the unprivileged user can
        // reach it.
        QVERIFY(::chmod(QFile::encodeName(tempPath).constData(), 0555) == 0);
        QVERIFY(::chmod(QFile::encodeName(area.path()).constData(), 0755) == 0);
    }

    // The scenario gathers its checks into a bool instead of using QVERIFY, whose bare return does
    // not fit a lambda returning bool. It can then run directly or through asUnprivilegedUser.
    auto road = [&] {
        // The TMPDIR in force before; mendTemp puts it back.
        const QByteArray previous = qgetenv("TMPDIR");
        std::unique_ptr<ConsoleCapture> console;
        // Each capture is made before the temporary folder fails, as it keeps a file there.
        auto breakTemp = [&] {
            console = std::make_unique<ConsoleCapture>();
            qputenv("TMPDIR", QFile::encodeName(tempPath));
        };
        auto mendTemp = [&] {
            qputenv("TMPDIR", previous);
            // isCapturing is read before finish. Silence needs both a working capture and empty
            // output.
            const bool capturing = console->isCapturing();
            return console->finish().isEmpty() && capturing;
        };
        breakTemp();
        QString readError;
        // readError receives what failed; the status line is expected to carry the same text.
        const ServiceAccess::Verdict verdict =
            ServiceAccess::check(QString::fromLatin1(FactoryCode), dir.path(), &readError);
        bool silent = mendTemp();

        // The window is built after the first check, once TMPDIR is restored, and the log is
        // drained before the prompt.
        const auto window = windowOn(rig, dir);
        rig.requests();
        ModalAnswer modal([&](QWidget *w) {
            if (auto *dialog = qobject_cast<dlgPressConfig *>(w)) {
                QTest::keyClicks(child<QLineEdit>(dialog, "lePassword"),
                                 QLatin1String(FactoryCode));
                // TMPDIR breaks only after the typing and just before OK, so it is the check on OK
                // that meets it.
                breakTemp();
                child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
            }
        });
        emit deviceOf(*window)->pressconfig();
        silent = mendTemp() && silent;
        const QString status = window->statusBar()->currentMessage();

        const QString expected =
            QStringLiteral("No working copy of the access code setting could be made (%2): %1")
                .arg(tempPath, readError);
        bool ok = true;
        // A failed expectation is logged with its reason and the run goes on, so one failure does
        // not hide the others.
        auto expect = [&ok](bool held, const QString &what) {
            if (!held)
                qWarning("%s", qPrintable(what));
            ok = ok && held;
        };
        expect(silent, QStringLiteral("the console was written to"));
        expect(verdict == ServiceAccess::SettingsUnreadable, QStringLiteral("another verdict"));
        expect(!readError.isEmpty(), QStringLiteral("what failed is not told"));
        expect(status == expected, QStringLiteral("the status line shows ") + status);
        expect(rig.requests().isEmpty(), QStringLiteral("the link was opened"));
        expect(rig.state().value(QStringLiteral("press_commands")).toArray().isEmpty(),
               QStringLiteral("the command was sent"));
        return ok;
    };
    // Root may write a read-only folder; a user whom its mode binds may not.
    QVERIFY(temp == QLatin1String("read-only") ? asUnprivilegedUser(road) : road());
}

void TestService::tableHeaders()
{
    Vorna3Device device;
    dlgOperativeData dialog(&device);
    auto *table = child<QTableWidget>(&dialog, "tblData");
    // Ten columns give a number's last digit and nine rows its tens, grouped by kind; with no
    // records the table holds headers only.
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 75);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 50);
    QStringList columns, rows;
    for (int c = 0; c < 10; ++c)
        columns << table->horizontalHeaderItem(c)->text();
    for (int r = 0; r < 9; ++r)
        rows << table->verticalHeaderItem(r)->text();
    QCOMPARE(columns, (QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"}));
    QCOMPARE(rows, (QStringList{"PCD 0x", "PCD 1x", "PCD 2x", "PCD 3x", "Pi 0x", "St 0x", "St 1x",
                                "Cd 0x", "Cd 1x"}));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c)
            QVERIFY(!table->item(r, c)); // no records, no cells
}

void TestService::tablePlacement()
{
    Vorna3Device device;
    // Channel n sits at row n / 10 and column n % 10 within its kind's rows: primaries in rows 0
    // to 3, pipelines in row 4, sites in rows 5 and 6, control channels in rows 7 and 8. Index 0
    // is channel 1, at column 1.
    device.CntPrimCh = 32;
    for (int i = 0; i < 32; ++i) {
        device.primCh[i].featsens = 3;
        device.primCh[i].data = i + 1;
        device.primCh[i].value2 = -(i + 1);
    }
    // Channels 12 and 13 are constants, shown as their value over an empty second line.
    device.primCh[11].featsens = 8; // constants show one value
    device.primCh[12].featsens = 0;
    device.CntPipeCh = 8;
    device.pipeCh[0].current[0] = 1.5f;
    // Values keep six significant digits, so 1234567 shows as 1.23457e+06.
    device.pipeCh[0].current[1] = 1234567.0f;
    device.CntSiteCh = 10;
    // Sites and control channels show one value only; site 10 lands at row 6, column 0.
    device.siteCh[9].current[0] = 0.1f;
    device.CntControlCh = 16;
    device.controlCh[15].current = 16;
    dlgOperativeData dialog(&device);
    auto *table = child<QTableWidget>(&dialog, "tblData");
    auto text = [table](int row, int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QStringLiteral("(none)");
    };
    QCOMPARE(text(0, 1), QStringLiteral("1\n-1"));
    QCOMPARE(text(1, 2), QStringLiteral("12\n"));
    QCOMPARE(text(1, 3), QStringLiteral("13\n"));
    QCOMPARE(text(1, 0), QStringLiteral("10\n-10"));
    QCOMPARE(text(3, 2), QStringLiteral("32\n-32"));
    QCOMPARE(text(3, 3), QStringLiteral("(none)"));
    QCOMPARE(text(4, 1), QStringLiteral("1.5\n1.23457e+06"));
    QVERIFY(text(4, 8) != QStringLiteral("(none)"));
    QCOMPARE(text(4, 9), QStringLiteral("(none)"));
    QCOMPARE(text(6, 0), QStringLiteral("0.1"));
    QCOMPARE(text(6, 1), QStringLiteral("(none)"));
    QCOMPARE(text(8, 6), QStringLiteral("16"));
    // Column 0 of each kind's first row stays empty, as no channel is numbered 0.
    for (int row : {0, 4, 5, 7})
        QCOMPARE(text(row, 0), QStringLiteral("(none)"));
}

void TestService::currentValues()
{
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    device->CntPrimCh = 12;
    for (int i = 0; i < 12; ++i)
        device->primCh[i].featsens = 3;
    device->primCh[11].featsens = 8;
    device->CntPipeCh = 1;
    device->CntSiteCh = 10;
    device->CntControlCh = 1;
    // Simulated values: primaries 0.5, 1.5 and onwards, second values from 100, pipeline 1 and
    // sites 1 and 10 with two values each, and control channels from 40.
    QVERIFY(rig.set({{QStringLiteral("prim"), series(32, 0.5, 1)},
                     {QStringLiteral("value2"), series(16, 100, 1)},
                     {QStringLiteral("pipe"), QJsonArray{QJsonArray{7, 8, 9, 10, 11, 12, 13}}},
                     {QStringLiteral("site"), QJsonArray{QJsonArray{1, 2}, QJsonArray(), QJsonArray(),
                                                         QJsonArray(), QJsonArray(), QJsonArray(),
                                                         QJsonArray(), QJsonArray(), QJsonArray(),
                                                         QJsonArray{21, 22}}},
                     {QStringLiteral("control"), series(16, 40, 1)}}));
    rig.requests();

    QMap<QPair<int, int>, QString> cells;
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgOperativeData *>(w);
        QVERIFY(dialog);
        auto *table = child<QTableWidget>(dialog, "tblData");
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->item(r, c))
                    cells.insert({r, c}, table->item(r, c)->text());
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Close)->click();
    });
    trigger(*window, "actiontbtOperativData");
    QCOMPARE(modal.answered(), 1);
    // One cell per channel in use: 12 primaries, 1 pipeline, 10 sites and 1 control channel.
    QCOMPARE(cells.size(), 12 + 1 + 10 + 1);
    // Channel 12 reads prim[11], 0.5 + 11 = 11.5, and as a constant it has an empty second line.
    QCOMPARE(cells.value({1, 2}), QStringLiteral("11.5\n")); // channel 12 has no second value
    QCOMPARE(cells.value({0, 1}), QStringLiteral("0.5\n100"));
    // Pipeline 1 shows its first two values and site 1 its first; site 10, at row 6, column 0,
    // shows 21, and control channel 1 shows 40.
    QCOMPARE(cells.value({4, 1}), QStringLiteral("7\n8"));
    QCOMPARE(cells.value({5, 1}), QStringLiteral("1"));
    QCOMPARE(cells.value({6, 0}), QStringLiteral("21"));
    QCOMPARE(cells.value({7, 1}), QStringLiteral("40"));
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
    QCOMPARE(device->modified, quint8(0)); // current values are not the configuration
}

void TestService::currentValuesFailedRead_data()
{
    QTest::addColumn<int>("goodRequests"); // answered before the device goes silent
    QTest::addColumn<QString>("status");
    QTest::newRow("silent from the start") << 0 << "No connection to the device";
    QTest::newRow("silent after the second values") << 2 << "The current values could not be read";
    QTest::newRow("only the last read lost") << 5 << "The current values could not be read";
}

// Values of a failed read are never shown as current values; nothing follows the read.
void TestService::currentValuesFailedRead()
{
    QFETCH(int, goodRequests);
    QFETCH(QString, status);
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    device->CntPrimCh = 2;
    device->CntPipeCh = 1;
    device->CntSiteCh = 1;
    device->CntControlCh = 1;
    QList<SimFault> answered;
    for (int i = 0; i < goodRequests; ++i)
        answered << SimFault();
    // The first goodRequests requests are answered, and every later one meets the silent fault
    // given as the default.
    QVERIFY(rig.faults(answered, SimFault().silent()));
    rig.requests();

    // Rejects any dialog that would open; the count of 0 shows the table never opened.
    ModalAnswer modal([&](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    trigger(*window, "actiontbtOperativData");
    QCOMPARE(modal.answered(), 0);
    QCOMPARE(window->statusBar()->currentMessage(), status);
    // probe, second values, primary values, pipelines, sites, control channels; the
    // probe is tried three times
    const int expected = goodRequests == 0 ? 3 : 6;
    // With 2 or 5 requests answered the count is the same 6, so a read after a silent one is still
    // made, once.
    QCOMPARE(rig.requests().size(), expected);
}

void TestService::currentValuesWithAnEmptyTable_data()
{
    QTest::addColumn<int>("empty");   // the table without records: kind 0 to 3
    QTest::addColumn<int>("skipped"); // the read it would have counted for
    QTest::newRow("no primary channels") << 0 << 0x1400;
    QTest::newRow("no pipelines") << 1 << 0x1600;
    QTest::newRow("no sites") << 2 << 0x1800;
    QTest::newRow("no control channels") << 3 << 0x1880;
}

// A read counted by an empty table carries no register: it is not made, and the table
// opens on the values of the others, on a device that refuses requests of none.
void TestService::currentValuesWithAnEmptyTable()
{
    QFETCH(int, empty);
    QFETCH(int, skipped);
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    // The four counts in kind order, so the row's kind picks which one is set to zero.
    qint32 *counts[] = {&device->CntPrimCh, &device->CntPipeCh, &device->CntSiteCh,
                        &device->CntControlCh};
    for (qint32 *count : counts)
        *count = 2;
    *counts[empty] = 0;
    rig.requests();

    ModalAnswer modal([&](QWidget *w) {
        QVERIFY(qobject_cast<dlgOperativeData *>(w));
        qobject_cast<QDialog *>(w)->reject();
    });
    trigger(*window, "actiontbtOperativData");
    QCOMPARE(modal.answered(), 1);
    QCOMPARE(device->errorCount, 0);
    QList<int> reads;
    for (const DeviceRequest &r : rig.requests()) {
        // No request may ask for zero registers or draw an exception from the device.
        QVERIFY2(r.count != 0, qPrintable(QString::number(r.start, 16)));
        QVERIFY(!r.exception);
        if (r.function == 0x03)
            reads << r.start;
    }
    // The reads in order: 0x0002 first, then one per table, less the one for the empty table.
    QList<int> all{0x0002, 0x1400, 0x1600, 0x1800, 0x1880};
    all.removeOne(skipped);
    QCOMPARE(reads, all);
}

void TestService::constantEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("written");
    // A decimal comma is taken as a point. Text that is not a number, or that exceeds a float,
    // turns into 0 both in the field and in the record.
    QTest::newRow("decimal comma") << "1,5" << "1.5" << 1.5f;
    QTest::newRow("not a number") << "abc" << "0" << 0.0f;
    QTest::newRow("exponent") << "2.5e3" << "2500" << 2500.0f;
    QTest::newRow("beyond a float") << "1e40" << "0" << 0.0f;
}

// The value typed is what Write puts into the record (no device: the write itself fails).
void TestService::constantEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(float, written);
    Vorna3Device device;
    device.typeConnection = 0;
    device.portName = QStringLiteral("/dev/vx-no-such-port");
    device.CntPrimCh = 1;
    device.primCh[0].featsens = 8;
    dlgWriteConstant dialog(&device);
    dialog.show();
    auto *edit = child<QLineEdit>(&dialog, "leValue");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    // The write runs on press, so the record is checked between press and release.
    QTest::mousePress(child<QPushButton>(&dialog, "pbWrite"), Qt::LeftButton);
    QCOMPARE(device.primCh[0].data, written);
    // The written value also becomes the channel's max, and the dialog reports a changed record
    // even though the link failed.
    QCOMPARE(device.primCh[0].max, written);
    QVERIFY(dialog.changedRecords());
    QTest::mouseRelease(child<QPushButton>(&dialog, "pbWrite"), Qt::LeftButton);
}

void TestService::constantEnabling_data()
{
    QTest::addColumn<int>("featsens");
    QTest::addColumn<bool>("writable");
    // featsens 8 and 0 mark constants, which Write accepts; 3 and 1 are not accepted.
    QTest::newRow("measured (3)") << 3 << false;
    QTest::newRow("constant (8)") << 8 << true;
    QTest::newRow("constant (0)") << 0 << true;
    QTest::newRow("measured (1)") << 1 << false;
}

void TestService::constantEnabling()
{
    QFETCH(int, featsens);
    QFETCH(bool, writable);
    Vorna3Device device;
    device.CntPrimCh = 3;
    device.primCh[0].featsens = featsens;
    device.primCh[1].featsens = 8;
    device.primCh[2].featsens = featsens;
    dlgWriteConstant dialog(&device);
    auto *write = child<QPushButton>(&dialog, "pbWrite");
    auto *spin = child<QSpinBox>(&dialog, "spbChan");
    // Write follows the spin box channel, and channel 2 is always a constant here.
    QCOMPARE(write->isEnabled(), writable); // channel 1 at the start
    spin->setValue(2);
    QVERIFY(write->isEnabled());
    spin->setValue(3);
    QCOMPARE(write->isEnabled(), writable);
    QVERIFY(child<QPushButton>(&dialog, "pbRead")->isEnabled()); // every channel reads
}

void TestService::constantWithoutChannels()
{
    Vorna3Device device;
    device.typeConnection = 0;
    device.portName = QStringLiteral("/dev/vx-no-such-port");
    device.CntPrimCh = 0;
    device.primCh[0].featsens = 8;
    const float max = device.primCh[0].max;
    QSignalSpy errors(&device, &Vorna3Device::setErr);
    dlgWriteConstant dialog(&device);
    auto *read = child<QPushButton>(&dialog, "pbRead");
    auto *write = child<QPushButton>(&dialog, "pbWrite");
    QVERIFY(!read->isEnabled());
    QVERIFY(!write->isEnabled());
    QVERIFY(!child<QSpinBox>(&dialog, "spbChan")->isEnabled());
    // The disabled Read ignores the click, and emitting pressed directly on Write changes nothing
    // either.
    read->click();
    emit write->pressed();
    QCOMPARE(errors.count(), 0); // the link was never tried
    QCOMPARE(device.primCh[0].max, max);
    QVERIFY(!dialog.changedRecords());
}

// A value read keeps all its digits through to the write, even though the field shows
// only six; the record and the configuration's modified flag follow the write.
void TestService::constantReadAndWrite()
{
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    device->CntPrimCh = 32;
    device->primCh[31].featsens = 8;
    QJsonArray prim = series(32, 1, 1);
    // Channel 1 holds 1234567, seven digits, which the field shows as 1.23457e+06.
    prim[0] = 1234567.0;
    QVERIFY(rig.set({{QStringLiteral("prim"), prim}}));
    rig.requests();

    QList<DeviceRequest> readLog;
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgWriteConstant *>(w);
        QVERIFY(dialog);
        auto *edit = child<QLineEdit>(dialog, "leValue");
        child<QPushButton>(dialog, "pbRead")->click();
        readLog = rig.requests();
        QCOMPARE(edit->text(), QStringLiteral("1.23457e+06"));
        // An unedited field losing focus must keep the full value read, not the six digits shown.
        emit edit->editingFinished(); // the field loses the focus unedited
        child<QSpinBox>(dialog, "spbChan")->setValue(32);
        QTest::mousePress(child<QPushButton>(dialog, "pbWrite"), Qt::LeftButton);
        QTest::mouseRelease(child<QPushButton>(dialog, "pbWrite"), Qt::LeftButton);
        child<QPushButton>(dialog, "pbClose")->click();
    });
    trigger(*window, "actionWriteConstant");
    QCOMPARE(modal.answered(), 1);

    QCOMPARE(readLog.size(), 2); // probe and the read
    QCOMPARE(readLog[1].function, 0x03);
    // The read takes two registers, one float, at 0x1400 for channel 1.
    QCOMPARE(readLog[1].start, 0x1400);
    QCOMPARE(readLog[1].count, 2);
    // Channel 32 is index 31: 0x1400 + 2 * 31 = 0x143E.
    const QList<DeviceRequest> writes = writesTo(rig.requests(), 0x143E);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].count, 2);
    // 1234567 is 0x4996B438: the low word goes first
    QCOMPARE(writes[0].data.toHex(), QByteArray("b4384996"));
    QCOMPARE(rig.state().value(QStringLiteral("prim")).toArray().at(31).toDouble(), 1234567.0);
    QCOMPARE(device->primCh[31].data, 1234567.0f);
    QCOMPARE(device->primCh[31].max, 1234567.0f);
    QCOMPARE(device->modified, quint8(1));
}

void TestService::constantFailedRead()
{
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    Vorna3Device *device = deviceOf(*window);
    device->CntPrimCh = 1;
    device->primCh[0].featsens = 8;
    QVERIFY(rig.set({{QStringLiteral("prim"), QJsonArray{5}}}));

    QString afterFailure;
    QString status;
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgWriteConstant *>(w);
        QVERIFY(dialog);
        auto *read = child<QPushButton>(dialog, "pbRead");
        read->click();
        // The rig's value turns to 6, but the read that would fetch it goes unanswered, so the
        // field keeps the 5 read before.
        QVERIFY(rig.set({{QStringLiteral("prim"), QJsonArray{6}}}));
        // the probe answers, the read does not
        QVERIFY(rig.faults({SimFault()}, SimFault().silent()));
        read->click();
        afterFailure = child<QLineEdit>(dialog, "leValue")->text();
        status = window->statusBar()->currentMessage();
        // Faults are cleared so the write that follows reaches the rig.
        QVERIFY(rig.faults({}));
        QTest::mousePress(child<QPushButton>(dialog, "pbWrite"), Qt::LeftButton);
        QTest::mouseRelease(child<QPushButton>(dialog, "pbWrite"), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    rig.requests();
    trigger(*window, "actionWriteConstant");
    QCOMPARE(modal.answered(), 1);
    QCOMPARE(afterFailure, QStringLiteral("5"));
    QVERIFY(!status.isEmpty());
    const QList<DeviceRequest> writes = writesTo(rig.requests(), 0x1400);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].data.toHex(), QByteArray("000040a0")); // 5, the value last read
    QCOMPARE(device->primCh[0].data, 5.0f);
}

void TestService::clockRange_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<int>("zone");
    const QDate start(1970, 1, 1);
    // fromComputerTime gives whole seconds since 1970 UTC and the offset in minutes east. It fails
    // before 1970 and from 0xFFFFFFFF seconds on.
    QTest::newRow("1970 exactly") << QDateTime(start, QTime(0, 0), Qt::UTC) << true << 0u << 0;
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC)
                                 << false << 0u << 0;
    QTest::newRow("last second") << QDateTime(QDate(2106, 2, 7), QTime(6, 28, 14), Qt::UTC)
                                 << true << 0xFFFFFFFEu << 0;
    QTest::newRow("all ones") << QDateTime(QDate(2106, 2, 7), QTime(6, 28, 15), Qt::UTC) << false
                              << 0u << 0;
    QTest::newRow("beyond 32 bits") << QDateTime(QDate(2200, 1, 1), QTime(0, 0), Qt::UTC) << false
                                    << 0u << 0;
    // 13:00 at +3 h is 10:00 UTC, which is 1714557600; the zone is 180.
    QTest::newRow("3 hours east")
        << QDateTime(QDate(2024, 5, 1), QTime(13, 0), Qt::OffsetFromUTC, 3 * 3600) << true
        << 1714557600u << 180;
    // An offset of -(3 h 30 min 30 s) is -210.5 minutes, cut to -210; 09:30 local is 13:00:30 UTC,
    // which is 1714568430.
    QTest::newRow("half an hour west, truncated")
        << QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::OffsetFromUTC, -(3 * 3600 + 1830))
        << true << 1714568430u << -210;
}

void TestService::clockRange()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, inRange);
    QFETCH(quint32, seconds);
    QFETCH(int, zone);
    quint32 gotSeconds = 0;
    int gotZone = 0;
    QCOMPARE(DeviceClock::fromComputerTime(now, gotSeconds, gotZone), inRange);
    if (inRange) {
        QCOMPARE(gotSeconds, seconds);
        QCOMPARE(gotZone, zone);
    }
}

void TestService::clock_data()
{
    QTest::addColumn<int>("computerZone"); // minutes east of UTC
    QTest::addColumn<int>("deviceZone");
    QTest::addColumn<int>("timeForm");
    QTest::newRow("computer 180, device 120") << 180 << 120 << 0;
    QTest::newRow("computer on UTC, device 180") << 0 << 180 << 0;
    QTest::newRow("computer 60 west, device on UTC") << -60 << 0 << 0;
    QTest::newRow("computer 300, device 180") << 300 << 180 << 0;
    QTest::newRow("zones equal") << 180 << 180 << 0;
    QTest::newRow("half-hour zone, same as the device") << 330 << 330 << 0;
    QTest::newRow("an OLE date, computer 180, device 120") << 180 << 120 << 1;
    QTest::newRow("an OLE date, computer on UTC, device 180") << 0 << 180 << 1;
}

// The clock goes out as the computer's time in the device's zone, so that an event the
// device stamps right after it shows in the program's own event list at the computer's
// time, whatever the two zones.
void TestService::clock()
{
    QFETCH(int, computerZone);
    QFETCH(int, deviceZone);
    QFETCH(int, timeForm);
    // POSIX counts the zone west of UTC.
    const int west = -computerZone;
    // Builds a POSIX zone such as XST-3:00 for 180 minutes east, or XST-5:30 for 330.
    const LocalZone zone(QStringLiteral("XST%1%2:%3")
                             .arg(west < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(west) / 60)
                             .arg(qAbs(west) % 60, 2, 10, QLatin1Char('0'))
                             .toLatin1());
    // Confirms the zone took hold before anything relies on it.
    QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 60 * computerZone);
    DeviceRig rig(Vorna3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QVERIFY(
        rig.set({{QStringLiteral("zone"), deviceZone}, {QStringLiteral("time_form"), timeForm}}));
    QTemporaryDir dir;
    const auto window = windowOn(rig, dir);
    rig.requests();

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    trigger(*window, "actionSinchroTime");
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    // The device's clock runs in its own zone: the computer's time moved by the device's
    // zone less the computer's.
    const qint64 shift = 60 * (deviceZone - computerZone);
    // The clock the rig received, compared with the computer's time sampled on both sides of the
    // sync.
    const qint64 clock = qint64(rig.state().value(QStringLiteral("clock")).toDouble());
    QVERIFY2(
        clock >= before + shift && clock <= after + shift,
        qPrintable(
            QStringLiteral("%1 not in %2..%3").arg(clock).arg(before + shift).arg(after + shift)));
    QList<int> starts;
    for (const DeviceRequest &r : rig.requests())
        if (r.function == 0x03 || r.function == 0x10)
            starts << r.start;
    // The sync's reads and writes in order, with nothing before or after them.
    QCOMPARE(starts, (QList<int>{0xEF58, 0xEF5A, 0xEF50}));
    QVERIFY(window->statusBar()->currentMessage().isEmpty());

    // An event the device stamps now, by its clock, read in the diagnostic messages.
    constexpr int PowerArchive = 0;
    // The simulator stamps an event in archive 0 by its own clock.
    QVERIFY(rig.simulator()
                .command({{QStringLiteral("cmd"), QStringLiteral("event_stamp")},
                          {QStringLiteral("archive"), PowerArchive},
                          {QStringLiteral("words"), QJsonArray{6}}})
                .value(QStringLiteral("ok"))
                .toBool());
    QString shown;
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgArhivError *>(w);
        QVERIFY(dialog);
        child<QComboBox>(dialog, "cbxTypeArhiv")->setCurrentIndex(PowerArchive);
        // A day either side of the sync, so the event falls inside the range.
        const QDateTime now = QDateTime::fromSecsSinceEpoch(before);
        child<QDateTimeEdit>(dialog, "dteStart")->setDateTime(now.addDays(-1));
        child<QDateTimeEdit>(dialog, "dteStop")->setDateTime(now.addDays(1));
        child<QPushButton>(dialog, "pbRead")->click();
        shown = child<QTextEdit>(dialog, "teErrors")->toPlainText();
        dialog->reject();
    });
    trigger(*window, "actionArhivError");
    QCOMPARE(modal.answered(), 1);
    // Within a second of the computer's time at the sync.
    QStringList times;
    // Local times from a second before the sync to a second after, in the format of the shown
    // stamp.
    for (qint64 t = before - 1; t <= after + 1; ++t)
        times << QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("dd-MM-yy hh:mm.ss"));
    const QRegularExpression stamp(QStringLiteral("\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d\\.\\d\\d"));
    const QString got = stamp.match(shown).captured();
    QVERIFY2(times.contains(got),
             qPrintable(shown + QStringLiteral(" not at ") + times.join(", ")));
}

void TestService::diagnosticMessages()
{
    // A bare window with no rig; only the opening of the dialog is checked.
    MainWindow window;
    bool opened = false;
    ModalAnswer modal([&](QWidget *w) {
        auto *dialog = qobject_cast<dlgArhivError *>(w);
        QVERIFY(dialog);
        opened = true;
        QVERIFY(!dialog->parent());
        dialog->reject();
    });
    trigger(window, "actionArhivError");
    QVERIFY(opened);
}

void TestService::lastConnectionWriteFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file named file, so file/program can never become a folder.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // First a directory that cannot be made, then the temporary folder itself, where the write
    // succeeds.
    for (const QString &appDir : {dir.filePath(QStringLiteral("file/program")), dir.path()}) {
        MainWindow window;
        window.appDir = appDir;
        ModalAnswer modal([](QWidget *w) {
            child<QDialogButtonBox>(w, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        trigger(window, "actionTbtConnectSetting");
        QCOMPARE(modal.answered(), 1);
        const bool written = QFile::exists(appDir + QStringLiteral("/lastconn.ini"));
        QCOMPARE(written, appDir == dir.path());
        // The status line stays empty exactly when the file was written, and on failure it names
        // the directory.
        QCOMPARE(window.statusBar()->currentMessage().isEmpty(), written);
        if (!written)
            QVERIFY(window.statusBar()->currentMessage().contains(appDir));
    }
}

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(TestService)
#include "tst_service.moc"
