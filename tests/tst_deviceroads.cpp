#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tempconfigfile.h"
#include "model/vorna3device.h"
#include "save/systemreason.h"
#include "support/devicerig.h"
#include "support/fullconfig.h"
#include "support/listboxanswers.h"
#include "support/modalanswer.h"
#include "support/russianuser.h"
#include "support/smalldisk.h"
#include "support/textfit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(DeviceRig::Transport)
Q_DECLARE_METATYPE(SimFault)

namespace
{
// How the device spoils a write.
enum class WriteFault { ConfigError, Silent, Refused };
} // namespace
Q_DECLARE_METATYPE(WriteFault)

namespace
{
// How the family changes under the records of an open file: a device of the other family
// refuses every record, a device of the other family is read without the records, the
// model choice steps into the other family.
enum class FamilyChange { RecordsRefused, RecordsNotChosen, ModelChoice };
} // namespace
Q_DECLARE_METATYPE(FamilyChange)

namespace
{

constexpr int Vorna3 = 3;
constexpr int Vorna4 = 65;

const char *const verified =
    "Verification of the correctness of the configuration record was successfully completed";
const char *const notVerified = "Verification of the configuration record failed: the "
                                "configuration could not be read back from the device";
const char *const completed = "The operation completed successfully";
const char *const differs =
    "Verification of the configuration record failed: the device holds other values";
const char *const notice = "<b>Important!</b> Before recording, go to configuration mode";
const char *const errorsIn = "The operation completed. Number of errors: ";
const char *const configError = "The device has detected a configuration error";
const char *const noConnection = "No connection to the device";
const char *const writeFailed = "Write failed";
const char *const writeNotVerified = "Write not verified";
const char *const notReadBack = "The configuration was written into the device but not "
                                "verified: it could not be read back from the device.";
const char *const notSavedForCheck = "The configuration was written into the device but not "
                                     "verified: the copy to compare it with could not be saved.";
// The read-back requests that find the device silent, when it falls silent there.
constexpr int LostInReadBack = 10;
const char *const notSent =
    "The commands that put the new configuration into operation are not sent.";
const char *const notInOperation = "Configuration not put into operation";
const char *const commandsNotTaken =
    "The configuration was written into the device and verified, but the device did not take "
    "the commands that put it into operation.";
const char *const noWorkingCopy = "No working copy of the configuration could be made (%2): %1";

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

QAction *actionOf(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &signal : spy)
        out << signal.at(0).toString();
    return out;
}

QList<int> times(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &signal : spy)
        out << signal.at(1).toInt();
    return out;
}

int mode(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The closing commands of a write: field writes of the command record.
int closingCommands(const QList<DeviceRequest> &requests)
{
    int n = 0;
    for (const DeviceRequest &r : requests)
        n += r.function == 0x10 && r.start == 0xE101 && r.word(0) == 112;
    return n;
}

// Requests that carry no register: a device that keeps to Modbus refuses them.
int ofNoRegisters(const QList<DeviceRequest> &requests)
{
    int n = 0;
    for (const DeviceRequest &r : requests)
        n += (r.function == 0x03 || r.function == 0x10) && r.count == 0;
    return n;
}

// The requests that came on each connection, in the order the connections were opened.
QList<int> perConnection(const QList<DeviceRequest> &requests)
{
    QList<int> counts;
    int last = -1;
    for (const DeviceRequest &r : requests) {
        if (r.connection != last)
            counts << 0;
        last = r.connection;
        ++counts.last();
    }
    return counts;
}

int count(const QList<DeviceRequest> &requests, int function)
{
    int n = 0;
    for (const DeviceRequest &r : requests)
        n += r.function == function;
    return n;
}

QByteArray floatBytes(float value)
{
    QByteArray bytes(sizeof value, '\0');
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The differences between memory and a configuration file, all sections.
QStringList differencesFrom(Vorna3Device &device, const QString &file)
{
    QStringList differences;
    device.compareWithIni(file, &differences, true, true, true, true, true, true);
    return differences;
}

// The names of the records in use, the four tables in order: the display names, or what
// the device name fields hold, decoded as their family holds them.
QStringList recordNames(const Vorna3Device &d, bool held)
{
    QStringList names;
    auto add = [&](const auto &records, int count) {
        for (int i = 0; i < count; ++i)
            names << (held ? d.fromDeviceString(records[i].devName, d.nameLength)
                           : records[i].name);
    };
    add(d.primCh, d.CntPrimCh);
    add(d.pipeCh, d.CntPipeCh);
    add(d.siteCh, d.CntSiteCh);
    add(d.controlCh, d.CntControlCh);
    return names;
}

// The request of a configuration read that reads the first record's data, in both families:
// after the probe, the identification, for a Vorna 3 the mode, the signature, the counts
// and the first field's request, for a Vorna 4 the signature, the counts, the first
// record's request and its block size. No later request waits on it.
constexpr int FirstDataRead = 6;

// Answers every message box with OK and keeps what each showed, as MessageBoxAnswers
// does; `look` sees each box while it stands.
struct WatchedBoxes {
    explicit WatchedBoxes(std::function<void(const QMessageBox &)> look)
        : answer([this, look](QWidget *modal) {
              auto *box = qobject_cast<QMessageBox *>(modal);
              if (!box)
                  return;
              seen.append(seenOf(*box));
              look(*box);
              answerBox(*box, QMessageBox::Ok);
          })
    {
    }

    QVector<SeenMessageBox> seen;
    ModalAnswer answer;
};

// The main window on a simulated device: its program directory holds a lastconn.ini that
// keeps every exchange on this machine, then the link is pointed at the simulator.
struct Road {
    Road(int model, DeviceRig::Transport transport, const QString &root)
        : rig(model, transport), appDir(root + QLatin1String("/app-XXXXXX"))
    {
    }

    bool start()
    {
        if (!appDir.isValid() || !rig.start())
            return false;
        window = std::make_unique<MainWindow>();
        window->appDir = appDir.path();
        QFile file(LastConnection::filePath(appDir.path()));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("[General]\nTypeConnect=1\nIPaddr=127.0.0.1\nTimeout=300\nRepeat=1\n");
        file.close();
        device = deviceOf(*window);
        LastConnection::read(*device, appDir.path());
        rig.attach(*device);
        QObject::connect(device, &Vorna3Device::setProgress, [this](int) {
            progressShown = progressShown && window->progressBar &&
                            window->statusBar()->isAncestorOf(window->progressBar);
            ++progressSteps;
        });
        return true;
    }

    // The progress bar stood in the status bar while the device reported progress, and is
    // gone now.
    bool progressBarCameAndWent() const
    {
        return progressSteps > 0 && progressShown && !window->progressBar &&
               window->findChildren<QProgressBar *>().isEmpty();
    }

    QJsonArray commands() { return rig.state().value(QStringLiteral("commands")).toArray(); }

    // The device holds a small full configuration of the model, written by the device object
    // itself; memory holds it too, unmodified.
    bool holdConfiguration(int model)
    {
        FullConfig::fill(*device, quint16(model));
        device->CntPrimCh = 3;
        device->CntPipeCh = device->CntSiteCh = device->CntControlCh = 2;
        device->writeConfigToDevice(true, false, false, false, false, false);
        device->modified = 0;
        return device->errorCount == 0;
    }

    // The window's Read, then its Save into `path`: the file's bytes (empty when none was
    // saved), and the status line the read left, before the save makes it the save's.
    QByteArray readAndSave(const QString &path, QString *readStatus)
    {
        actionOf(*window, "actionTbtDeviceRead")->trigger();
        *readStatus = window->statusBar()->currentMessage();
        return save(path);
    }

    QByteArray save(const QString &path)
    {
        window->askSaveFileName = [path](QWidget *, const QString &, const QString &,
                                         const QString &, const SavedFiles &) {
            return ChosenFile{path, QStringLiteral("Configuration Files (*.vn3)")};
        };
        actionOf(*window, "actionTbtSaveFile")->trigger();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool readBackAs(int kind, int record, int field, const QByteArray &bytes)
    {
        const QJsonObject reply =
            rig.simulator().command({{QStringLiteral("cmd"), QStringLiteral("device_read_back")},
                                     {QStringLiteral("kind"), kind},
                                     {QStringLiteral("record"), record},
                                     {QStringLiteral("field"), field},
                                     {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())}});
        return reply.value(QStringLiteral("ok")).toBool();
    }

    DeviceRig rig;
    QTemporaryDir appDir;
    std::unique_ptr<MainWindow> window;
    Vorna3Device *device = nullptr;
    bool progressShown = true;
    int progressSteps = 0;
};

} // namespace

class TestDeviceRoads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void temporaryFile();

    void readNamesConfiguration_data();
    void readNamesConfiguration();
    void readAsksBeforeDiscarding_data();
    void readAsksBeforeDiscarding();
    void failedReadMakesNoName_data();
    void failedReadMakesNoName();
    void refusedProbeIsTold_data();
    void refusedProbeIsTold();
    void brokenFrameFailsOnlyItsRequest_data();
    void brokenFrameFailsOnlyItsRequest();
    void oneSlotDeviceCostsOnlyTheHitRequests_data();
    void oneSlotDeviceCostsOnlyTheHitRequests();
    void partialReadTakesDeviceName_data();
    void partialReadTakesDeviceName();
    void namesFollowTheFamily_data();
    void namesFollowTheFamily();
    void slotsPastTheFileFollowItsFamily();

    void writeVerifies_data();
    void writeVerifies();
    void writeIntoOtherFamilyWritesNothing_data();
    void writeIntoOtherFamilyWritesNothing();
    void writeWithCorruptedField_data();
    void writeWithCorruptedField();
    void deviceStopsHalfWay_data();
    void deviceStopsHalfWay();
    void failedWriteIsShown_data();
    void failedWriteIsShown();
    void progressBarStaysInSight_data();
    void progressBarStaysInSight();
    void differencesFitScreen_data();
    void differencesFitScreen();
    void commandsNotTakenAreShown_data();
    void commandsNotTakenAreShown();
    void failedTemporarySaveStopsWrite_data();
    void failedTemporarySaveStopsWrite();
    void linkInWorkingDirectoryIsNotFollowed();

private:
    // The write road on a full configuration, changed by `edit` where given; the file holds
    // memory as it was before.
    void startWrite(Road &road, int model, const QString &before,
                    const std::function<void(Road &)> &edit = {});
    // The requests of a whole write and of its read-back, made on a device object of its
    // own with the same configuration.
    static QPair<int, int> writeAndReadRequests(Road &road, int model);

    QTemporaryDir root;
    QString tempArea; // the temporary directory the program sees
    QString workDir;  // the program's working directory
};

void TestDeviceRoads::initTestCase()
{
    qRegisterMetaType<DeviceRig::Transport>();
    qRegisterMetaType<WriteFault>();
    QVERIFY(root.isValid());
    tempArea = root.filePath(QStringLiteral("tmp"));
    workDir = root.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(tempArea));
    QVERIFY(QDir().mkpath(workDir));
    qputenv("TMPDIR", QFile::encodeName(tempArea));
    QVERIFY(QDir::setCurrent(workDir));
}

// Nothing of a road is left behind, in the temporary directory or the working directory.
void TestDeviceRoads::cleanup()
{
    qputenv("TMPDIR", QFile::encodeName(tempArea));
    QCOMPARE(QDir(tempArea).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                      QDir::Hidden),
             QStringList());
    QCOMPARE(QDir(workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                     QDir::Hidden),
             QStringList());
}

void TestDeviceRoads::temporaryFile()
{
    Vorna3Device device;
    FullConfig::fill(device, Vorna3);
    QString dir;
    {
        const TempConfigFile first;
        const TempConfigFile second;
        QVERIFY(first.isValid());
        QVERIFY(second.isValid());
        QVERIFY(first.path() != second.path());
        QCOMPARE(QFileInfo(first.path()).fileName(), QStringLiteral("__tmpconf.vn3"));
        dir = QFileInfo(first.path()).path();
        QCOMPARE(mode(dir), 0700);
        QCOMPARE(mode(first.path()), 0600);
        QCOMPARE(QFileInfo(first.path()).size(), qint64(0));
        // Writing the configuration keeps the file to its owner.
        QVERIFY(device.saveConfigIni(first.path()));
        QCOMPARE(mode(first.path()), 0600);
        QVERIFY(QFileInfo(first.path()).size() > 0);
    }
    QVERIFY(!QFileInfo::exists(dir));
}

void TestDeviceRoads::readNamesConfiguration_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("made");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::newRow("vorna 3 over tcp") << Vorna3 << DeviceRig::Tcp << 0x0107 << 1234
                                      << (23 << 9 | 5 << 5 | 17) << "V3_23051234v107" << completed;
    QTest::newRow("vorna 4 over udp, version 2.03")
        << Vorna4 << DeviceRig::Udp << 0x0203 << 77 << (24 << 9 | 11 << 5 | 1) << "V4_241177v203"
        << "";
    QTest::newRow("vorna 4 10-inch over the serial line, largest fields")
        << 69 << DeviceRig::Serial << 0x0A0C << 65535 << (127 << 9 | 12 << 5)
        << "V4_1271265535v1012"
        << "";
}

void TestDeviceRoads::readNamesConfiguration()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(int, firmware);
    QFETCH(int, serial);
    QFETCH(int, made);
    QFETCH(QString, name);
    QFETCH(QString, status);
    Road road(model, transport, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    QVERIFY(
        road.rig.set({{QStringLiteral("ident"), QJsonObject{{QStringLiteral("firmware"), firmware},
                                                            {QStringLiteral("serial"), serial},
                                                            {QStringLiteral("made"), made}}}}));
    MainWindow &window = *road.window;
    // A record was under the pointer in the configuration the read replaces.
    road.device->hoverKind = KindPipe;
    road.device->hoverIndex = 0;
    road.device->hovered = 1;
    QSignalSpy spy(&window, &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(window, "actionTbtDeviceRead")->trigger();
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(road.device->hoverKind, int(KindNone));
    QCOMPARE(road.device->hoverIndex, -1);
    QCOMPARE(road.device->hovered, quint8(0));
    QCOMPARE(texts(spy), QStringList{status});
    QCOMPARE(times(spy), QList<int>{10000});
    QCOMPARE(window.statusBar()->currentMessage(), status);
    QVERIFY(road.progressBarCameAndWent());
    QCOMPARE(int(road.device->model), model);
    QCOMPARE(window.fileName, name);
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - ") + name);
    for (const char *action : {"actiontbtOperativData", "actionArhivWorks", "actionArhivPrt",
                               "actionWriteConstant", "actionArhivError"})
        QVERIFY2(actionOf(window, action)->isEnabled(), action);
    // The model picture and the model's own actions follow the model read.
    QCOMPARE(actionOf(window, "actiontbtGroupeEd")->isEnabled(), model >= 64);
    QCOMPARE(actionOf(window, "actionTbtUserArea")->isEnabled(), model < 64);
    QCOMPARE(count(road.rig.requests(), 0x11), 1);
}

void TestDeviceRoads::readAsksBeforeDiscarding_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("read");
    QTest::newRow("saved configuration: no question") << false << int(QMessageBox::Ok) << 0 << true;
    QTest::newRow("unsaved, the user goes on") << true << int(QMessageBox::Ok) << 1 << true;
    QTest::newRow("unsaved, the user keeps it") << true << int(QMessageBox::Cancel) << 1 << false;
}

void TestDeviceRoads::readAsksBeforeDiscarding()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, read);
    Road road(Vorna3, DeviceRig::Tcp, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    road.device->modified = modified;
    MessageBoxAnswers boxes{QMessageBox::StandardButton(answer)};

    actionOf(*road.window, "actionTbtDeviceRead")->trigger();
    QTEST(boxes.seen.size(), "questions");
    QCOMPARE(road.rig.requests().isEmpty(), !read);
    QCOMPARE(road.window->windowTitle() != QLatin1String("VornaService"), read);
    // A read makes memory the device's configuration, with nothing left to save.
    QCOMPARE(bool(road.device->modified), !read);
}

void TestDeviceRoads::failedReadMakesNoName_data()
{
    QTest::addColumn<int>("answered");   // requests answered before the device falls silent
    QTest::addColumn<bool>("refused");   // the identification then answered with an exception
    QTest::addColumn<bool>("russian");   // the program's own catalogue installed
    QTest::addColumn<QString>("status"); // how the status text begins
    QTest::newRow("no answer at all") << 0 << false << false << "No connection to the device";
    // The identification's own error: the read stops there.
    QTest::newRow("silent after the probe")
        << 1 << false << false
        << "The device did not answer the identification request (Timeout); the configuration "
           "in memory is unchanged";
    QTest::newRow("silent after the probe, in russian")
        << 1 << false << true
        << QStringLiteral("Прибор не ответил на запрос идентификации (Timeout); конфигурация в "
                          "памяти не изменена");
    // A device that refuses has answered: the text does not send the user to the cable.
    QTest::newRow("identification refused")
        << 1 << true << false
        << "The device refused the identification request (Modbus: unrecoverable error); the "
           "configuration in memory is unchanged";
    QTest::newRow("identification refused, in russian")
        << 1 << true << true
        << QStringLiteral("Прибор отклонил запрос идентификации (Modbus: unrecoverable "
                          "error); конфигурация в памяти не изменена");
}

// The actions are enabled as after any read, but the configuration keeps its name: the
// identification of a failed read may never have come.
void TestDeviceRoads::failedReadMakesNoName()
{
    QFETCH(int, answered);
    QFETCH(bool, refused);
    QFETCH(bool, russian);
    QFETCH(QString, status);
    QTranslator catalogue;
    if (russian) {
        QVERIFY(catalogue.load(QStringLiteral(":/vx_ru.qm")));
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
    }
    Road road(Vorna4, DeviceRig::Tcp, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    road.device->timeout = 100;
    road.window->fileName = QStringLiteral("kept.vn3");
    QList<SimFault> faults = QVector<SimFault>(answered).toList();
    if (refused)
        faults << SimFault().exception(4);
    QVERIFY(road.rig.faults(faults, SimFault().silent()));
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);

    actionOf(*road.window, "actionTbtDeviceRead")->trigger();
    QCOMPARE(road.window->fileName, QStringLiteral("kept.vn3"));
    QCOMPARE(road.window->windowTitle(), QStringLiteral("VornaService"));
    QCOMPARE(road.device->serialNumber, quint32(0));
    QVERIFY(!road.window->progressBar);
    QVERIFY(road.window->findChildren<QProgressBar *>().isEmpty());
    QVERIFY(actionOf(*road.window, "actiontbtOperativData")->isEnabled());
    QCOMPARE(spy.size(), 1);
    QVERIFY2(texts(spy).first().startsWith(status), qPrintable(texts(spy).first()));
}

void TestDeviceRoads::refusedProbeIsTold_data()
{
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("exception"); // the probe's answer on every try; 0: none at all
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("status"); // what the action shows
    const QString read = QStringLiteral("actionTbtDeviceRead");
    const QString values = QStringLiteral("actiontbtOperativData");
    const QString messages = QStringLiteral("actionArhivError");
    const QString notTaken = QStringLiteral("Modbus: code of the function is not supported");
    const QString busy = QStringLiteral("Modbus: slave device is busy, replay request later");
    const QString readRefused = QStringLiteral("The device refused the identification request "
                                               "(%1); the configuration in memory is unchanged");
    const QString refused = QStringLiteral("The device refused the identification request (%1)");
    const QString readRefusedRu = QStringLiteral("Прибор отклонил запрос идентификации (%1); "
                                                 "конфигурация в памяти не изменена");
    const QString refusedRu = QStringLiteral("Прибор отклонил запрос идентификации (%1)");
    QTest::newRow("read over tcp, a function the device does not take")
        << DeviceRig::Tcp << read << 1 << false << readRefused.arg(notTaken);
    QTest::newRow("read over udp, busy, in russian")
        << DeviceRig::Udp << read << 6 << true << readRefusedRu.arg(busy);
    QTest::newRow("read over the serial line")
        << DeviceRig::Serial << read << 1 << false << readRefused.arg(notTaken);
    QTest::newRow("current values over the serial line, busy")
        << DeviceRig::Serial << values << 6 << false << refused.arg(busy);
    QTest::newRow("current values over tcp, in russian")
        << DeviceRig::Tcp << values << 1 << true << refusedRu.arg(notTaken);
    QTest::newRow("diagnostic messages over udp")
        << DeviceRig::Udp << messages << 1 << false << refused.arg(notTaken);
    // A device that says nothing may be off its line.
    QTest::newRow("silent: read over udp")
        << DeviceRig::Udp << read << 0 << false << QString::fromLatin1(noConnection);
    QTest::newRow("silent: current values over the serial line, in russian")
        << DeviceRig::Serial << values << 0 << true << QStringLiteral("Нет связи с прибором");
    QTest::newRow("silent: diagnostic messages over tcp")
        << DeviceRig::Tcp << messages << 0 << false << QString::fromLatin1(noConnection);
}

// A device that answers the link's identification probe with an exception is there: the
// action names the refusal and the device's reason, never a lost connection; the
// configuration in memory stays as it was.
void TestDeviceRoads::refusedProbeIsTold()
{
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(QString, action);
    QFETCH(int, exception);
    QFETCH(bool, russian);
    QFETCH(QString, status);
    QTranslator catalogue;
    if (russian) {
        QVERIFY(catalogue.load(QStringLiteral(":/vx_ru.qm")));
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
    }
    Road road(Vorna3, transport, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    road.device->timeout = 100;
    FullConfig::fill(*road.device, Vorna4);
    road.device->modified = 0;
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    QVERIFY(road.device->saveConfigIni(before));
    QVERIFY(road.rig.faults({}, exception ? SimFault().exception(exception) : SimFault().silent()));
    MainWindow &window = *road.window;
    actionOf(window, qPrintable(action))->setEnabled(true);
    QSignalSpy spy(&window, &MainWindow::setErr);
    // The diagnostic messages show what their read brought in the dialog.
    QString listed;
    ModalAnswer dialogs([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog)
            return;
        dialog->findChild<QPushButton *>(QStringLiteral("pbRead"))->click();
        listed = dialog->findChild<QTextEdit *>(QStringLiteral("teErrors"))->toPlainText();
        dialog->reject();
    });

    actionOf(window, qPrintable(action))->trigger();
    if (action == QLatin1String("actionArhivError")) {
        QCOMPARE(dialogs.answered(), 1);
        QCOMPARE(listed, status);
    } else {
        QCOMPARE(dialogs.answered(), 0);
        QCOMPARE(texts(spy).last(), status);
        QCOMPARE(window.statusBar()->currentMessage(), status);
    }
    // The probe alone, on each of its tries, and nothing after it.
    const QList<DeviceRequest> requests = road.rig.requests();
    QCOMPARE(requests.size(), 3);
    for (const DeviceRequest &request : requests) {
        QCOMPARE(request.function, 0x11);
        QCOMPARE(request.exception, exception != 0);
    }
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->model), Vorna4);
}

void TestDeviceRoads::brokenFrameFailsOnlyItsRequest_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("tries");
    struct Broken {
        const char *name;
        int model;
        SimFault fault;
    };
    const Broken broken[] = {
        {"vorna 3, a field's answer with a length beyond it, cut short", Vorna3,
         SimFault().lengthDelta(200).cut(4)},
        {"vorna 4, a record image's header only", Vorna4, SimFault().keep(6)},
    };
    for (const Broken &b : broken)
        for (int tries : {1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(b.name).arg(
                              tries == 1 ? "one try" : "two tries")))
                << b.model << b.fault << tries;
}

// The window's Read over TCP, one answer's frame broken: with two tries the file saved is
// the file of a read without the fault, with one try only that request fails.
void TestDeviceRoads::brokenFrameFailsOnlyItsRequest()
{
    QFETCH(int, model);
    QFETCH(SimFault, fault);
    QFETCH(int, tries);
    Road road(model, DeviceRig::Tcp, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    QVERIFY(road.holdConfiguration(model));

    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    QString readStatus;
    road.rig.requests();
    const QByteArray clean =
        road.readAndSave(files.filePath(QStringLiteral("clean.vn3")), &readStatus);
    QVERIFY(!clean.isEmpty());
    const QString cleanStatus = readStatus;
    const int requests = road.rig.requests().size();

    road.device->repeat = tries;
    // probe, identification, then for a Vorna 3 the mode, the signature and the counts, for
    // a Vorna 4 the signature and the counts; the request after them is the first of the
    // records'.
    QVERIFY(road.rig.faults(QVector<SimFault>(model == Vorna3 ? 6 : 5).toList() << fault));
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    const QByteArray read =
        road.readAndSave(files.filePath(QStringLiteral("read.vn3")), &readStatus);
    if (tries == 1) {
        QCOMPARE(readStatus, QLatin1String(errorsIn) + QLatin1Char('1'));
        return;
    }
    QCOMPARE(road.rig.requests().size(), requests + 1);
    QCOMPARE(readStatus, cleanStatus);
    QCOMPARE(read, clean);
}

void TestDeviceRoads::oneSlotDeviceCostsOnlyTheHitRequests_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("slotFreeMs");
    QTest::addColumn<int>("tries");
    struct OneSlot {
        const char *name;
        int model;
        bool write;
        int slotFreeMs;
    };
    // The window sends the commands that close a write on a link of their own right after
    // the read-back: only a device that frees its slot at once takes them.
    const OneSlot roads[] = {
        {"vorna 3, read, the slot freed 300 ms after a close", Vorna3, false, 300},
        {"vorna 4, read, the slot freed 300 ms after a close", Vorna4, false, 300},
        {"vorna 3, write with verification, the slot freed at once", Vorna3, true, 0},
        {"vorna 4, write with verification, the slot freed at once", Vorna4, true, 0},
    };
    for (const OneSlot &r : roads)
        for (int tries : {1, 2})
            QTest::newRow(qPrintable(
                QStringLiteral("%1, %2").arg(r.name).arg(tries == 1 ? "one try" : "two tries")))
                << r.model << r.write << r.slotFreeMs << tries;
}

// The window's Read and Save, and its Write with verification, over TCP against a device of
// one connection slot, one answer cut short by 2 bytes and a later one sent twice: each
// operation keeps its one connection; with two tries the file saved is the file of a read
// without the faults, with one try only the request of the cut answer fails.
void TestDeviceRoads::oneSlotDeviceCostsOnlyTheHitRequests()
{
    QFETCH(int, model);
    QFETCH(bool, write);
    QFETCH(int, slotFreeMs);
    QFETCH(int, tries);
    Road road(model, DeviceRig::Tcp, root.path());
    Simulator &sim = road.rig.simulator();
    sim.options().connectionSlots = 1;
    sim.options().slotFreeMs = slotFreeMs;
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    QString status;
    QString cleanStatus;
    QByteArray clean;
    int cleanRequests = 0;
    // The requests of a whole write and of a whole read.
    QPair<int, int> whole;
    if (write) {
        startWrite(road, model, files.filePath(QStringLiteral("before.vn3")));
        whole = writeAndReadRequests(road, model);
    } else {
        QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
        QVERIFY(road.holdConfiguration(model));
        QTRY_VERIFY(sim.connections().free);
        road.rig.requests();
        clean = road.readAndSave(files.filePath(QStringLiteral("clean.vn3")), &cleanStatus);
        QVERIFY(!clean.isEmpty());
        cleanRequests = road.rig.requests().size();
        whole.second = cleanRequests;
    }

    // A read's first data read is cut and a later request sent twice; a write's request a
    // third of the way is cut, and its read-back's request after the first data read sent
    // twice.
    const int cut = write ? whole.first / 3 : FirstDataRead;
    const int repeated = write ? whole.first + tries - 1 + FirstDataRead + 1 : cut + 3;
    QVERIFY(cut >= FirstDataRead && repeated < whole.first + tries - 1 + whole.second);
    QList<SimFault> faults = QVector<SimFault>(cut).toList() << SimFault().cut(2);
    faults << QVector<SimFault>(repeated - cut - 1).toList() << SimFault().twice();
    QVERIFY(road.rig.faults(faults));
    road.device->repeat = tries;
    QTRY_VERIFY(sim.connections().free);
    const SimConnections before = sim.connections();
    MessageBoxAnswers boxes;
    QByteArray saved;
    if (write) {
        actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
        status = road.window->statusBar()->currentMessage();
        saved = road.save(files.filePath(QStringLiteral("written.vn3")));
    } else {
        saved = road.readAndSave(files.filePath(QStringLiteral("read.vn3")), &status);
    }
    const QList<DeviceRequest> requests = road.rig.requests();
    const SimConnections after = sim.connections();
    QCOMPARE(after.refused, before.refused);
    // One connection for each operation: the read, or the write, its read-back and, once
    // verified, the closing commands.
    const QList<int> perOperation = perConnection(requests);
    QCOMPARE(after.accepted - before.accepted, perOperation.size());
    if (!write) {
        QCOMPARE(perOperation, QList<int>{cleanRequests + tries - 1});
        if (tries == 1) {
            QCOMPARE(status, QLatin1String(errorsIn) + QLatin1Char('1'));
            return;
        }
        QCOMPARE(status, cleanStatus);
        QCOMPARE(saved, clean);
        return;
    }
    if (tries == 1) {
        QCOMPARE(perOperation, (QList<int>{whole.first, whole.second}));
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.at(1).title, QLatin1String(writeFailed));
        QCOMPARE(boxes.seen.at(1).text, QLatin1String(errorsIn) + QLatin1Char('1'));
        QCOMPARE(closingCommands(requests), 0);
        return;
    }
    QCOMPARE(perOperation.size(), 3);
    QCOMPARE(perOperation.mid(0, 2), (QList<int>{whole.first + 1, whole.second}));
    QCOMPARE(status, QLatin1String(verified) + ". " + completed);
    QCOMPARE(closingCommands(requests), 1);
    QTRY_VERIFY(sim.connections().free);
    clean = road.readAndSave(files.filePath(QStringLiteral("clean.vn3")), &cleanStatus);
    QVERIFY(!clean.isEmpty());
    QCOMPARE(saved, clean);
}

void TestDeviceRoads::partialReadTakesDeviceName_data()
{
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::newRow("tcp") << DeviceRig::Tcp;
    QTest::newRow("udp") << DeviceRig::Udp;
}

// A Vorna 3 file is open when a Vorna 4 device refuses one record: memory is a mix of the
// two, and is neither called saved nor kept under the file's name, where a save would
// write it over the user's file.
void TestDeviceRoads::partialReadTakesDeviceName()
{
    QFETCH(DeviceRig::Transport, transport);
    Road road(Vorna4, transport, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString opened = files.filePath(QStringLiteral("handwritten_vorna3.vn3"));
    QVERIFY(QFile::copy(QStringLiteral(VX_FIXTURES_DIR "/handwritten_vorna3.vn3"), opened));
    QFile original(opened);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    MainWindow &window = *road.window;
    window.askOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
        return ChosenFile{opened, QString()};
    };
    actionOf(window, "actionTbtOpenFile")->trigger();
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - handwritten_vorna3.vn3"));
    const QString fileRecord = road.device->primCh[0].name;

    QVERIFY(road.rig.set({{QStringLiteral("counts"), QJsonArray{2, 0, 0, 0}}}));
    // probe, identification, signature, counts, then the first record's request
    QVERIFY(road.rig.faults(QVector<SimFault>(4).toList() << SimFault().exception(2)));
    QSignalSpy spy(&window, &MainWindow::setErr);
    actionOf(window, "actionTbtDeviceRead")->trigger();
    QCOMPARE(texts(spy), QStringList{QLatin1String(errorsIn) + QLatin1Char('1')});
    QCOMPARE(int(road.device->model), Vorna4);
    QCOMPARE(road.device->primCh[0].name, fileRecord); // the refused record is the file's
    QCOMPARE(window.fileName, QStringLiteral("V4_23051234v107"));
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - V4_23051234v107"));
    QCOMPARE(int(road.device->modified), 1);

    // Save offers the device's name, and Cancel writes nothing.
    QString offered;
    window.askSaveFileName = [&](QWidget *, const QString &, const QString &name,
                                 const QString &, const SavedFiles &) {
        offered = name;
        return ChosenFile();
    };
    actionOf(window, "actionTbtSaveFile")->trigger();
    QCOMPARE(offered, QStringLiteral("V4_23051234v107"));
    QVERIFY(original.seek(0));
    QCOMPARE(original.readAll(), before);
    // The mix is not discarded without a question.
    MessageBoxAnswers boxes(QMessageBox::Cancel);
    actionOf(window, "actionTbtNew")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(road.device->CntPrimCh, 2);
}

void TestDeviceRoads::namesFollowTheFamily_data()
{
    QTest::addColumn<FamilyChange>("change");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<int>("fileModel");
    QTest::addColumn<int>("deviceModel"); // the model code after the change
    QTest::addColumn<QString>("name");    // of the first primary channel, in the file
    QTest::addColumn<QString>("shown");   // its display name after the change
    QTest::addColumn<QString>("held");    // what its device name field holds then

    const QString cyrillic = QStringLiteral("Пар 1");
    // 15 bytes of Windows-1251, 33 of UTF-8: the Vorna 4 field ends inside the last "№".
    const QString wide = QStringLiteral("Узел№1—№2—№3—№4");
    const QString wideKept = QStringLiteral("Узел№1—№2—№3—");
    // 29 bytes of UTF-8, 17 of Windows-1251.
    const QString longer = QStringLiteral("Давление, вход 12");
    const QString longerKept = QStringLiteral("Давление, вход ");
    // Longer than both fields.
    const QString carrier = QStringLiteral("Теплоноситель подающего трубопровода");
    const QString latin = QStringLiteral("Pressure at the inlet of the boiler house, bar");
    // With a letter Windows-1251 lacks: the Vorna 3 field holds its replacement.
    const QString cubic = QStringLiteral("Расход м³/ч подающего трубопровода");
    const auto refused = FamilyChange::RecordsRefused;
    const auto notChosen = FamilyChange::RecordsNotChosen;
    const auto choice = FamilyChange::ModelChoice;
    QTest::newRow("vorna 3 file, vorna 4 device refuses the records, tcp")
        << refused << DeviceRig::Tcp << Vorna3 << Vorna4 << cyrillic << cyrillic << cyrillic;
    QTest::newRow("vorna 3 file, vorna 4 device refuses the records, udp")
        << refused << DeviceRig::Udp << Vorna3 << Vorna4 << cyrillic << cyrillic << cyrillic;
    // The read takes the name of every record it counts from its field, refused or not.
    QTest::newRow("vorna 3 name longer than the vorna 4 field")
        << refused << DeviceRig::Tcp << Vorna3 << Vorna4 << wide << wideKept << wideKept;
    QTest::newRow("vorna 4 file, vorna 3 device read without the records, tcp")
        << notChosen << DeviceRig::Tcp << Vorna4 << Vorna3 << cyrillic << cyrillic << cyrillic;
    QTest::newRow("vorna 4 file, vorna 3 device read without the records, udp")
        << notChosen << DeviceRig::Udp << Vorna4 << Vorna3 << cyrillic << cyrillic << cyrillic;
    QTest::newRow("vorna 4 name longer than the vorna 3 field")
        << notChosen << DeviceRig::Tcp << Vorna4 << Vorna3 << longer << longer << longerKept;
    QTest::newRow("model choice from vorna 3 to vorna 4")
        << choice << DeviceRig::Tcp << Vorna3 << 64 << wide << wide << wideKept;
    QTest::newRow("model choice from vorna 4 to vorna 3")
        << choice << DeviceRig::Tcp << 69 << Vorna3 << longer << longer << longerKept;
    QTest::newRow("model choice from 65 through vorna 3 to 64")
        << choice << DeviceRig::Tcp << Vorna4 << 64 << carrier << carrier
        << QStringLiteral("Теплоноситель по");
    QTest::newRow("model choice round from vorna 3 to vorna 3")
        << choice << DeviceRig::Tcp << Vorna3 << Vorna3 << latin << latin
        << QStringLiteral("Pressure at the");
    QTest::newRow("model choice from 65 to vorna 3, a letter windows-1251 lacks")
        << choice << DeviceRig::Udp << Vorna4 << Vorna3 << cubic << cubic
        << QStringLiteral("Расход м?/ч под");
}

// A file of one family is open when the family changes under its records: every name the
// change keeps shows as the file had it and is held in the new family's encoding, cut to
// its field at a whole character; the save writes the name as it shows, and a write after
// the model choice sends the device what the field holds.
void TestDeviceRoads::namesFollowTheFamily()
{
    QFETCH(FamilyChange, change);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(int, fileModel);
    QFETCH(int, deviceModel);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, held);
    Road road(deviceModel, transport, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString opened = files.filePath(QStringLiteral("names.vn3"));
    {
        Vorna3Device source;
        FullConfig::fill(source, quint16(fileModel));
        source.primCh[0].name = name;
        QVERIFY(source.saveConfigIni(opened));
    }
    MainWindow &window = *road.window;
    window.askOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
        return ChosenFile{opened, QString()};
    };
    actionOf(window, "actionTbtOpenFile")->trigger();
    QCOMPARE(int(road.device->model), fileModel);
    QStringList expectedShown = recordNames(*road.device, false);
    QCOMPARE(expectedShown.size(), MaxPrimCh + MaxPipeCh + MaxSiteCh + MaxControlCh);
    QCOMPARE(expectedShown.first(), name);
    expectedShown.first() = shown;
    QStringList expectedHeld = expectedShown;
    expectedHeld.first() = held;

    switch (change) {
    case FamilyChange::RecordsRefused:
        QVERIFY(road.rig.set({{QStringLiteral("counts"),
                               QJsonArray{road.device->CntPrimCh, road.device->CntPipeCh,
                                          road.device->CntSiteCh, road.device->CntControlCh}}}));
        // probe, identification, signature and counts are answered, no record request is
        QVERIFY(road.rig.faults(QVector<SimFault>(4).toList(), SimFault().exception(2)));
        actionOf(window, "actionTbtDeviceRead")->trigger();
        QCOMPARE(road.device->errorCount, expectedShown.size());
        break;
    case FamilyChange::RecordsNotChosen:
        window.channelEn = false;
        window.sysEn = true;
        actionOf(window, "actionTbtDeviceRead")->trigger();
        QCOMPARE(road.device->errorCount, 0);
        break;
    case FamilyChange::ModelChoice:
        // Round the cycle to the code, through every family on the way.
        for (int clicks = 0; clicks == 0 || (road.device->model != deviceModel && clicks < 4);
             ++clicks)
            actionOf(window, "actionModel")->trigger();
        break;
    }
    QCOMPARE(int(road.device->model), deviceModel);
    QCOMPARE(recordNames(*road.device, false), expectedShown);
    QCOMPARE(recordNames(*road.device, true), expectedHeld);

    const QString saved = files.filePath(QStringLiteral("saved.vn3"));
    window.askSaveFileName = [&](QWidget *, const QString &, const QString &, const QString &,
                                 const SavedFiles &) {
        return ChosenFile{saved, QStringLiteral("Configuration Files (*.vn3)")};
    };
    actionOf(window, "actionTbtSaveFile")->trigger();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("\\xfffd"));
    Vorna3Device reopened;
    QVERIFY(reopened.loadConfigIni(saved));
    QCOMPARE(recordNames(reopened, false), expectedShown);
    if (change != FamilyChange::ModelChoice)
        return;

    QSignalSpy spy(&window, &MainWindow::setErr);
    MessageBoxAnswers boxes;
    actionOf(window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(road.rig.state().value(QStringLiteral("names")).toObject().value("0:1").toString(),
             held);
    QVERIFY2(texts(spy).contains(QLatin1String(verified)), qPrintable(texts(spy).join('|')));
}

// A Vorna 4 file with one record of each kind is opened over a Vorna 3 configuration: the
// slots past its counts still hold that configuration's records. A Vorna 4 device that
// counts more records and refuses them leaves those, and their names stay readable.
void TestDeviceRoads::slotsPastTheFileFollowItsFamily()
{
    Road road(Vorna4, DeviceRig::Tcp, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    FullConfig::fill(*road.device, Vorna3);
    road.device->modified = 0;
    const QStringList before = recordNames(*road.device, false);
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString opened = files.filePath(QStringLiteral("vorna4.vn3"));
    {
        Vorna3Device source;
        FullConfig::fill(source, Vorna4);
        source.CntPrimCh = source.CntPipeCh = source.CntSiteCh = source.CntControlCh = 1;
        QVERIFY(source.saveConfigIni(opened));
    }
    MainWindow &window = *road.window;
    window.askOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
        return ChosenFile{opened, QString()};
    };
    actionOf(window, "actionTbtOpenFile")->trigger();
    QCOMPARE(int(road.device->model), Vorna4);
    QCOMPARE(road.device->CntPrimCh, 1);

    QVERIFY(road.rig.set({{QStringLiteral("counts"),
                           QJsonArray{MaxPrimCh, MaxPipeCh, MaxSiteCh, MaxControlCh}}}));
    QVERIFY(road.rig.faults(QVector<SimFault>(4).toList(), SimFault().exception(2)));
    actionOf(window, "actionTbtDeviceRead")->trigger();
    QCOMPARE(road.device->errorCount, before.size());
    QCOMPARE(recordNames(*road.device, false), before);
}

void TestDeviceRoads::startWrite(Road &road, int model, const QString &before,
                                 const std::function<void(Road &)> &edit)
{
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    FullConfig::fill(*road.device, quint16(model));
    if (edit)
        edit(road);
    road.device->modified = 1;
    QVERIFY(road.device->saveConfigIni(before));
}

QPair<int, int> TestDeviceRoads::writeAndReadRequests(Road &road, int model)
{
    Vorna3Device measure;
    FullConfig::fill(measure, quint16(model));
    road.rig.attach(measure);
    road.rig.requests();
    measure.writeConfigToDevice(true, false, false, false, false, false);
    const int writeRequests = road.rig.requests().size();
    measure.readConfigFromDevice(true, false, false, false, false, false);
    return {writeRequests, road.rig.requests().size()};
}

void TestDeviceRoads::writeVerifies_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<bool>("screenEn");
    QTest::addColumn<QString>("noticeEnd");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("everyBox"); // every section, an empty user area
    QTest::newRow("vorna 3 over tcp")
        << Vorna3 << DeviceRig::Tcp << false << "." << completed << false;
    QTest::newRow("vorna 3 over the serial line, screen groups chosen")
        << Vorna3 << DeviceRig::Serial << true << "." << completed << false;
    // The user area has no words: its count alone goes out, never a write of none.
    QTest::newRow("vorna 3 over tcp, every box ticked, an empty user area")
        << Vorna3 << DeviceRig::Tcp << true << "." << completed << true;
    QTest::newRow("vorna 4 over tcp") << Vorna4 << DeviceRig::Tcp << false << "."
                                      << "" << false;
    QTest::newRow("vorna 4 over udp with the screen groups")
        << Vorna4 << DeviceRig::Udp << true << " and enter the main menu."
        << "" << false;
    QTest::newRow("vorna 4 over the serial line, every box ticked")
        << Vorna4 << DeviceRig::Serial << true << " and enter the main menu."
        << "" << true;
}

void TestDeviceRoads::writeVerifies()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(bool, screenEn);
    QFETCH(QString, noticeEnd);
    QFETCH(QString, summary);
    QFETCH(bool, everyBox);
    Road road(model, transport, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, model, before, [everyBox](Road &r) {
        if (!everyBox)
            return;
        r.device->userArea.cnt = 0;
        MainWindow &w = *r.window;
        w.channelEn = w.comPortsEn = w.ethEn = w.sysEn = w.userAreaEn = true;
    });
    road.window->screenEn = screenEn;
    road.rig.requests();
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    // The notice, and no discard question before the read-back.
    QCOMPARE(boxes.seen.size(), 1);
    const SeenMessageBox &shown = boxes.seen.first();
    QCOMPARE(shown.title, QStringLiteral("Message"));
    QCOMPARE(shown.text, QLatin1String(notice) + noticeEnd);
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
    QVERIFY(!shown.hasParent);

    // The verification's text stays, joined by the closing commands' status.
    QCOMPARE(texts(spy),
             (QStringList{summary, summary, verified, QLatin1String(verified) + ". " + completed}));
    QCOMPARE(times(spy), (QList<int>{1000, 10000, 10000, 10000}));
    QCOMPARE(road.window->statusBar()->currentMessage(),
             QLatin1String(verified) + ". " + completed);
    QVERIFY(road.progressBarCameAndWent());
    // The closing commands once, for the records only, or for each section chosen.
    const QJsonArray commands =
        everyBox ? QJsonArray{QJsonArray{112, 1, 0}, QJsonArray{112, 1, 8}, QJsonArray{112, 1, 16}}
                 : QJsonArray{QJsonArray{112, 1, 0}};
    QCOMPARE(road.commands(), commands);
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QVERIFY(road.window->windowTitle().startsWith(
        QStringLiteral("VornaService - V%1_").arg(model < 64 ? 3 : 4)));
    QCOMPARE(int(road.device->modified), 0);
    const QList<DeviceRequest> log = road.rig.requests();
    QCOMPARE(ofNoRegisters(log), 0);
    if (everyBox && model < 64) {
        QList<QByteArray> userArea;
        for (const DeviceRequest &r : log)
            if (r.function == 0x10 && (r.start == 0xE200 || r.start == 0xE230))
                userArea << QByteArray::number(r.start, 16) + ':' + r.data.toHex();
        QCOMPARE(userArea, (QList<QByteArray>{"e230:0000"}));
    }
}

void TestDeviceRoads::writeIntoOtherFamilyWritesNothing_data()
{
    QTest::addColumn<int>("fileModel");
    QTest::addColumn<int>("deviceModel");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<SimFault>("identification"); // how the device answers the request
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("failure");
    const QString threeInFour = QStringLiteral("The device is a Vorna 4 and the configuration is "
                                               "for a Vorna 3: nothing was written");
    const QString fourInThree = QStringLiteral("The device is a Vorna 3 and the configuration is "
                                               "for a Vorna 4: nothing was written");
    QTest::newRow("vorna 3 file into a vorna 4 device over tcp")
        << Vorna3 << Vorna4 << DeviceRig::Tcp << SimFault() << false << threeInFour;
    QTest::newRow("vorna 3 file into a vorna 4 device over the serial line")
        << Vorna3 << Vorna4 << DeviceRig::Serial << SimFault() << false << threeInFour;
    QTest::newRow("vorna 4 file into a vorna 3 device over tcp")
        << Vorna4 << Vorna3 << DeviceRig::Tcp << SimFault() << false << fourInThree;
    QTest::newRow("vorna 4 file into a vorna 3 device over the serial line")
        << Vorna4 << Vorna3 << DeviceRig::Serial << SimFault() << false << fourInThree;
    QTest::newRow("vorna 3 file into a vorna 4 device, in russian")
        << Vorna3 << Vorna4 << DeviceRig::Tcp << SimFault() << true
        << QStringLiteral("Прибор — Ворна 4, а конфигурация предназначена для Ворна 3: ничего не "
                          "записано");
    // Model 80 is of neither family: it agrees with a Vorna 3 on one test, not on the other.
    QTest::newRow("vorna 3 file into a device of neither family")
        << Vorna3 << 80 << DeviceRig::Tcp << SimFault() << false
        << QStringLiteral("The device is a model 80 device and the configuration is for a "
                          "Vorna 3: nothing was written");
    // A device that did not say what it is is told as a Read tells it.
    QTest::newRow("identification refused")
        << Vorna3 << Vorna3 << DeviceRig::Tcp << SimFault().exception(4) << false
        << "The device refused the identification request (Modbus: unrecoverable error); the "
           "configuration in memory is unchanged";
    QTest::newRow("identification unanswered, over the serial line")
        << Vorna4 << Vorna4 << DeviceRig::Serial << SimFault().silent() << false
        << "The device did not answer the identification request (Timeout); the "
           "configuration in memory is unchanged";
}

// Nothing goes into a device that is not of the configuration's family, or that did not
// say what it is: not a record, not the counts, not the configuration mode. The device and
// memory keep what they held, the failure is told in one box, and the write stops there.
void TestDeviceRoads::writeIntoOtherFamilyWritesNothing()
{
    QFETCH(int, fileModel);
    QFETCH(int, deviceModel);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(SimFault, identification);
    QFETCH(bool, russian);
    QFETCH(QString, failure);
    RUSSIAN_USER_IF(russian, user);
    Road road(deviceModel, transport, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, fileModel, before);
    road.device->timeout = 100;
    road.window->fileName = QStringLiteral("meant.vn3");
    road.window->setWindowTitle(QStringLiteral("VornaService - meant.vn3"));
    const QJsonArray counts =
        ModelFamily::isVorna3(deviceModel) ? QJsonArray{3, 1, 0, 0} : QJsonArray{11, 2, 1, 0};
    QVERIFY(road.rig.set({{QStringLiteral("counts"), counts}}));
    const QJsonObject held = road.rig.state();
    QVERIFY(road.rig.faults({SimFault(), identification}));
    road.rig.requests();
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    // The notice, then the one box that tells it.
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen.at(1).title,
             russian ? QStringLiteral("Запись не удалась") : QLatin1String(writeFailed));
    QCOMPARE(boxes.seen.at(1).text, failure);
    QCOMPARE(boxes.seen.at(1).icon, QMessageBox::Warning);
    QCOMPARE(texts(spy), QStringList{failure});
    QCOMPARE(road.window->statusBar()->currentMessage(), failure);

    // The probe and the identification, nothing after them: no read-back either.
    const QList<DeviceRequest> log = road.rig.requests();
    QList<int> functions;
    for (const DeviceRequest &r : log)
        functions << r.function;
    QCOMPARE(functions, (QList<int>{0x11, 0x03}));
    QCOMPARE(log.last().start, 0xEF00);
    const QJsonObject now = road.rig.state();
    QCOMPARE(now.value(QStringLiteral("counts")).toArray(), counts);
    QCOMPARE(now, held);
    QCOMPARE(road.commands(), QJsonArray());

    QCOMPARE(int(road.device->model), fileModel);
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->modified), 1);
    QCOMPARE(road.window->fileName, QStringLiteral("meant.vn3"));
    QCOMPARE(road.window->windowTitle(), QStringLiteral("VornaService - meant.vn3"));
    QVERIFY(!road.window->progressBar);
}

void TestDeviceRoads::writeWithCorruptedField_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::newRow("vorna 3 over tcp") << Vorna3 << DeviceRig::Tcp;
    QTest::newRow("vorna 4 over the serial line") << Vorna4 << DeviceRig::Serial;
}

// One field reads back other than it was written: the list names its key, no closing
// command goes out, and memory holds again what was meant for the device.
void TestDeviceRoads::writeWithCorruptedField()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    Road road(model, transport, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, model, before);
    const float meant = road.device->primCh[1].max;
    QVERIFY(meant != 999.5f);
    QVERIFY(road.readBackAs(0, 2, 7, floatBytes(999.5f))); // primary channel 2, its maximum
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    // The list is read beside the configuration that was written, not the one read back.
    QVector<bool> writtenInMemory;
    WatchedBoxes boxes([&](const QMessageBox &) {
        writtenInMemory << (differencesFrom(*road.device, before).isEmpty() &&
                            road.device->modified == 1);
    });

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(writtenInMemory, (QVector<bool>{true, true}));
    const SeenMessageBox &list = boxes.seen.at(1);
    QCOMPARE(list.title, QStringLiteral("Verification failed"));
    QCOMPARE(list.icon, QMessageBox::Warning);
    QCOMPARE(list.text, QStringLiteral("The configuration read back from the device differs from "
                                       "the one written in these keys:\n\nPrimCh2.max\n"));
    QCOMPARE(list.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!list.hasParent);

    // The status line says so too, not the read-back's "completed".
    QVERIFY(!texts(spy).contains(QLatin1String(verified)));
    QCOMPARE(texts(spy).last(), QLatin1String(differs));
    QCOMPARE(road.window->statusBar()->currentMessage(), QLatin1String(differs));
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(road.device->primCh[1].max, meant);
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->modified), 1);
    QVERIFY(road.progressBarCameAndWent());
    // The title names the device that was read back.
    QVERIFY(road.window->windowTitle().startsWith(QStringLiteral("VornaService - V")));
}

void TestDeviceRoads::deviceStopsHalfWay_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("inReadBack");    // else in the write
    // A count of errors follows the text that ends without one.
    QTest::addColumn<QStringList>("status");
    QTest::addColumn<QString>("told");       // the box after the notice, likewise
    QTest::addColumn<QString>("title");      // that box's
    // The failed write is told (box and status) and the read-back still runs.
    QTest::newRow("vorna 4, in the write")
        << Vorna4 << false << QStringList{errorsIn, "No connection to the device", notVerified}
        << errorsIn << writeFailed;
    // The device holds the new configuration but stays in configuration mode; the
    // read-back counts its failures as a Vorna 3 one does.
    QTest::newRow("vorna 4, in the read-back")
        << Vorna4 << true << QStringList{"", errorsIn, notVerified} << notReadBack
        << writeNotVerified;
    QTest::newRow("vorna 3, in the read-back")
        << Vorna3 << true
        << QStringList{completed, errorsIn, notVerified}
        << notReadBack << writeNotVerified;
}

// A device that falls silent: no verification, no closing commands, memory as it was and
// the configuration keeps its name; a box tells the user.
void TestDeviceRoads::deviceStopsHalfWay()
{
    QFETCH(int, model);
    QFETCH(bool, inReadBack);
    Road road(model, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, model, before);
    road.device->timeout = 50;
    road.window->fileName = QStringLiteral("kept.vn3");

    const QPair<int, int> measured = writeAndReadRequests(road, model);
    const int writeRequests = measured.first;
    const int readRequests = measured.second;
    QVERIFY(writeRequests > 20 && readRequests > 20);
    // What the read-back brings in before the silence differs from memory.
    const float meant = road.device->primCh[0].max;
    QVERIFY(road.readBackAs(0, 1, 7, floatBytes(999.5f)));
    const int answered =
        inReadBack ? writeRequests + readRequests - LostInReadBack : writeRequests / 2;
    QVERIFY(road.rig.faults(QVector<SimFault>(answered).toList(), SimFault().silent()));

    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    // Every box is read beside the configuration that was written, not the half read.
    QVector<bool> writtenInMemory;
    WatchedBoxes boxes([&](const QMessageBox &) {
        writtenInMemory << (differencesFrom(*road.device, before).isEmpty() &&
                            road.device->primCh[0].max == meant && road.device->modified == 1);
    });
    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(writtenInMemory, (QVector<bool>{true, true}));
    QFETCH(QStringList, status);
    QFETCH(QString, told);
    // Every request after the silence began failed once.
    if (!inReadBack) {
        status.first() += QString::number(writeRequests - answered);
        told += QString::number(writeRequests - answered);
    }
    QCOMPARE(boxes.seen.size(), 2); // the notice, and what went wrong
    QTEST(boxes.seen.at(1).title, "title");
    QCOMPARE(boxes.seen.at(1).text, told);
    QCOMPARE(boxes.seen.at(1).informativeText, QLatin1String(notSent));
    QCOMPARE(boxes.seen.at(1).icon, QMessageBox::Warning);
    // The read-back's count of errors depends on which requests it still makes.
    const QStringList shown = texts(spy);
    for (int i = 0; i < status.size() && i < shown.size(); ++i)
        if (inReadBack && status[i] == QLatin1String(errorsIn) && shown[i].startsWith(status[i]))
            status[i] = shown[i];
    QCOMPARE(shown, status);
    QVERIFY(!road.window->progressBar);
    QVERIFY(road.window->findChildren<QProgressBar *>().isEmpty());
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(road.device->primCh[0].max, meant);
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->modified), 1);
    QCOMPARE(road.window->fileName, QStringLiteral("kept.vn3"));
    QCOMPARE(road.window->windowTitle(), QStringLiteral("VornaService"));
}

void TestDeviceRoads::failedWriteIsShown_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<WriteFault>("fault");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("status");
    QTest::addColumn<QString>("differingKey"); // empty: the read-back holds what was meant
    const QString threeErrors = QLatin1String(errorsIn) + QLatin1Char('3');
    // The device takes every field but reports the configuration as wrong: the read-back
    // matches, yet nothing calls the write verified.
    QTest::newRow("vorna 3 reports a configuration error")
        << Vorna3 << WriteFault::ConfigError << configError
        << QStringList{configError, "Configuration mismatch (version)", configError} << "";
    QTest::newRow("vorna 3 silent") << Vorna3 << WriteFault::Silent << noConnection
                                    << QStringList{noConnection, noConnection, notVerified} << "";
    QTest::newRow("vorna 4 silent") << Vorna4 << WriteFault::Silent << noConnection
                                    << QStringList{noConnection, noConnection, notVerified} << "";
    QTest::newRow("vorna 3 refuses three field writes")
        << Vorna3 << WriteFault::Refused << threeErrors
        << QStringList{threeErrors, completed, differs} << "PrimCh2.max";
    // A Vorna 4 write has no summary of its own: the count of failed requests is its word.
    QTest::newRow("vorna 4 refuses three records")
        << Vorna4 << WriteFault::Refused << threeErrors << QStringList{threeErrors, "", differs}
        << "PrimCh2.max";
}

// A write the device did not take whole is said so in a box and in the status line; the
// read-back still shows what the device holds, no closing command goes out and memory
// keeps what the user wrote, unsaved.
void TestDeviceRoads::failedWriteIsShown()
{
    QFETCH(int, model);
    QFETCH(WriteFault, fault);
    QFETCH(QString, failure);
    QFETCH(QStringList, status);
    QFETCH(QString, differingKey);
    Road road(model, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, model, before);
    switch (fault) {
    case WriteFault::ConfigError:
        QVERIFY(road.rig.set({{QStringLiteral("config_status"), 1}}));
        break;
    case WriteFault::Silent:
        road.device->timeout = 50;
        QVERIFY(road.rig.faults({}, SimFault().silent()));
        break;
    case WriteFault::Refused: {
        // Past the opening requests to the second primary channel: the fields from its
        // maximum on (Vorna 3), or its record and the next two (Vorna 4).
        const int answered = model < 64 ? 23 : 4;
        QVERIFY(road.rig.faults(QVector<SimFault>(answered).toList() +
                                QList<SimFault>{SimFault().exception(4).times(3)}));
        break;
    }
    }
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(boxes.seen.size(), differingKey.isEmpty() ? 2 : 3);
    const SeenMessageBox &told = boxes.seen.at(1);
    QCOMPARE(told.title, QLatin1String(writeFailed));
    QCOMPARE(told.text, failure);
    QCOMPARE(told.icon, QMessageBox::Warning);
    QCOMPARE(told.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!told.hasParent);
    if (!differingKey.isEmpty()) {
        QCOMPARE(boxes.seen.at(2).title, QStringLiteral("Verification failed"));
        QVERIFY2(boxes.seen.at(2).text.contains(QLatin1Char('\n') + differingKey + '\n'),
                 qPrintable(boxes.seen.at(2).text));
    }

    QCOMPARE(texts(spy), status);
    QCOMPARE(times(spy).first(), 10000);
    QCOMPARE(road.window->statusBar()->currentMessage(), status.last());
    for (const QString &text : texts(spy))
        QVERIFY2(!text.startsWith(QLatin1String(verified)), qPrintable(text));
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(closingCommands(road.rig.requests()), 0);
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->modified), 1);
    QVERIFY(!road.window->progressBar);
    QVERIFY(road.window->findChildren<QProgressBar *>().isEmpty());
}

void TestDeviceRoads::progressBarStaysInSight_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("configuration read") << "actionTbtDeviceRead";
    QTest::newRow("configuration write with its read-back") << "actionTbtDeveceWrite";
}

// The bar stands in the status bar for the whole exchange, although a timed message
// stood when it began and the blocked thread never lets that message time out; the
// message of a refused request shows beside it.
void TestDeviceRoads::progressBarStaysInSight()
{
    QFETCH(QString, action);
    Road road(Vorna3, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    startWrite(road, Vorna3, files.filePath(QStringLiteral("before.vn3")));
    // A device that holds the configuration, for a read of many steps.
    QCOMPARE(road.device->writeConfigToDevice(true, false, false, false, false, false),
             QLatin1String(completed));
    road.device->modified = 0;
    // One request refused part of the way through the records.
    QVERIFY(
        road.rig.faults(QVector<SimFault>(30).toList() + QList<SimFault>{SimFault().exception(4)}));
    MainWindow &window = *road.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    emit window.setErr(QStringLiteral("An earlier message"), 10000);
    QSignalSpy deviceTexts(road.device, &Vorna3Device::setErr);
    int steps = 0;
    int hidden = 0;
    bool refusalBesideBar = false;
    bool earlierBesideBar = false;
    const QMetaObject::Connection watch =
        connect(road.device, &Vorna3Device::setProgress, this, [&] {
            ++steps;
            const bool shown = window.progressBar && window.progressBar->isVisible();
            hidden += !shown;
            const QString message = window.statusBar()->currentMessage();
            earlierBesideBar |= shown && message == QLatin1String("An earlier message");
            refusalBesideBar |=
                shown && !deviceTexts.isEmpty() && message == deviceTexts.last().at(0).toString();
        });
    MessageBoxAnswers boxes;

    actionOf(window, qPrintable(action))->trigger();
    disconnect(watch);
    QVERIFY(steps > 2);
    QCOMPARE(hidden, 0);
    QVERIFY(earlierBesideBar);
    QCOMPARE(deviceTexts.size(), 1);
    QVERIFY(refusalBesideBar);
    QVERIFY(!window.progressBar);
}

void TestDeviceRoads::differencesFitScreen_data()
{
    QTest::addColumn<QRect>("available"); // null: the screen the box opens on
    QTest::addColumn<bool>("russian");
    QTest::newRow("the offscreen screen") << QRect() << false;
    QTest::newRow("1280x900") << QRect(0, 0, 1280, 900) << false;
    QTest::newRow("1024x768 below a 32-pixel panel") << QRect(0, 32, 1024, 736) << false;
    QTest::newRow("1024x768 in Russian") << QRect(0, 0, 1024, 768) << true;
}

// A device that gives every primary channel and pipeline back at its defaults differs in
// hundreds of keys: the list scrolls inside a box that stays on the screen, OK can be
// clicked and the texts are those of a short list.
void TestDeviceRoads::differencesFitScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, russian);
    std::unique_ptr<RussianTranslation> catalogues;
    if (russian) {
        catalogues = std::make_unique<RussianTranslation>();
        QVERIFY(catalogues->isLoaded());
    }
    Road road(Vorna4, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, Vorna4, before);
    const QByteArray endMark("\xFF\x00", 2);
    for (int record = 1; record <= MaxPrimCh; ++record)
        QVERIFY(road.rig.setImage(0, record, endMark));
    for (int record = 1; record <= MaxPipeCh; ++record)
        QVERIFY(road.rig.setImage(1, record, endMark));
    ListBoxAnswers boxes(available, QStringLiteral("differences_%1").arg(QTest::currentDataTag()));

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.fitted.size(), 1);
    const FittedBox &box = boxes.fitted.first();
    QCOMPARE(box.seen.title, QCoreApplication::translate("MainWindow", "Verification failed"));
    QCOMPARE(box.seen.icon, QMessageBox::Warning);
    QCOMPARE(box.seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.seen.hasParent);
    QCOMPARE(box.format, Qt::PlainText);
    const QStringList lines = box.seen.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(),
             QCoreApplication::translate("MainWindow", "The configuration read back from the "
                                                       "device differs from the one written in "
                                                       "these keys:"));
    QVERIFY2(lines.size() > 300, qPrintable(QString::number(lines.size())));
    QVERIFY(lines.contains(QStringLiteral("PrimCh32.max")));
    QVERIFY(lines.contains(QStringLiteral("PipeCh8.dia__D20")));
    QCOMPARE(box.shownText, box.seen.text);
    QVERIFY(box.scrolls);
    QVERIFY2(box.available.contains(box.frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(box.frame.x())
                                                               .arg(box.frame.y())
                                                               .arg(box.frame.width())
                                                               .arg(box.frame.height())));
    QVERIFY(box.okVisible);
    QVERIFY(box.frame.contains(box.ok));
    QVERIFY(box.closedByOk);
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
}

void TestDeviceRoads::commandsNotTakenAreShown_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<bool>("linkOpens"); // for the commands; else their probe goes unanswered
    QTest::addColumn<QString>("status"); // what the commands report
    const QString oneError = QLatin1String(errorsIn) + QLatin1Char('1');
    QTest::newRow("vorna 4 over the serial line, the command unanswered")
        << Vorna4 << DeviceRig::Serial << true << oneError;
    QTest::newRow("vorna 3 over tcp, the command unanswered")
        << Vorna3 << DeviceRig::Tcp << true << oneError;
    QTest::newRow("vorna 4 over tcp, no link for the commands")
        << Vorna4 << DeviceRig::Tcp << false << noConnection;
}

// The device answers the write and the whole read-back, which holds what was written, but
// not the commands that put it into operation: the status line says the write was
// verified and counts the failure, and a box tells the user, who must act.
void TestDeviceRoads::commandsNotTakenAreShown()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(bool, linkOpens);
    QFETCH(QString, status);
    Road road(model, transport, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, model, before);
    const QPair<int, int> measured = writeAndReadRequests(road, model);
    QVERIFY(measured.first > 20 && measured.second > 20);
    // The commands' probe is the first request after the read-back.
    const int answered = measured.first + measured.second + (linkOpens ? 1 : 0);
    QVERIFY(road.rig.faults(QVector<SimFault>(answered).toList(), SimFault().silent()));
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    QVector<Qt::TextFormat> formats;
    WatchedBoxes boxes([&](const QMessageBox &box) { formats << box.textFormat(); });

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(boxes.seen.size(), 2); // the notice, and the commands not taken
    const SeenMessageBox &told = boxes.seen.at(1);
    QCOMPARE(told.title, QLatin1String(notInOperation));
    QCOMPARE(told.text, QLatin1String(commandsNotTaken));
    QCOMPARE(told.informativeText, status);
    QCOMPARE(told.icon, QMessageBox::Warning);
    QCOMPARE(told.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!told.hasParent);
    QCOMPARE(formats.at(1), Qt::PlainText);

    const QString shown = QLatin1String(verified) + QStringLiteral(". ") + status;
    QCOMPARE(texts(spy).mid(2), (QStringList{verified, shown}));
    QCOMPARE(times(spy).mid(2), (QList<int>{10000, 10000}));
    QCOMPARE(road.window->statusBar()->currentMessage(), shown);
    const QList<DeviceRequest> requests = road.rig.requests();
    QCOMPARE(closingCommands(requests.mid(answered)), linkOpens ? 1 : 0);
    QCOMPARE(road.commands(), QJsonArray());
    // Memory holds the verified configuration, named after the device.
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->modified), 0);
    QVERIFY(road.window->windowTitle().startsWith(QStringLiteral("VornaService - V")));
}

void TestDeviceRoads::failedTemporarySaveStopsWrite_data()
{
    QTest::addColumn<bool>("full"); // else a file stands in the temporary folder's place
    QTest::addColumn<QString>("reason");
    // No folder can be made for the copy to compare with.
    QTest::newRow("a file in the temporary folder's place") << false << systemReason(ENOTDIR);
    // The copy's folder is made, but the configuration cannot be written into it.
    QTest::newRow("temporary folder full") << true << systemReason(ENOSPC);
}

// Without the file nothing could bring memory back, so the write goes no further; the
// status line names the temporary folder and why nothing could be written there.
void TestDeviceRoads::failedTemporarySaveStopsWrite()
{
    QFETCH(bool, full);
    QFETCH(QString, reason);
    Road road(Vorna3, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, Vorna3, before);
    QString temp = before;
    std::unique_ptr<SmallFilesystem> disk;
    if (full) {
        temp = files.filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(temp));
        disk = std::make_unique<SmallFilesystem>(temp, 64 * 1024);
        if (!disk->isMounted())
            QSKIP("no small filesystem can be mounted here (mounting needs root)");
        disk->fill();
    }
    qputenv("TMPDIR", QFile::encodeName(temp));
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    qputenv("TMPDIR", QFile::encodeName(tempArea));
    QCOMPARE(boxes.seen.size(), 2); // the notice, and the write left unverified
    QCOMPARE(boxes.seen.at(1).title, QLatin1String(writeNotVerified));
    QCOMPARE(boxes.seen.at(1).text, QLatin1String(notSavedForCheck));
    QCOMPARE(boxes.seen.at(1).informativeText, QLatin1String(notSent));
    QCOMPARE(texts(spy),
             (QStringList{completed, QString::fromLatin1(noWorkingCopy).arg(temp, reason)}));
    QCOMPARE(times(spy), (QList<int>{1000, 10000}));
    QCOMPARE(count(road.rig.requests(), 0x11), 1); // the write's probe, no read-back
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(road.window->windowTitle(), QStringLiteral("VornaService"));
    if (full)
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("filler")});
}

// A link left at the temporary file's name in the working directory is not followed: what
// it points at stays as it was, and the link stays too.
void TestDeviceRoads::linkInWorkingDirectoryIsNotFollowed()
{
    Road road(Vorna3, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, Vorna3, before);
    const QString victim = files.filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a configuration\n");
    }
    const QString link = QDir(workDir).filePath(QStringLiteral("__tmpconf.vn3"));
    QVERIFY(QFile::link(victim, link));
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QVERIFY(texts(spy).contains(QLatin1String(verified)));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a configuration\n"));
    QCOMPARE(QFileInfo(link).symLinkTarget(), victim);
    QVERIFY(QFile::remove(link));
}

QTEST_MAIN(TestDeviceRoads)
#include "tst_deviceroads.moc"
