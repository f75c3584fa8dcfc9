#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tempconfigfile.h"
#include "model/vorna3device.h"
#include "support/devicerig.h"
#include "support/fullconfig.h"
#include "support/modalanswer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstring>
#include <memory>

Q_DECLARE_METATYPE(DeviceRig::Transport)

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

    void writeVerifies_data();
    void writeVerifies();
    void writeWithCorruptedField_data();
    void writeWithCorruptedField();
    void deviceStopsHalfWay_data();
    void deviceStopsHalfWay();
    void failedTemporarySaveStopsWrite();
    void linkInWorkingDirectoryIsNotFollowed();

private:
    // The write road on a full configuration; the file holds memory as it was before.
    void startWrite(Road &road, int model, const QString &before);

    QTemporaryDir root;
    QString tempArea; // the temporary directory the program sees
    QString workDir;  // the program's working directory
};

void TestDeviceRoads::initTestCase()
{
    qRegisterMetaType<DeviceRig::Transport>();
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
    QTest::addColumn<QString>("status"); // how the status text begins
    QTest::newRow("no answer at all") << 0 << "No connection to the device";
    QTest::newRow("silent after the probe") << 1 << "The operation completed. Number of errors: ";
}

// The actions are enabled as after any read, but the configuration keeps its name: the
// identification of a failed read may never have come.
void TestDeviceRoads::failedReadMakesNoName()
{
    QFETCH(int, answered);
    QFETCH(QString, status);
    Road road(Vorna4, DeviceRig::Tcp, root.path());
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    road.device->timeout = 100;
    road.window->fileName = QStringLiteral("kept.vn3");
    QVERIFY(road.rig.faults(QVector<SimFault>(answered).toList(), SimFault().silent()));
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

void TestDeviceRoads::startWrite(Road &road, int model, const QString &before)
{
    QVERIFY2(road.start(), qPrintable(road.rig.errorString()));
    FullConfig::fill(*road.device, quint16(model));
    road.device->modified = 1;
    QVERIFY(road.device->saveConfigIni(before));
}

void TestDeviceRoads::writeVerifies_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<DeviceRig::Transport>("transport");
    QTest::addColumn<bool>("screenEn");
    QTest::addColumn<QString>("noticeEnd");
    QTest::addColumn<QString>("summary");
    QTest::newRow("vorna 3 over tcp") << Vorna3 << DeviceRig::Tcp << false << "." << completed;
    QTest::newRow("vorna 3 over the serial line, screen groups chosen")
        << Vorna3 << DeviceRig::Serial << true << "." << completed;
    QTest::newRow("vorna 4 over tcp") << Vorna4 << DeviceRig::Tcp << false << "."
                                      << "";
    QTest::newRow("vorna 4 over udp with the screen groups")
        << Vorna4 << DeviceRig::Udp << true << " and enter the main menu."
        << "";
}

void TestDeviceRoads::writeVerifies()
{
    QFETCH(int, model);
    QFETCH(DeviceRig::Transport, transport);
    QFETCH(bool, screenEn);
    QFETCH(QString, noticeEnd);
    QFETCH(QString, summary);
    Road road(model, transport, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, model, before);
    road.window->screenEn = screenEn;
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
    // The closing commands once, for the records only.
    QCOMPARE(road.commands(), (QJsonArray{QJsonArray{112, 1, 0}}));
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QVERIFY(road.window->windowTitle().startsWith(
        QStringLiteral("VornaService - V%1_").arg(model < 64 ? 3 : 4)));
    QCOMPARE(int(road.device->modified), 0);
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
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(boxes.seen.size(), 2);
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
    QTest::addColumn<bool>("inReadBack"); // else in the write
    QTest::addColumn<QStringList>("status");
    QTest::newRow("in the write") << false
                                  << QStringList{"", "No connection to the device", notVerified};
    QTest::newRow("in the read-back") << true << QStringList{"", "", notVerified};
}

// A device that falls silent: no verification, no closing commands, memory as it was and
// the configuration keeps its name.
void TestDeviceRoads::deviceStopsHalfWay()
{
    QFETCH(bool, inReadBack);
    Road road(Vorna4, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, Vorna4, before);
    road.device->timeout = 50;
    road.window->fileName = QStringLiteral("kept.vn3");

    // How many requests a write and a read take, measured on a device object of its own.
    Vorna3Device measure;
    FullConfig::fill(measure, Vorna4);
    road.rig.attach(measure);
    measure.writeConfigToDevice(true, false, false, false, false, false);
    const int writeRequests = road.rig.requests().size();
    measure.readConfigFromDevice(true, false, false, false, false, false);
    const int readRequests = road.rig.requests().size();
    QVERIFY(writeRequests > 20 && readRequests > 20);
    // What the read-back brings in before the silence differs from memory.
    const float meant = road.device->primCh[0].max;
    QVERIFY(road.readBackAs(0, 1, 7, floatBytes(999.5f)));
    const int answered = inReadBack ? writeRequests + readRequests / 2 : writeRequests / 2;
    QVERIFY(road.rig.faults(QVector<SimFault>(answered).toList(), SimFault().silent()));

    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;
    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    QCOMPARE(boxes.seen.size(), 1); // the notice only
    QTEST(texts(spy), "status");
    QVERIFY(!road.window->progressBar);
    QVERIFY(road.window->findChildren<QProgressBar *>().isEmpty());
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(road.device->primCh[0].max, meant);
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(int(road.device->modified), 1);
    QCOMPARE(road.window->fileName, QStringLiteral("kept.vn3"));
    QCOMPARE(road.window->windowTitle(), QStringLiteral("VornaService"));
}

// Without the file nothing could bring memory back, so the write goes no further.
void TestDeviceRoads::failedTemporarySaveStopsWrite()
{
    Road road(Vorna3, DeviceRig::Tcp, root.path());
    QTemporaryDir files(root.filePath(QStringLiteral("files-XXXXXX")));
    const QString before = files.filePath(QStringLiteral("before.vn3"));
    startWrite(road, Vorna3, before);
    // A temporary directory inside a file cannot be made.
    qputenv("TMPDIR", QFile::encodeName(before));
    QSignalSpy spy(road.window.get(), &MainWindow::setErr);
    MessageBoxAnswers boxes;

    actionOf(*road.window, "actionTbtDeveceWrite")->trigger();
    qputenv("TMPDIR", QFile::encodeName(tempArea));
    QCOMPARE(texts(spy), (QStringList{completed, "Failed to save the configuration file"}));
    QCOMPARE(times(spy), (QList<int>{1000, 10000}));
    QCOMPARE(count(road.rig.requests(), 0x11), 1); // the write's probe, no read-back
    QCOMPARE(road.commands(), QJsonArray());
    QCOMPARE(differencesFrom(*road.device, before), QStringList());
    QCOMPARE(road.window->windowTitle(), QStringLiteral("VornaService"));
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
