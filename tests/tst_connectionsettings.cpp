/*
 * Tests the connection-settings dialog, the reading and writing of lastconn.ini, and the main
 * window's settings action and device exchanges that use them, with Qt Test. Opening builds a
 * dialog from a chosen set of values and Form finds its widgets by object name, so each dialog
 * test opens a dialog, works its widgets and compares the dialog's public members. The window
 * tests point a MainWindow's appDir at a temporary directory, write or spoil lastconn.ini there,
 * call readLastConnection or trigger actions, and answer the modal dialogs that open through a
 * ModalAnswer callback. A full temporary folder, unreadable files and a restricted user drive the
 * failure paths, which are checked through the status line, the setErr signals and what a
 * DeviceRig simulator receives.
 */
#include "mainwindow/dlgconnectionsettings.h"
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "save/systemreason.h"
#include "reports/dlgarhivprt.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/modalanswer.h"
#include "support/smalldisk.h"
#include "support/systemlocale.h"
#include "support/textfit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// How lastconn.ini stands at its name and still cannot be read.
enum class Unreadable { Folder, NoRights, ReadError };

} // namespace

// Registering both enums as metatypes lets QTest::addColumn and QFETCH carry them as data columns
// in unreadableSettings_data.
Q_DECLARE_METATYPE(Unreadable)
Q_DECLARE_METATYPE(DeviceRig::Transport)

namespace
{

// The settings a dialog is opened with; each test changes what it looks at.
struct Opening {
    // Link type as the dialog takes it: linkType_data pairs 0 with the serial button, 1 with TCP
    // and 2 with UDP; any other value is kept as passed.
    int type = 0;
    int baud = 115200;
    // Model 3 shows the user-area box rather than the screen-groups box, as flagCheckBoxes_data
    // expects.
    int model = 3;
    QString ip = QStringLiteral("127.0.0.1");
    // Held as quint8, so a test's value must fit 0 to 255; spinBoxesKeepValuesPassedIn passes 0
    // and 250, both outside the spin box's 1 to 247.
    quint8 netAdr = 1;
    int timeout = 1000;
    int repeat = 2;
    // The six exchange flags in the constructor's order channelEn, comPortsEn, ethEn, sysEn,
    // userAreaEn, screenEn; by default only the first is set.
    bool flags[6] = {true, false, false, false, false, false};
    bool defaults = false; // opened on settings that could not be read
    bool noValues = false; // opened on a file that gave none of the settings

    // Builds the dialog without a parent, then marks how its values were obtained; when both
    // markers are set only noteNoValues runs, so defaults and noValues together give the no-values
    // text.
    std::unique_ptr<DlgConnectionSettings> open() const
    {
        auto dialog = std::make_unique<DlgConnectionSettings>(type, baud, model, ip, netAdr,
                                                              timeout, repeat, flags[0], flags[1],
                                                              flags[2], flags[3], flags[4],
                                                              flags[5]);
        if (noValues)
            dialog->noteNoValues();
        else if (defaults)
            dialog->noteDefaults();
        return dialog;
    }
};

// The dialog's widgets, found by their object names.
struct Form {
    // d is declared before the widget pointers, so it is already set when their initialisers call
    // get(); members are built in declaration order.
    explicit Form(QWidget *dialog) : d(dialog) {}

    // A miss ends the whole run through qFatal, so no caller ever receives a null widget.
    template <class T> T *get(const char *name) const
    {
        T *widget = d->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    QWidget *d;
    QRadioButton *rbtComPort = get<QRadioButton>("rbtComPort");
    QRadioButton *rbtTCPIP = get<QRadioButton>("rbtTCPIP");
    QRadioButton *rbtUDPIP = get<QRadioButton>("rbtUDPIP");
    QLabel *lblBaud = get<QLabel>("lblBaud");
    QComboBox *cbxComPort = get<QComboBox>("cbxComPort");
    QLineEdit *leIPAddr = get<QLineEdit>("leIPAddr");
    QToolButton *tbUpdateComPort = get<QToolButton>("tbUpdateComPort");
    QComboBox *cbxBaudRate = get<QComboBox>("cbxBaudRate");
    QSpinBox *spbTimeout = get<QSpinBox>("spbTimeout");
    QSpinBox *spbRepeat = get<QSpinBox>("spbRepeat");
    QSpinBox *spbNetAdr = get<QSpinBox>("spbNetAdr");
    QCheckBox *cbxChannelEn = get<QCheckBox>("cbxChannelEn");
    QCheckBox *cbxComPortsEn = get<QCheckBox>("cbxComPortsEn");
    QCheckBox *cbxEthEn = get<QCheckBox>("cbxEthEn");
    QCheckBox *cbxSysEn = get<QCheckBox>("cbxSysEn");
    QCheckBox *cbxUserAreaEn = get<QCheckBox>("cbxUserAreaEn");
    QCheckBox *cbxScreenEn = get<QCheckBox>("cbxScreenEn");
    QDialogButtonBox *buttonBox = get<QDialogButtonBox>("buttonBox");
    // The note shown only when the dialog was marked through noteDefaults or noteNoValues.
    QLabel *lblDefaults = get<QLabel>("lblDefaults");
};

// The machine's serial port names in the order QSerialPortInfo reports them; empty on a machine
// without any, which portList and actionAcceptedKeepsSettings allow for.
QStringList portNames()
{
    QStringList names;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        names << port.portName();
    return names;
}

// Item texts of a combo box in list order, so whole lists compare in one step.
QStringList listed(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Creates or truncates the file so it holds exactly text. A failed open is recorded by QVERIFY and
// returns from this helper only; the calling test keeps running.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Gives an empty array both for a missing file and for an empty one, which lets tests compare
// contents before and after whether or not the file exists.
QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The device widget is found among the window's children by its object name; callers dereference
// the result directly.
Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

// The window's exchange flags, in their order.
QVector<bool> flagsOf(const MainWindow &w)
{
    // Same order as Opening::flags and the dialog's checkboxes, so vectors compare position by
    // position.
    return {w.channelEn, w.comPortsEn, w.ethEn, w.sysEn, w.userAreaEn, w.screenEn};
}

// The program's temporary folder while it starts: a small filesystem of its own, full,
// so that no working copy of lastconn.ini can be made there until freeRoom().
class FullTempFolder
{
public:
    // Keeps TMPDIR and whether it was set before changing anything. When the small filesystem
    // cannot be mounted the constructor returns before filling or redirecting, leaving TMPDIR as
    // it was and isFull() false so the caller can skip.
    FullTempFolder() : oldTemp(qgetenv("TMPDIR")), hadTemp(qEnvironmentVariableIsSet("TMPDIR"))
    {
        QDir().mkpath(folder);
        // A 64 KiB filesystem mounted on the folder, small enough to fill completely.
        disk = std::make_unique<SmallFilesystem>(folder, 64 * 1024);
        if (!disk->isMounted())
            return;
        disk->fill();
        // TMPDIR points at the folder only once it is full, so a window built after this object
        // finds a temporary folder with no room.
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    // Restores the variable exactly: an earlier value is put back, and a variable that was never
    // set is removed rather than left empty.
    ~FullTempFolder()
    {
        if (hadTemp)
            qputenv("TMPDIR", oldTemp);
        else
            qunsetenv("TMPDIR");
    }
    FullTempFolder(const FullTempFolder &) = delete;
    FullTempFolder &operator=(const FullTempFolder &) = delete;

    // The tests take a mounted disk as full, since the constructor fills it right after mounting.
    bool isFull() const { return disk->isMounted(); }
    // Deletes the folder's filler file; the tests expect a working copy to fit afterwards. It
    // changes no member, so it is callable on the const objects the tests hold.
    void freeRoom() const { QFile::remove(folder + QStringLiteral("/filler")); }
    // The status text expected when no working copy fits: %1 takes the folder and %2 the system's
    // text for ENOSPC, since arg with two strings fills the lower-numbered marker with the first.
    QString noCopyText() const
    {
        return QStringLiteral("No working copy of the connection settings could be made (%2): %1")
            .arg(folder, systemReason(ENOSPC));
    }

private:
    QByteArray oldTemp;
    bool hadTemp;
    // Declared before folder because folder's initialiser reads it; destruction runs in reverse,
    // so disk goes first and root's directory last.
    QTemporaryDir root;
    // A tmp subfolder of the temporary directory, created by the constructor's mkpath before the
    // disk is mounted on it.
    QString folder = root.filePath(QStringLiteral("tmp"));
    std::unique_ptr<SmallFilesystem> disk; // unmounted before its folder goes
};

// What the user saved in an earlier run: a TCP link to this machine.
const QByteArray SavedLink = "[General]\nTypeConnect=1\nNetAddr=5\nBaudRate=19200\n"
                             "IPaddr=127.0.0.1\nTimeout=800\nRepeat=3\n";

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot with a _data partner runs once for each row
// that partner adds.
class TestConnectionSettings : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void formIsTranslated();
    void noTextIsCut_data();
    void noTextIsCut();

    void linkType_data();
    void linkType();
    void radioButtonsChooseLinkType();

    void baudRate_data();
    void baudRate();
    void spinBoxesKeepValuesPassedIn_data();
    void spinBoxesKeepValuesPassedIn();
    void ipAddressAsTyped();

    void flagCheckBoxes_data();
    void flagCheckBoxes();

    void portList();

    void lastConnectionRoundTrip_data();
    void lastConnectionRoundTrip();

    void actionOpensDialogWithSettings();
    void actionAcceptedKeepsSettings();
    void actionCancelledChangesNothing_data();
    void actionCancelledChangesNothing();

    void startUpWithoutWorkingCopy_data();
    void startUpWithoutWorkingCopy();
    void exchangeReadsUnreadSettings_data();
    void exchangeReadsUnreadSettings();
    void dialogOnUnreadSettingsKeepsFile();
    void unreadableSettings_data();
    void unreadableSettings();
    void reasonInTheUsersLanguage_data();
    void reasonInTheUsersLanguage();
    void settingsTheUserMayNotRead_data();
    void settingsTheUserMayNotRead();
    void settingsWithoutValues_data();
    void settingsWithoutValues();

private:
    // A main window whose program directory is `dir`, holding a lastconn.ini that keeps
    // the device on this machine.
    static std::unique_ptr<MainWindow> windowIn(const QTemporaryDir &dir);
};

std::unique_ptr<MainWindow> TestConnectionSettings::windowIn(const QTemporaryDir &dir)
{
    auto window = std::make_unique<MainWindow>();
    // appDir directs the window's own reads and saves of lastconn.ini to the temporary directory,
    // as the later file checks rely on.
    window->appDir = dir.path();
    writeText(LastConnection::filePath(dir.path()),
              "[General]\nTypeConnect=1\nNetAddr=5\nBaudRate=19200\nIPaddr=127.0.0.1\n"
              "Timeout=800\nRepeat=3\n");
    LastConnection::read(*deviceOf(*window), dir.path());
    return window;
}

void TestConnectionSettings::form()
{
    const auto dialog = Opening().open();
    const Form ui(dialog.get());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Communications settings"));
    // Size is compared exactly; noTextIsCut later treats 452 by 363 as the least the dialog may
    // have.
    QCOMPARE(dialog->size(), QSize(452, 363));
    QCOMPARE(dialog->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QVERIFY(!dialog->parent());
    // Exactly five speeds in ascending order; baudRate depends on this list for which passed
    // speeds are shown as themselves.
    QCOMPARE(listed(ui.cbxBaudRate), (QStringList{"9600", "19200", "38400", "57600", "115200"}));
    QCOMPARE(ui.spbTimeout->minimum(), 300);
    // 25001 is the top of the time-out's range; spinBoxesKeepValuesPassedIn sets it to show the
    // top end is accepted.
    QCOMPARE(ui.spbTimeout->maximum(), 25001);
    QCOMPARE(ui.spbRepeat->minimum(), 1);
    QCOMPARE(ui.spbRepeat->maximum(), 6);
    QCOMPARE(ui.spbNetAdr->minimum(), 1);
    // Values passed outside 1 to 247 are clamped on screen but kept in netAdr, as
    // spinBoxesKeepValuesPassedIn checks.
    QCOMPARE(ui.spbNetAdr->maximum(), 247);
    QVERIFY(!ui.cbxComPort->isEditable());
    QVERIFY(!ui.cbxBaudRate->isEditable());
    QVERIFY(!ui.tbUpdateComPort->icon().isNull());
    QCOMPARE(ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The port list and the IP address share one place.
    QCOMPARE(ui.cbxComPort->pos(), ui.leIPAddr->pos());
    QVERIFY(ui.lblDefaults->isHidden()); // only settings that could not be read have it

    // The dialog is never shown, yet each button click still sets result(), the later click
    // overwriting the earlier.
    ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestConnectionSettings::formIsTranslated()
{
    // The translator is installed only while the dialog is built: the texts checked afterwards
    // were set at construction and stay Russian after it is removed.
    QTranslator translator;
    // Loaded from the resources built into the test, so the check does not depend on files beside
    // the program.
    QVERIFY(translator.load(QStringLiteral(":/vx_ru.qm")));
    QCoreApplication::installTranslator(&translator);
    const auto dialog = Opening().open();
    const Form ui(dialog.get());
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Настройки связи"));
    QCOMPARE(ui.cbxScreenEn->text(),
             QString::fromUtf8("Разрешить обработку настроек групп (экранов пользователя)"));
    // The defaults note is already translated although lblDefaults is hidden for these Opening
    // values.
    QCOMPARE(ui.lblDefaults->text(),
             QString::fromUtf8("Сохранённые настройки связи не удалось прочитать: показаны "
                               "значения по умолчанию, а не сохранённые настройки."));
    // Reinstalling the translator around noteNoValues shows that the call sets its text when it
    // runs, in the language installed at that moment.
    QCoreApplication::installTranslator(&translator);
    dialog->noteNoValues();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(ui.lblDefaults->text(),
             QString::fromUtf8("В файле сохранённых настроек связи нет ни одной из них: "
                               "показаны значения по умолчанию."));
}

void TestConnectionSettings::noTextIsCut_data()
{
    // Eight rows, four cases in each language. Type 0 shows the serial fields and type 1 the IP
    // field; model 3 shows the user-area box and model 65 the screen-groups box, so both pairs of
    // hideable widgets are covered, with and without the note.
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<bool>("noValues");
    for (bool russian : {false, true}) {
        const char *language = russian ? "Russian" : "English";
        QTest::addRow("%s, serial port, Vorna 3", language) << russian << 0 << 3 << false << false;
        QTest::addRow("%s, tcp, Vorna 4", language) << russian << 1 << 65 << false << false;
        QTest::addRow("%s, the defaults noted", language) << russian << 0 << 3 << true << false;
        QTest::addRow("%s, a file without values noted", language)
            << russian << 1 << 65 << false << true;
    }
}

// Every text shows whole, in either language and whichever fields the link type and the
// model show; the dialog never shrinks below its own size.
void TestConnectionSettings::noTextIsCut()
{
    QFETCH(bool, russian);
    QFETCH(int, type);
    QFETCH(int, model);
    QFETCH(bool, defaults);
    QFETCH(bool, noValues);
    // Only Russian rows create the translation; it lives until the test returns, covering the
    // dialog's construction.
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    Opening opening;
    opening.type = type;
    opening.model = model;
    opening.defaults = defaults;
    opening.noValues = noValues;
    const auto dialog = opening.open();
    // cutTexts lists each text that does not fit; joined one per line, they become the failure
    // message.
    const QStringList cut = cutTexts(dialog.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // Translation or the note may make the dialog larger than the 452 by 363 that form() expects,
    // never smaller.
    QVERIFY(dialog->width() >= 452 && dialog->height() >= 363);
    // Numbers and names show whole in their fields too.
    for (QWidget *field : dialog->findChildren<QWidget *>())
        if ((qobject_cast<QSpinBox *>(field) || qobject_cast<QComboBox *>(field)) &&
            field->isVisible())
            QVERIFY2(field->width() >= field->sizeHint().width() &&
                         field->height() >= field->sizeHint().height(),
                     qPrintable(field->objectName()));
    // Hidden spin boxes and combo boxes were skipped above since their size does not show; the
    // note is visible exactly when either marker was set.
    const Form ui(dialog.get());
    QCOMPARE(ui.lblDefaults->isVisible(), defaults || noValues);
    // The sizes the form was drawn with stay as the least.
    QVERIFY(ui.spbTimeout->width() >= 71 && ui.spbRepeat->width() >= 42);
    // 71, 42, 111 and 115 are the pixel sizes the test takes as the least each field and the group
    // box may have.
    QVERIFY(ui.cbxBaudRate->width() >= 111);
    QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("groupBox"))->height() >= 115);
    // The port list and the IP address share one place.
    ui.cbxComPort->show();
    ui.leIPAddr->show();
    // The link type hides one of the two widgets, so both are shown and the layout recomputed
    // before their top-left corners are compared.
    dialog->layout()->activate();
    QCOMPARE(ui.cbxComPort->geometry().topLeft(), ui.leIPAddr->geometry().topLeft());
}

void TestConnectionSettings::linkType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("serial"); // the serial line's fields show, not the IP address
    QTest::addColumn<QString>("checked");
    QTest::newRow("serial port") << 0 << true << "rbtComPort";
    QTest::newRow("tcp") << 1 << false << "rbtTCPIP";
    QTest::newRow("udp") << 2 << false << "rbtUDPIP";
    // Type 5 matches no button: UDP is checked on screen while typeConnection still reads 5.
    QTest::newRow("an unknown type shows udp and is kept") << 5 << false << "rbtUDPIP";
}

void TestConnectionSettings::linkType()
{
    QFETCH(int, type);
    QFETCH(bool, serial);
    QFETCH(QString, checked);
    Opening opening;
    opening.type = type;
    const auto dialog = opening.open();
    const Form ui(dialog.get());
    QCOMPARE(dialog->typeConnection, type);
    // The IP field is hidden exactly when the type is serial; the port list, refresh button, baud
    // label and baud list are hidden exactly when it is not.
    QCOMPARE(ui.leIPAddr->isHidden(), serial);
    for (QWidget *w : {(QWidget *)ui.cbxComPort, (QWidget *)ui.tbUpdateComPort,
                       (QWidget *)ui.lblBaud, (QWidget *)ui.cbxBaudRate})
        QCOMPARE(w->isHidden(), !serial);
    for (QRadioButton *b : {ui.rbtComPort, ui.rbtTCPIP, ui.rbtUDPIP})
        QCOMPARE(b->isChecked(), b->objectName() == checked);
}

// Starts on type 0; each click sets typeConnection at once and swaps which fields are hidden, and
// returning to 0 brings every serial field back.
void TestConnectionSettings::radioButtonsChooseLinkType()
{
    const auto dialog = Opening().open();
    const Form ui(dialog.get());
    ui.rbtTCPIP->click();
    QCOMPARE(dialog->typeConnection, 1);
    QVERIFY(!ui.leIPAddr->isHidden());
    QVERIFY(ui.cbxComPort->isHidden());
    ui.rbtUDPIP->click();
    QCOMPARE(dialog->typeConnection, 2);
    ui.rbtComPort->click();
    QCOMPARE(dialog->typeConnection, 0);
    QVERIFY(ui.leIPAddr->isHidden());
    QVERIFY(!ui.cbxComPort->isHidden());
    QVERIFY(!ui.cbxBaudRate->isHidden());
    QVERIFY(!ui.lblBaud->isHidden());
    QVERIFY(!ui.tbUpdateComPort->isHidden());
}

void TestConnectionSettings::baudRate_data()
{
    QTest::addColumn<int>("passed");
    QTest::addColumn<QString>("picked"); // empty: the user picks nothing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("returned");
    QTest::newRow("a listed speed is shown") << 9600 << QString() << "9600" << 9600;
    // 4800 is not in the list, so the list shows 115200 while baudRate still returns 4800 until
    // the user picks a speed, after which the pick wins.
    QTest::newRow("an unlisted speed shows 115200 and is kept")
        << 4800 << QString() << "115200" << 4800;
    QTest::newRow("the user's pick") << 4800 << "38400"
                                     << "38400" << 38400;
}

void TestConnectionSettings::baudRate()
{
    QFETCH(int, passed);
    QFETCH(QString, picked);
    Opening opening;
    opening.baud = passed;
    const auto dialog = opening.open();
    const Form ui(dialog.get());
    // setCurrentText selects a listed item, and the dialog's baudRate follows that selection.
    if (!picked.isEmpty())
        ui.cbxBaudRate->setCurrentText(picked);
    QTEST(ui.cbxBaudRate->currentText(), "shown");
    QTEST(dialog->baudRate, "returned");
}

void TestConnectionSettings::spinBoxesKeepValuesPassedIn_data()
{
    QTest::addColumn<QString>("spinBox");
    QTest::addColumn<int>("passed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("changedTo"); // what the user then sets
    // Each row passes a value the spin box clamps on screen, for example a time-out of 100 shown
    // as 300, then sets one inside the range.
    QTest::newRow("time-out below the range") << "spbTimeout" << 100 << 300 << 700;
    QTest::newRow("time-out in the range") << "spbTimeout" << 5000 << 5000 << 25001;
    QTest::newRow("tries above the range") << "spbRepeat" << 9 << 6 << 4;
    QTest::newRow("tries below the range") << "spbRepeat" << 0 << 1 << 2;
    QTest::newRow("address above the range") << "spbNetAdr" << 250 << 247 << 17;
    QTest::newRow("address 0") << "spbNetAdr" << 0 << 1 << 247;
}

void TestConnectionSettings::spinBoxesKeepValuesPassedIn()
{
    QFETCH(QString, spinBox);
    QFETCH(int, passed);
    QFETCH(int, changedTo);
    Opening opening;
    // Only the spin box under test gets the row's value; the other two keep Opening's defaults
    // 1000, 2 and 1.
    opening.timeout = spinBox == QLatin1String("spbTimeout") ? passed : 1000;
    opening.repeat = spinBox == QLatin1String("spbRepeat") ? passed : 2;
    // The cast keeps 0 and 250 unchanged, both being below 256.
    opening.netAdr = quint8(spinBox == QLatin1String("spbNetAdr") ? passed : 1);
    const auto dialog = opening.open();
    // Reads the member belonging to the spin box named in the row, widening netAdr to int so all
    // three compare as int.
    auto member = [&]() {
        if (spinBox == QLatin1String("spbTimeout"))
            return dialog->timeout;
        if (spinBox == QLatin1String("spbRepeat"))
            return dialog->repeat;
        return int(dialog->netAdr);
    };
    auto *box = dialog->findChild<QSpinBox *>(spinBox);
    QVERIFY(box);
    QTEST(box->value(), "shown");
    // The member holds the value passed in, not the clamped one shown: for tries above the range
    // the box shows 6 while repeat stays 9.
    QCOMPARE(member(), passed);
    box->setValue(changedTo);
    QCOMPARE(member(), changedTo);
}

void TestConnectionSettings::ipAddressAsTyped()
{
    Opening opening;
    opening.ip = QStringLiteral("127.0.0.9");
    const auto dialog = opening.open();
    const Form ui(dialog.get());
    QCOMPARE(ui.leIPAddr->text(), QStringLiteral("127.0.0.9"));
    QCOMPARE(dialog->ipAdr, QStringLiteral("127.0.0.9"));
    // The member follows the field's text as typed with no address check: clearing gives an empty
    // string and free text is kept verbatim.
    ui.leIPAddr->clear();
    QCOMPARE(dialog->ipAdr, QString());
    QTest::keyClicks(ui.leIPAddr, QStringLiteral("no address"));
    QCOMPARE(dialog->ipAdr, QStringLiteral("no address"));
}

void TestConnectionSettings::flagCheckBoxes_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("userAreaShown");
    // Only the vorna 4 family, by the row names, hides the user-area box and shows the
    // screen-groups box; model 80 belongs to neither and is treated like vorna 3.
    QTest::newRow("vorna 3: the user area") << 3 << true;
    QTest::newRow("model 63 is of the vorna 3 family") << 63 << true;
    QTest::newRow("vorna 4 with the 7-inch screen: the screen groups") << 65 << false;
    QTest::newRow("model 79 is of the vorna 4 family") << 79 << false;
    QTest::newRow("model 80 is of neither: the user area") << 80 << true;
}

// The boxes show the flags passed in, the hidden one too; only a click changes a flag.
void TestConnectionSettings::flagCheckBoxes()
{
    QFETCH(int, model);
    QFETCH(bool, userAreaShown);
    Opening opening;
    opening.model = model;
    // A mix of set and cleared flags, so a box left in one fixed state cannot pass by chance.
    const bool passed[6] = {false, true, false, true, true, true};
    std::copy(std::begin(passed), std::end(passed), opening.flags);
    const auto dialog = opening.open();
    const Form ui(dialog.get());
    QCOMPARE(ui.cbxUserAreaEn->isHidden(), !userAreaShown);
    QCOMPARE(ui.cbxScreenEn->isHidden(), userAreaShown);

    QCheckBox *boxes[] = {ui.cbxChannelEn, ui.cbxComPortsEn, ui.cbxEthEn,
                          ui.cbxSysEn,     ui.cbxUserAreaEn, ui.cbxScreenEn};
    bool *members[] = {&dialog->channelEn, &dialog->comPortsEn, &dialog->ethEn,
                       &dialog->sysEn,     &dialog->userAreaEn, &dialog->screenEn};
    // The hidden box of each pair is included. Worked for comPortsEn, passed true:
    // setChecked(false) leaves the member true, the first click checks the box again and the
    // member reads true, the second unchecks it and the member becomes false.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(boxes[i]->isChecked(), passed[i]);
        QCOMPARE(*members[i], passed[i]);
        boxes[i]->setChecked(!passed[i]);
        QCOMPARE(*members[i], passed[i]);
        boxes[i]->click();
        QCOMPARE(*members[i], passed[i]);
        boxes[i]->click();
        QCOMPARE(*members[i], !passed[i]);
    }
}

// The list is the computer's serial ports in the order the toolkit gives them; a
// refresh keeps the chosen one while it is still there.
void TestConnectionSettings::portList()
{
    const QStringList names = portNames();
    const auto dialog = Opening().open();
    const Form ui(dialog.get());
    QComboBox *list = ui.cbxComPort;
    QCOMPARE(listed(list), names);
    // names.value(0) is an empty string when there are no ports, so the first port, or nothing, is
    // the initial choice.
    QCOMPARE(dialog->portName(), names.value(0));
    // With no ports there is nothing to choose or refresh.
    if (names.isEmpty())
        return;
    // Choosing the last entry makes the refresh check meaningful: the choice must stay on the last
    // port rather than fall back to the first.
    list->setCurrentIndex(names.size() - 1);
    ui.tbUpdateComPort->click();
    QCOMPARE(listed(list), names);
    QCOMPARE(dialog->portName(), names.last());
}

void TestConnectionSettings::lastConnectionRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("repeat");
    const QString defaultIp = QLatin1String(DeviceDefaults::linkIpAddress);
    QTest::newRow("no file: the defaults")
        << QByteArray() << 0 << 1 << 115200 << defaultIp << 1000 << 2;
    // Expected: the free text and the NetAddr line without a value are skipped, BaudRate under
    // Other is not taken so baud stays 115200, and Timeout under the second General header is read
    // as 700.
    QTest::newRow("stray lines and a key of another group")
        << QByteArray("[General]\nIPaddr=127.0.0.1\nTypeConnect=1\nthis line is no setting\n"
                      "NetAddr\n[Other]\nBaudRate=9600\n[General]\nTimeout=700\n")
        << 1 << 1 << 115200 << "127.0.0.1" << 700 << 2;
    // Keys before any header count, giving type 2 and the IP, and Repeat after the unclosed header
    // is still read as 4.
    QTest::newRow("a broken group header")
        << QByteArray("IPaddr=127.0.0.1\nTypeConnect=2\n[General\nRepeat=4\n") << 2 << 1 << 115200
        << "127.0.0.1" << 1000 << 4;
    // This row expects every default, as with no file at all.
    QTest::newRow("no settings at all") << QByteArray("IPaddr\x01\x02\xff\xfe [[[ ===\n") << 0 << 1
                                        << 115200 << defaultIp << 1000 << 2;
}

// What the file holds is read field by field, each missing field taking its default;
// written back, the settings read again as they were.
void TestConnectionSettings::lastConnectionRoundTrip()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = LastConnection::filePath(dir.path());
    if (!file.isEmpty())
        writeText(path, file);
    Vorna3Device device;
    LastConnection::read(device, dir.path());
    QTEST(int(device.typeConnection), "type");
    QTEST(int(device.netAddr), "address");
    QTEST(int(device.baudRate), "baud");
    QTEST(device.ipAddr, "ip");
    QTEST(int(device.timeout), "timeout");
    QTEST(int(device.repeat), "repeat");

    // Removed before writing, so the read that follows sees only what write produced.
    QFile::remove(path);
    // ttyS7 differs from the COM1 a read leaves, so a port name carried through the file would
    // show.
    device.portName = QStringLiteral("ttyS7");
    LastConnection::write(device, dir.path());
    Vorna3Device back;
    LastConnection::read(back, dir.path());
    QCOMPARE(back.typeConnection, device.typeConnection);
    QCOMPARE(back.netAddr, device.netAddr);
    QCOMPARE(back.baudRate, device.baudRate);
    QCOMPARE(back.ipAddr, device.ipAddr);
    QCOMPARE(back.timeout, device.timeout);
    QCOMPARE(back.repeat, device.repeat);
    QCOMPARE(back.portName, QStringLiteral("COM1")); // the port name is not kept
}

void TestConnectionSettings::actionOpensDialogWithSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto window = windowIn(dir);
    // The window's flags and model are changed after the file was read, so the dialog must take
    // them from the window's current state.
    window->sysEn = true;
    window->screenEn = true;
    deviceOf(*window)->model = 65;

    bool opened = false;
    // The callback receives the modal widget that opens; every check is made while the dialog is
    // up, and reject() then closes it.
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<DlgConnectionSettings *>(modal);
        QVERIFY(dialog);
        const Form ui(dialog);
        opened = true;
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->typeConnection, 1);
        QCOMPARE(dialog->baudRate, 19200);
        QCOMPARE(dialog->ipAdr, QStringLiteral("127.0.0.1"));
        QCOMPARE(int(dialog->netAdr), 5);
        QCOMPARE(dialog->timeout, 800);
        QCOMPARE(dialog->repeat, 3);
        QCOMPARE(ui.cbxBaudRate->currentText(), QStringLiteral("19200"));
        QVERIFY(ui.cbxUserAreaEn->isHidden()); // the model code was passed
        const QVector<bool> flags{dialog->channelEn, dialog->comPortsEn, dialog->ethEn,
                                  dialog->sysEn,     dialog->userAreaEn, dialog->screenEn};
        // channelEn true is the window's own starting flag, sysEn and screenEn come from the
        // assignments above, and userAreaEn stays false though its box is hidden.
        QCOMPARE(flags, (QVector<bool>{true, false, false, true, false, true}));
        dialog->reject();
    });
    window->findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    // opened shows the callback ran at all; without it a dialog that never appeared would pass.
    QVERIFY(opened);
}

void TestConnectionSettings::actionAcceptedKeepsSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto window = windowIn(dir);
    Vorna3Device *device = deviceOf(*window);

    // Starts as a value no port can have, so the comparison fails if the callback never ran.
    QString chosenPort = QStringLiteral("unset");
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<DlgConnectionSettings *>(modal);
        QVERIFY(dialog);
        const Form ui(dialog);
        ui.rbtUDPIP->click();
        ui.leIPAddr->setText(QStringLiteral("127.0.11.9"));
        ui.spbNetAdr->setValue(17);
        ui.spbTimeout->setValue(700);
        ui.spbRepeat->setValue(4);
        ui.cbxBaudRate->setCurrentText(QStringLiteral("9600"));
        ui.cbxChannelEn->click();
        ui.cbxComPortsEn->click();
        ui.cbxEthEn->click();
        // No port is chosen here, so whatever the dialog holds, possibly empty, is what the device
        // must receive.
        chosenPort = dialog->portName();
        ui.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    window->findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    // Exactly one modal was answered: the dialog, with nothing else opening after OK.
    QCOMPARE(answer.answered(), 1);

    QCOMPARE(device->typeConnection, 2);
    QCOMPARE(device->ipAddr, QStringLiteral("127.0.11.9"));
    QCOMPARE(int(device->netAddr), 17);
    QCOMPARE(device->timeout, 700);
    QCOMPARE(device->repeat, 4);
    QCOMPARE(device->baudRate, 9600);
    // Whatever the link type, the port is the dialog's, empty without serial ports.
    QCOMPARE(device->portName, chosenPort);
    QCOMPARE(chosenPort, portNames().value(0));
    // Each clicked flag flips from a start where only channelEn is set, giving false, true, true
    // for the first three and leaving the rest false.
    QCOMPARE(flagsOf(*window), (QVector<bool>{false, true, true, false, false, false}));

    const QString path = LastConnection::filePath(dir.path());
    const QSettings file(path, QSettings::IniFormat);
    // Six keys, one per checked setting, so the port name and the exchange flags are not written
    // to the file.
    QCOMPARE(file.allKeys().size(), 6);
    // QSettings gives the INI values back as strings, so each is compared as text.
    QCOMPARE(file.value(QStringLiteral("TypeConnect")).toString(), QStringLiteral("2"));
    QCOMPARE(file.value(QStringLiteral("NetAddr")).toString(), QStringLiteral("17"));
    QCOMPARE(file.value(QStringLiteral("BaudRate")).toString(), QStringLiteral("9600"));
    QCOMPARE(file.value(QStringLiteral("IPaddr")).toString(), QStringLiteral("127.0.11.9"));
    QCOMPARE(file.value(QStringLiteral("Timeout")).toString(), QStringLiteral("700"));
    QCOMPARE(file.value(QStringLiteral("Repeat")).toString(), QStringLiteral("4"));
}

void TestConnectionSettings::actionCancelledChangesNothing_data()
{
    QTest::addColumn<bool>("escape"); // else the Cancel button
    QTest::addColumn<bool>("withFile");
    QTest::newRow("cancel button") << false << true;
    QTest::newRow("escape key") << true << true;
    QTest::newRow("cancel leaves a missing file missing") << false << false;
}

void TestConnectionSettings::actionCancelledChangesNothing()
{
    QFETCH(bool, escape);
    QFETCH(bool, withFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto window = windowIn(dir);
    Vorna3Device *device = deviceOf(*window);
    const QString path = LastConnection::filePath(dir.path());
    // Without a file the case checks that cancelling does not create one.
    if (!withFile)
        QVERIFY(QFile::remove(path));
    // For a missing file this is an empty array, and the comparison at the end expects the same.
    const QByteArray before = readText(path);
    const QVector<bool> flags = flagsOf(*window);

    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<DlgConnectionSettings *>(modal);
        QVERIFY(dialog);
        const Form ui(dialog);
        ui.rbtComPort->click();
        ui.leIPAddr->setText(QStringLiteral("127.0.11.10"));
        ui.spbTimeout->setValue(5000);
        ui.cbxChannelEn->click();
        ui.cbxSysEn->click();
        // Escape closes the dialog as a rejection and must have the same effect as the Cancel
        // button.
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            ui.buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    window->findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    QCOMPARE(answer.answered(), 1);

    // The device keeps windowIn's values even though fields were changed in the dialog; COM1 is
    // the port a read leaves.
    QCOMPARE(device->typeConnection, 1);
    QCOMPARE(device->ipAddr, QStringLiteral("127.0.0.1"));
    QCOMPARE(device->timeout, 800);
    QCOMPARE(device->portName, QStringLiteral("COM1"));
    QCOMPARE(flagsOf(*window), flags);
    QCOMPARE(QFile::exists(path), withFile);
    QCOMPARE(readText(path), before);
}

void TestConnectionSettings::startUpWithoutWorkingCopy_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("settings saved") << true;
    QTest::newRow("nothing saved: the defaults, nothing to say") << false;
}

// The program starts with its temporary folder full. Settings that were saved cannot be
// read, and the status line says why; once the folder has room again, the dialog reads
// them before it opens and shows them, and the file is as it was until OK.
void TestConnectionSettings::startUpWithoutWorkingCopy()
{
    QFETCH(bool, saved);
    QTemporaryDir app;
    QVERIFY(app.isValid());
    const QString path = LastConnection::filePath(app.path());
    // Without saved settings there is no file, so nothing fails to be read and nothing is
    // reported.
    if (saved)
        writeText(path, SavedLink);
    // The full folder is set up after the file is written and before the window exists, so only
    // the window's own read meets it.
    const FullTempFolder temp;
    if (!temp.isFull())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    MainWindow window;
    window.appDir = app.path();
    QSignalSpy told(&window, &MainWindow::setErr);
    window.readLastConnection(); // as the constructor does in the program's own folder
    // With saved settings the status shows noCopyText and setErr fires once with 10000 as its
    // second argument; without them the status is empty and nothing fires.
    QCOMPARE(window.statusBar()->currentMessage(), saved ? temp.noCopyText() : QString());
    QCOMPARE(told.size(), saved ? 1 : 0);
    if (saved)
        QCOMPARE(told.first().at(1).toInt(), 10000);

    // From here a working copy fits again, but the settings have still not been read.
    temp.freeRoom();
    // What the dialog offers and what the file holds while it is open; the answer closes
    // the dialog on every path, the test looks at them after.
    QVariantList offered;
    // Starts as text no file holds, so a dialog that never opened fails the comparison.
    QByteArray whileOpen = "not opened";
    // Starts true so that a dialog that never opened fails the !noted check.
    bool noted = true;
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<DlgConnectionSettings *>(modal)) {
            offered = {dialog->typeConnection, dialog->ipAdr, int(dialog->netAdr), dialog->timeout};
            whileOpen = readText(path);
            noted = !Form(dialog).lblDefaults->isHidden();
            Form(dialog).spbRepeat->setValue(4);
        }
        // OK is clicked on whatever modal opens, each being expected to carry a button box.
        modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    QCOMPARE(answer.answered(), 1);
    const QString defaultIp = QString::fromLatin1(DeviceDefaults::linkIpAddress);
    const QVariantList expected = saved ? QVariantList{1, QStringLiteral("127.0.0.1"), 5, 800}
                                        : QVariantList{0, defaultIp, 1, 1000};
    QCOMPARE(offered, expected);
    QVERIFY(!noted); // what it shows was read, or nothing was saved
    // The file is untouched while the dialog is open: still SavedLink, or still absent and so
    // empty.
    QCOMPARE(whileOpen, saved ? SavedLink : QByteArray());
    const QSettings file(path, QSettings::IniFormat);
    // After OK the file exists in both rows, holding the offered type and IP and the Repeat of 4
    // set in the dialog.
    QCOMPARE(file.value(QStringLiteral("TypeConnect")).toInt(), saved ? 1 : 0);
    QCOMPARE(file.value(QStringLiteral("IPaddr")).toString(),
             saved ? QStringLiteral("127.0.0.1") : defaultIp);
    QCOMPARE(file.value(QStringLiteral("Repeat")).toInt(), 4);
}

void TestConnectionSettings::exchangeReadsUnreadSettings_data()
{
    QTest::addColumn<QString>("action");
    // Four actions, each of which would talk to the device; the row names say which.
    QTest::newRow("configuration read") << "actionTbtDeviceRead";
    QTest::newRow("configuration write") << "actionTbtDeveceWrite";
    QTest::newRow("current values") << "actiontbtOperativData";
    QTest::newRow("template report") << "actionArhivPrt";
}

// While the folder is full the settings cannot be read: an exchange opens no link, as
// they would name a device the user never chose, and the status line keeps saying why,
// whatever the road. Once the folder has room again, the first exchange reads them and
// reaches the simulator that the file names.
void TestConnectionSettings::exchangeReadsUnreadSettings()
{
    QFETCH(QString, action);
    DeviceRig rig(3);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir app;
    QVERIFY(app.isValid());
    const QString path = LastConnection::filePath(app.path());
    // The file names the simulator's address on link type 1 with time-out 300 and one try.
    const QByteArray link =
        "[General]\nTypeConnect=1\nNetAddr=1\nIPaddr=" + rig.simulator().address().toLatin1() +
        "\nTimeout=300\nRepeat=1\n";
    writeText(path, link);
    // A template that reads from the device, and its report in the program directory.
    writeText(app.filePath(QStringLiteral("t.prt")), "$#T1QQ\n");
    const FullTempFolder temp;
    if (!temp.isFull())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    MainWindow window;
    window.appDir = app.path();
    window.readLastConnection();
    Vorna3Device *device = deviceOf(window);
    QCOMPARE(device->typeConnection, 0); // nothing of the file yet
    // The device gets a typical configuration with modified cleared before the actions run; the
    // rig's requests are then read once and dropped, so the later checks look only at what
    // follows.
    ConfigBuilder::typicalConfig(*device);
    device->modified = 0;
    rig.requests();

    // The report dialog gets the template's path and an output file t.txt in the program directory
    // before OK; any other modal is closed.
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<dlgArhivPrt *>(modal)) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("leTemplate")),
                             app.filePath(QStringLiteral("t.prt")));
            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("leFile"));
            // Selecting the field's text first makes the typed path replace it.
            file->selectAll();
            QTest::keyClicks(file, app.filePath(QStringLiteral("t.txt")));
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        } else {
            modal->close(); // the write's boxes; the current values' table, were it to open
        }
    });
    QSignalSpy told(&window, &MainWindow::setErr);
    QSignalSpy toldByDevice(device, &Vorna3Device::setErr);
    window.findChild<QAction *>(action)->trigger();
    // The simulator received nothing: no link was opened on settings that were never read.
    QVERIFY(rig.requests().isEmpty());
    QCOMPARE(window.statusBar()->currentMessage(), temp.noCopyText());
    // The last setErr message is noCopyText with a second argument of at least 10000, whichever
    // action ran.
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.last().at(0).toString(), temp.noCopyText());
    QVERIFY(told.last().at(1).toInt() >= 10000);
    // No message may report a missing connection, since none was attempted.
    for (const QList<QVariant> &message : told)
        QVERIFY2(!message.at(0).toString().contains(QLatin1String("No connection")),
                 qPrintable(message.at(0).toString()));
    // No link was tried, so none failed either.
    QVERIFY2(toldByDevice.isEmpty(), qPrintable(toldByDevice.value(0).value(0).toString()));
    // A read that opened no link names no configuration.
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));

    // With room again, a single device read loads the file, reaches the simulator, reports success
    // and leaves the file byte for byte as written.
    temp.freeRoom();
    window.findChild<QAction *>(QStringLiteral("actionTbtDeviceRead"))->trigger();
    QVERIFY(!rig.requests().isEmpty());
    QCOMPARE(device->typeConnection, 1);
    QCOMPARE(device->ipAddr, rig.simulator().address());
    QCOMPARE(device->timeout, 300);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("The operation completed successfully"));
    QCOMPARE(readText(path), link);
}

// The dialog opens while the folder is still full: the status line says so again, and
// the defaults it offers never replace the saved settings, even when the folder has room
// again by the time of OK. What the user accepted holds for this run.
void TestConnectionSettings::dialogOnUnreadSettingsKeepsFile()
{
    QTemporaryDir app;
    QVERIFY(app.isValid());
    const QString path = LastConnection::filePath(app.path());
    writeText(path, SavedLink);
    const FullTempFolder temp;
    if (!temp.isFull())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    MainWindow window;
    window.appDir = app.path();
    window.readLastConnection();
    // The spy starts after the start-up read, so its count covers only what the dialog brings.
    QSignalSpy told(&window, &MainWindow::setErr);

    int toldWhenOpen = -1;
    QString statusWhenOpen;
    int offeredType = -1;
    bool noted = false;
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<DlgConnectionSettings *>(modal)) {
            // Messages counted as the dialog opens: one, the same noCopyText repeated.
            toldWhenOpen = told.size();
            statusWhenOpen = window.statusBar()->currentMessage();
            offeredType = dialog->typeConnection;
            noted = !Form(dialog).lblDefaults->isHidden();
            Form(dialog).spbTimeout->setValue(2000);
        }
        // Room is freed before OK for every modal, so the save at OK has room and must still not
        // write the offered defaults over the file.
        temp.freeRoom();
        modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    QCOMPARE(answer.answered(), 1);
    QCOMPARE(toldWhenOpen, 1);
    QCOMPARE(statusWhenOpen, temp.noCopyText());
    QCOMPARE(offeredType, 0);
    QVERIFY(noted);
    QCOMPARE(readText(path), SavedLink);
    // One message at opening and one at OK, and the status still gives noCopyText.
    QCOMPARE(told.size(), 2);
    QCOMPARE(window.statusBar()->currentMessage(), temp.noCopyText());
    // The accepted time-out and the offered type 0 hold in the device for this run although the
    // file keeps SavedLink.
    QCOMPARE(deviceOf(window)->timeout, 2000);
    QCOMPARE(deviceOf(window)->typeConnection, 0);
}

void TestConnectionSettings::unreadableSettings_data()
{
    QTest::addColumn<Unreadable>("kind");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<bool>("russian");
    // Six rows pair each way of failing with both transports and put half of them in Russian.
    QTest::newRow("a folder at the name, tcp") << Unreadable::Folder << DeviceRig::Tcp << false;
    QTest::newRow("a folder at the name, udp, in Russian")
        << Unreadable::Folder << DeviceRig::Udp << true;
    QTest::newRow("no right to read it, tcp, in Russian")
        << Unreadable::NoRights << DeviceRig::Tcp << true;
    QTest::newRow("no right to read it, udp") << Unreadable::NoRights << DeviceRig::Udp << false;
    QTest::newRow("a read error, tcp") << Unreadable::ReadError << DeviceRig::Tcp << false;
    QTest::newRow("a read error, udp, in Russian")
        << Unreadable::ReadError << DeviceRig::Udp << true;
}

// lastconn.ini stands at its name but cannot be read. Its defaults would name a device the
// user never chose: nothing is sent, the dialog and every operation say why, in the
// system's words. Once the file is mended, the next exchange reads it and reaches the
// device it names.
void TestConnectionSettings::unreadableSettings()
{
    QFETCH(Unreadable, kind);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(bool, russian);
    DeviceRig rig(3, transport);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));
    QTemporaryDir app;
    QVERIFY(app.isValid());
    // Any user reaches the folder; only the file's own mode may stop one.
    QVERIFY(::chmod(QFile::encodeName(app.path()).constData(), 0755) == 0);
    const QString path = LastConnection::filePath(app.path());
    // TypeConnect takes the transport's int value, the same value typeConnection is compared with
    // after the file is mended.
    const QByteArray link = "[General]\nTypeConnect=" + QByteArray::number(int(transport)) +
                            "\nNetAddr=1\nIPaddr=" + rig.simulator().address().toLatin1() +
                            "\nTimeout=300\nRepeat=1\n";
    // The errno whose system text the expected status line carries.
    int error = 0;
    std::unique_ptr<UnprivilegedHere> user;
    switch (kind) {
    case Unreadable::Folder:
        // A directory made at the file's own path, so opening it for reading fails with EISDIR.
        QVERIFY(QDir().mkpath(path));
        error = EISDIR;
        break;
    case Unreadable::NoRights:
        writeText(path, link);
        // Mode 0 removes every right, but binds only a user who is not exempt from file modes,
        // hence UnprivilegedHere and the skip.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
        user = std::make_unique<UnprivilegedHere>();
        if (!user->isActive())
            QSKIP("the test cannot act as a user whom the file modes bind");
        error = EACCES;
        break;
    case Unreadable::ReadError:
        // The process's own memory is a regular file to the system; read from its start,
        // where nothing is mapped, it fails as a failing disk does.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        error = EIO;
        break;
    }
    std::unique_ptr<RussianTranslation> language;
    if (russian)
        language = std::make_unique<RussianTranslation>();
    // %1 takes the path and %2 the system's reason for error, in the session's language.
    const QString why =
        (russian ? QString::fromUtf8("Не удалось прочитать настройки связи (%2): %1")
                 : QStringLiteral("The connection settings could not be read (%2): %1"))
            .arg(path, systemReason(error));
    MainWindow window;
    window.appDir = app.path();
    // The spy starts before the start-up read, so told covers every message from it on.
    QSignalSpy told(&window, &MainWindow::setErr);
    window.readLastConnection(); // as the constructor does in the program's own folder
    QCOMPARE(window.statusBar()->currentMessage(), why);
    Vorna3Device *device = deviceOf(window);
    QCOMPARE(device->typeConnection, 0); // nothing of the file
    ConfigBuilder::typicalConfig(*device);
    device->modified = 0;
    rig.requests();

    int offeredType = -1;
    bool noted = false;
    {
        // The enclosing braces end this answer's life before the read action further down is
        // triggered.
        ModalAnswer answer([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<DlgConnectionSettings *>(modal)) {
                offeredType = dialog->typeConnection;
                noted = !Form(dialog).lblDefaults->isHidden();
            }
            // Closing without OK accepts nothing, so the read below still meets the unreadable
            // file.
            modal->close();
        });
        window.findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    }
    QCOMPARE(offeredType, 0);
    QVERIFY(noted);
    QCOMPARE(window.statusBar()->currentMessage(), why);

    QSignalSpy toldByDevice(device, &Vorna3Device::setErr);
    window.findChild<QAction *>(QStringLiteral("actionTbtDeviceRead"))->trigger();
    // The read sends nothing, and why is both the status line and the last setErr message.
    QVERIFY(rig.requests().isEmpty());
    QCOMPARE(window.statusBar()->currentMessage(), why);
    QCOMPARE(told.last().at(0).toString(), why);
    // Neither the English nor the Russian no-connection text may appear in any message.
    for (const QList<QVariant> &message : told) {
        const QString text = message.at(0).toString();
        QVERIFY2(!text.contains(QLatin1String("No connection")) &&
                     !text.contains(QString::fromUtf8("Нет связи")),
                 qPrintable(text));
    }
    QVERIFY2(toldByDevice.isEmpty(), qPrintable(toldByDevice.value(0).value(0).toString()));
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));

    // The file mended while the program runs.
    user.reset();
    // user.reset() above gives the test its own rights back first. For a folder or the link the
    // object at the path is removed and a real file written; for NoRights the file already holds
    // link and only its mode changes.
    if (kind != Unreadable::NoRights) {
        QVERIFY(kind == Unreadable::Folder ? QDir().rmdir(path) : QFile::remove(path));
        writeText(path, link);
    }
    // 0644 in every case, so the next read succeeds whatever mode the file had.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    window.findChild<QAction *>(QStringLiteral("actionTbtDeviceRead"))->trigger();
    QVERIFY(!rig.requests().isEmpty());
    // The device now holds what the file names, the transport's value as its type.
    QCOMPARE(device->typeConnection, int(transport));
    QCOMPARE(device->ipAddr, rig.simulator().address());
    QCOMPARE(window.statusBar()->currentMessage(),
             russian ? QString::fromUtf8("Операция успешно завершена")
                     : QStringLiteral("The operation completed successfully"));
    QCOMPARE(readText(path), link);
}

void TestConnectionSettings::reasonInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("failing"); // "rights", "folder" or "full temp"
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("english"); // the toolkit's fixed text for the same failure
    // failing selects how the read fails; reason is the system's Russian text in parentheses that
    // must appear, english the text that must not.
    QTest::newRow("no right to read it")
        << "rights" << QString::fromUtf8("Отказано в доступе") << "Permission denied";
    QTest::newRow("the temporary folder full")
        << "full temp" << QString::fromUtf8("На устройстве не осталось свободного места") << "No space left on device";
    QTest::newRow("a folder at the name")
        << "folder" << QString::fromUtf8("Это каталог") << "Is a directory";
}

// In a Russian session the reason the status line gives for lastconn.ini is the
// system's own Russian text, for every failure: never the toolkit's English beside it.
void TestConnectionSettings::reasonInTheUsersLanguage()
{
    QFETCH(QString, failing);
    QFETCH(QString, reason);
    QFETCH(QString, english);
    // Skips with the locale's own explanation when no Russian system locale can be made active.
    const RussianSystemLocale locale;
    if (!locale.isActive())
        QSKIP(qPrintable(locale.whyNot()));
    const RussianTranslation translation;
    QVERIFY(translation.isLoaded());
    QTemporaryDir app;
    QVERIFY(app.isValid());
    // Any user reaches the folder; only the file's own mode may stop one.
    QVERIFY(::chmod(QFile::encodeName(app.path()).constData(), 0755) == 0);
    const QString path = LastConnection::filePath(app.path());
    std::unique_ptr<FullTempFolder> temp;
    std::unique_ptr<UnprivilegedHere> user;
    // For folder a directory stands at the path; the other two write SavedLink so there is a file
    // to fail on.
    if (failing == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        writeText(path, SavedLink);
    if (failing == QLatin1String("rights")) {
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
        user = std::make_unique<UnprivilegedHere>();
        if (!user->isActive())
            QSKIP("the test cannot act as a user whom the file modes bind");
    } else if (failing == QLatin1String("full temp")) {
        temp = std::make_unique<FullTempFolder>();
        if (!temp->isFull())
            QSKIP("no small filesystem can be mounted here (mounting needs root)");
    }
    MainWindow window;
    window.appDir = app.path();
    window.readLastConnection(); // as the constructor does in the program's own folder
    const QString status = window.statusBar()->currentMessage();
    // The reason must appear inside parentheses, where the status texts place %2.
    QVERIFY2(status.contains(QLatin1Char('(') + reason + QLatin1Char(')')), qPrintable(status));
    QVERIFY2(!status.contains(english), qPrintable(status));
}

void TestConnectionSettings::settingsTheUserMayNotRead_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saved");
    // 0222 lets anyone write and nobody read; 0 allows neither.
    QTest::newRow("may be written: written whole") << 0222 << true;
    QTest::newRow("may not be written either: not saved, and why") << 0 << false;
}

// lastconn.ini of the user's own that the user may not read holds nothing a save could
// keep. The dialog's OK writes the accepted settings into it whole, as cp writes a file
// of that mode: the same file, its mode kept, holding what a save into a new file holds.
// Where the user may not write it either, the status line says that the settings were
// not saved, and the system's reason.
void TestConnectionSettings::settingsTheUserMayNotRead()
{
    QFETCH(int, mode);
    QFETCH(bool, saved);
    const bool root = ::geteuid() == 0;
    QTemporaryDir app;
    QVERIFY(app.isValid());
    // Any user reaches the folder; only the file's own mode may stop one.
    QVERIFY(::chmod(QFile::encodeName(app.path()).constData(), 0755) == 0);
    const QString path = LastConnection::filePath(app.path());
    const QByteArray file = QFile::encodeName(path);
    writeText(path, SavedLink);
    // When running as root the file is handed to NobodyId as owner and group; other runs leave it
    // owned by the test's user.
    QVERIFY(!root || ::chown(file.constData(), NobodyId, NobodyId) == 0);
    QVERIFY(::chmod(file.constData(), mode_t(mode)) == 0);
    // Inode, owner and mode are recorded now to show afterwards that the file was written in
    // place.
    struct stat before;
    QVERIFY(::stat(file.constData(), &before) == 0);

    // What a save of the same settings into a new file holds.
    QTemporaryDir reference;
    QVERIFY(reference.isValid());
    // Filled inside the block from the window's device with the six saved fields, then written
    // into a fresh directory for reference.
    Vorna3Device accepted;
    {
        MainWindow window;
        window.appDir = app.path();
        // The restricted user is in effect from the start-up read onward, so that read and the
        // save at OK both meet the file's mode.
        const UnprivilegedHere user;
        if (!user.isActive())
            QSKIP("the test cannot act as a user whom the file modes bind");
        window.readLastConnection(); // as the constructor does in the program's own folder
        QSignalSpy told(&window, &MainWindow::setErr);
        int toldWhenOpen = -1;
        ModalAnswer answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgConnectionSettings *>(modal);
            QVERIFY(dialog);
            toldWhenOpen = told.size();
            const Form ui(dialog);
            ui.rbtTCPIP->click();
            ui.leIPAddr->setText(QStringLiteral("127.0.11.9"));
            ui.spbTimeout->setValue(2000);
            ui.buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        window.findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
        QCOMPARE(answer.answered(), 1);
        const Vorna3Device *device = deviceOf(window);
        QCOMPARE(device->timeout, 2000);
        QCOMPARE(device->ipAddr, QStringLiteral("127.0.11.9"));
        // Only the six fields a save writes are copied, so the reference holds the same settings.
        accepted.typeConnection = device->typeConnection;
        accepted.netAddr = device->netAddr;
        accepted.baudRate = device->baudRate;
        accepted.ipAddr = device->ipAddr;
        accepted.timeout = device->timeout;
        accepted.repeat = device->repeat;
        // A successful save adds no message after opening; a refused one adds exactly one, naming
        // the path and EACCES's text.
        if (saved) {
            QCOMPARE(told.size(), toldWhenOpen);
        } else {
            QCOMPARE(told.size(), toldWhenOpen + 1);
            QCOMPARE(window.statusBar()->currentMessage(),
                     QStringLiteral("The connection settings could not be saved (%2): %1")
                         .arg(path, systemReason(EACCES)));
        }
    }
    // A save into a new file, giving the exact contents a whole write must produce.
    QVERIFY(LastConnection::write(accepted, reference.path()));
    const QByteArray whole = readText(LastConnection::filePath(reference.path()));
    QVERIFY(whole.contains("Timeout=2000"));

    struct stat after;
    QVERIFY(::stat(file.constData(), &after) == 0);
    // The write-only file holds exactly what the new file holds; the mode-0 file still holds
    // SavedLink.
    QCOMPARE(readText(path), saved ? whole : SavedLink);
    // Same inode and owner, so the file was written in place rather than replaced.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(int(after.st_mode & 07777), mode);
    // Only lastconn.ini remains in the folder, so the save leaves nothing beside it.
    QCOMPARE(QDir(app.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("lastconn.ini")});
}

void TestConnectionSettings::settingsWithoutValues_data()
{
    QTest::addColumn<QByteArray>("file"); // "-": none
    QTest::addColumn<bool>("noted");
    // Because "-" marks no file, the empty array of the next row writes an empty file.
    QTest::newRow("no file: a fresh installation") << QByteArray("-") << false;
    QTest::newRow("an empty file") << QByteArray() << true;
    // Only a key of the six settings under General counts as a value: Colour and a Timeout under
    // Link do not, while Repeat alone does.
    QTest::newRow("only keys of no setting") << QByteArray("[General]\nColour=blue\n") << true;
    QTest::newRow("the settings in a group of their own")
        << QByteArray("[Link]\nTimeout=700\n") << true;
    QTest::newRow("one setting given") << QByteArray("[General]\nRepeat=4\n") << false;
}

// A file that is read but gives none of the settings leaves the defaults in use, as no file
// does, with nothing to say on the status line; the dialog says that it shows the defaults.
void TestConnectionSettings::settingsWithoutValues()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, noted);
    QTemporaryDir app;
    QVERIFY(app.isValid());
    const QString path = LastConnection::filePath(app.path());
    if (file != "-")
        writeText(path, file);
    MainWindow window;
    window.appDir = app.path();
    QSignalSpy told(&window, &MainWindow::setErr);
    window.readLastConnection();
    // No message for any row: a file without values, like no file, is not reported at start-up.
    QCOMPARE(told.size(), 0);

    QString note;
    // The note's text is taken only when the note is shown; a hidden note leaves note empty.
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<DlgConnectionSettings *>(modal))
            note = Form(dialog).lblDefaults->isHidden() ? QString()
                                                        : Form(dialog).lblDefaults->text();
        modal->close();
    });
    window.findChild<QAction *>(QStringLiteral("actionTbtConnectSetting"))->trigger();
    QCOMPARE(answer.answered(), 1);
    QCOMPARE(note, noted ? QStringLiteral("The file of the saved connection settings holds none "
                                          "of them: the values shown are the defaults.")
                         : QString());
    // Opening the dialog on such a file adds no message either.
    QCOMPARE(told.size(), 0);
}

// Creates the application object the widget tests need and runs the slots; the moc include
// supplies the test class's meta-object.
QTEST_MAIN(TestConnectionSettings)
#include "tst_connectionsettings.moc"
