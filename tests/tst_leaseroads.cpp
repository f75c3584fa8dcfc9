// The program's own reads and saves of a file that another program holds a lease on (a file
// server, for its client), on the roads a user takes: the main window's Save and Open, the
// connection settings' OK, which keeps "lastconn.ini", a template report, which reads its
// template, and the pressure configuration's code check, which reads "vornaservice.ini".
// Each ends as a plain read (cat) or a plain write (cp) ends on the same file,
// on every file system.
#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/serviceaccess.h"
#include "model/vorna3device.h"
#include "reports/dlgarhivprt.h"
#include "support/configbuilder.h"
#include "support/fileanswer.h"
#include "support/leaseholder.h"
#include "support/modalanswer.h"
#include "support/paintcount.h"
#include "support/smalldisk.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The roads, each with the file the holder holds.
enum class Road {
    WindowSave,         // the configuration file, merged into
    WindowOpen,         // the configuration file
    ConnectionSettings, // "lastconn.ini", merged into
    TemplateReport,     // the template
    PressConfig,        // "vornaservice.ini", read for the code the user gives: a wrong one
};

// Where the road's file lies: in the test's own folder, or on a btrfs disk, in its top
// volume or in a subvolume, each of which stat shows as a device of its own, where the
// system's list of locks names the disk's.
enum class Volume { Scratch, BtrfsTop, BtrfsSubvolume };

// How a test that changed the machine's lease break time ends.
enum class Ending { Returns, Killed, KilledWithItsGroup, Aborted };

const QByteArray UserGroup = "[UserKept]\nfoo=bar\n";
const QByteArray TemplateText = "a line of the template\n";
constexpr int ChosenRepeat = 4;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

void trigger(MainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

void typicalConfiguration(Vorna3Device &dev)
{
    ConfigBuilder::steamPipe(dev);
    ConfigBuilder::naturalGasPipe(dev);
    ConfigBuilder::heatSite(dev);
}

QByteArray breakTimeNow()
{
    QFile file(QStringLiteral("/proc/sys/fs/lease-break-time"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// A test's process, forked: sets the lease break time to 0, says through `told` that it
// did ('y'), and ends as `ending` says; one that returns says too whether the time it found
// is back at once ('b').
[[noreturn]] void changeBreakTimeAndEnd(Ending ending, int told)
{
    const QByteArray found = breakTimeNow();
    {
        const LeaseBreakTime breakTime(0);
        const char set = breakTime.isSet() && breakTimeNow() == "0" ? 'y' : 'n';
        if (::write(told, &set, 1) != 1 || set != 'y')
            _exit(1);
        switch (ending) {
        case Ending::Returns:
            break;
        case Ending::Killed:
            ::kill(::getpid(), SIGKILL);
            break;
        case Ending::KilledWithItsGroup:
            // As a terminal or a runner ends a test with every process of its group.
            ::setpgid(0, 0);
            ::kill(0, SIGKILL);
            break;
        case Ending::Aborted:
            // Without the test framework's report of it, and without a core.
            ::signal(SIGABRT, SIG_DFL);
            ::prctl(PR_SET_DUMPABLE, 0);
            std::abort();
        }
    }
    const char back = breakTimeNow() == found ? 'b' : 'n';
    _exit(::write(told, &back, 1) == 1 ? 0 : 1);
}

QString saveWaitText(const QString &path)
{
    return QStringLiteral("The save waits for another program to let go of the file %1").arg(path);
}

QString readWaitText(const QString &path)
{
    return QStringLiteral("The read waits for another program to let go of the file %1").arg(path);
}

// One road taken in a window of its own, over a folder that holds what the road finds.
class RoadRun
{
public:
    RoadRun(Road road, const QString &folder) : road(road), folder(folder)
    {
        window.appDir = folder;
        bar = window.statusBar();
        painted = std::make_unique<PaintCount>(bar, [this] { return bar->currentMessage(); });
    }

    // The file of the road as it stands before the road is taken.
    bool prepare()
    {
        switch (road) {
        case Road::WindowSave:
            return writeAll(heldPath(), UserGroup);
        case Road::WindowOpen: {
            Vorna3Device saved;
            typicalConfiguration(saved);
            savedPipes = saved.CntPipeCh;
            return savedPipes > 0 && saved.saveConfigIni(heldPath());
        }
        case Road::ConnectionSettings:
            if (!writeAll(heldPath(), "[General]\nRepeat=2\n" + UserGroup))
                return false;
            // As the program reads it when it starts in its own folder.
            window.readLastConnection();
            return true;
        case Road::TemplateReport:
            return writeAll(heldPath(), TemplateText);
        case Road::PressConfig:
            // No access code of its own: the factory code applies.
            return writeAll(heldPath(), UserGroup);
        }
        return false;
    }

    QString heldPath() const
    {
        switch (road) {
        case Road::WindowSave:
        case Road::WindowOpen:
            return folder + QStringLiteral("/held.vn3");
        case Road::ConnectionSettings:
            return LastConnection::filePath(folder);
        case Road::TemplateReport:
            return folder + QStringLiteral("/held.prt");
        case Road::PressConfig:
            return ServiceAccess::settingsPath(folder);
        }
        return QString();
    }

    // Shows the window with the status an earlier action left, which must not come back
    // once the road's wait is over.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        bar->showMessage(before);
        return true;
    }

    // The user's road: the action, its file question or its dialog answered.
    void take() { take(heldPath()); }

    // An earlier action of the road's kind that fails, to a file elsewhere: a Save to a
    // full disk, an Open of a file that holds no configuration, a template report of a
    // template that is not there. Before the connection settings' OK such an Open, and
    // before the code check such a Save. What the status line then says, empty when the
    // failure could not be made.
    QString failFirst()
    {
        switch (road) {
        case Road::WindowSave:
        case Road::PressConfig: {
            const QString full = folder + QStringLiteral("/full");
            if (!QDir().mkpath(full))
                return QString();
            const SmallFilesystem disk(full, 64 * 1024);
            if (!disk.isMounted())
                return QString();
            disk.fill();
            FileAnswer answer(full + QStringLiteral("/held.vn3"));
            window.askSaveFileName = answer.question();
            trigger(window, "actionTbtSaveFile");
            break;
        }
        case Road::WindowOpen:
        case Road::ConnectionSettings: {
            const QString broken = folder + QStringLiteral("/broken.vn3");
            if (!writeAll(broken, "not a configuration\n"))
                return QString();
            FileAnswer answer(broken);
            window.askOpenFileName = answer.question();
            trigger(window, "actionTbtOpenFile");
            break;
        }
        case Road::TemplateReport:
            take(folder + QStringLiteral("/missing.prt"));
            break;
        }
        return status();
    }

    // What the road was to do: for a save, the user's group of the old file kept beside
    // the new values.
    bool isDone()
    {
        switch (road) {
        case Road::WindowSave: {
            const QSettings saved(heldPath(), QSettings::IniFormat);
            return deviceOf(window)->modified == 0 &&
                   saved.value(QStringLiteral("UserKept/foo")).toString() ==
                       QLatin1String("bar") &&
                   saved.childGroups().contains(QStringLiteral("STRUCT"));
        }
        case Road::WindowOpen:
            return deviceOf(window)->CntPipeCh == savedPipes;
        case Road::ConnectionSettings: {
            const QSettings saved(heldPath(), QSettings::IniFormat);
            return saved.value(QStringLiteral("Repeat")).toInt() == ChosenRepeat &&
                   saved.value(QStringLiteral("UserKept/foo")).toString() == QLatin1String("bar");
        }
        case Road::TemplateReport:
            return readAll(reportPath()) == TemplateText;
        case Road::PressConfig:
            // A wrong code shows nothing: the dialog was answered and the file read.
            return codeAsked;
        }
        return false;
    }

    bool isSave() const { return road == Road::WindowSave || road == Road::ConnectionSettings; }
    // What the window showed while the road waited.
    QString waitText() const
    {
        return isSave() ? saveWaitText(heldPath()) : readWaitText(heldPath());
    }
    bool showedAtPaints(const QString &text) const
    {
        return painted->shownAtPaints.contains(text);
    }
    QString status() const { return bar->currentMessage(); }

    const QString before = QStringLiteral("The configuration was read from the device");
    MainWindow window;

private:
    QString reportPath() const { return folder + QStringLiteral("/report.txt"); }

    // The road taken with `file` in the place of its own: the file saved, opened or read as
    // the template. The connection settings' file is always the one in the folder.
    void take(const QString &file)
    {
        Vorna3Device *dev = deviceOf(window);
        switch (road) {
        case Road::WindowSave: {
            typicalConfiguration(*dev);
            dev->modified = 1;
            FileAnswer answer(file);
            window.askSaveFileName = answer.question();
            trigger(window, "actionTbtSaveFile");
            return;
        }
        case Road::WindowOpen: {
            FileAnswer answer(file);
            window.askOpenFileName = answer.question();
            trigger(window, "actionTbtOpenFile");
            return;
        }
        case Road::ConnectionSettings: {
            ModalAnswer answer([](QWidget *modal) {
                if (auto *repeat = modal->findChild<QSpinBox *>(QStringLiteral("spbRepeat")))
                    repeat->setValue(ChosenRepeat);
                modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
            trigger(window, "actionTbtConnectSetting");
            return;
        }
        case Road::TemplateReport: {
            ModalAnswer answer([this, &file](QWidget *modal) {
                if (qobject_cast<dlgArhivPrt *>(modal)) {
                    // As typed: the dialog takes what is edited.
                    const auto type = [modal](const char *field, const QString &text) {
                        auto *edit = modal->findChild<QLineEdit *>(QLatin1String(field));
                        edit->setText(text);
                        emit edit->textEdited(text);
                    };
                    type("leTemplate", file);
                    type("leFile", reportPath());
                }
                modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
            trigger(window, "actionArhivPrt");
            return;
        }
        case Road::PressConfig: {
            ModalAnswer answer([this](QWidget *modal) {
                if (auto *dialog = qobject_cast<dlgPressConfig *>(modal)) {
                    dialog->password = QStringLiteral("not the code");
                    codeAsked = true;
                }
                modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            });
            // As a click on the device screen's tag asks for it.
            emit dev->pressconfig();
            return;
        }
        }
    }

    const Road road;
    const QString folder;
    int savedPipes = -1;
    bool codeAsked = false;
    QStatusBar *bar = nullptr;
    std::unique_ptr<PaintCount> painted;
};

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Volume)
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(LeaseHolder::Lease)
Q_DECLARE_METATYPE(LeaseHolder::Holding)

class TestLeaseRoads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waitsOnceAsAPlainReadOrWrite_data();
    void waitsOnceAsAPlainReadOrWrite();
    void aWaitBringsNoEarlierFailureBack_data();
    void aWaitBringsNoEarlierFailureBack();
    void keepsAFileHeldForAsLongAsTheHolderLikes_data();
    void keepsAFileHeldForAsLongAsTheHolderLikes();
    void savesAWriteOnlyFileWhole_data();
    void savesAWriteOnlyFileWhole();
    void putsTheBreakTimeBackOnEveryWayOut_data();
    void putsTheBreakTimeBackOnEveryWayOut();

private:
    QString folderFor(const char *test);

    QTemporaryDir scratch;
};

void TestLeaseRoads::initTestCase()
{
    QVERIFY(scratch.isValid());
    // The unprivileged user saves in a folder of its own in here.
    QVERIFY(::chmod(QFile::encodeName(scratch.path()).constData(), 0755) == 0);
}

QString TestLeaseRoads::folderFor(const char *test)
{
    const QString folder =
        scratch.filePath(QLatin1String(test) + QLatin1Char(' ') + QTest::currentDataTag());
    return QDir().mkpath(folder) ? folder : QString();
}

void TestLeaseRoads::waitsOnceAsAPlainReadOrWrite_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<LeaseHolder::Lease>("lease");
    QTest::addColumn<LeaseHolder::Holding>("holding");
    QTest::addColumn<Volume>("volume");
    const struct {
        Road road;
        const char *name;
    } roads[] = {{Road::WindowSave, "window's Save"},
                 {Road::WindowOpen, "window's Open"},
                 {Road::ConnectionSettings, "connection settings' OK"},
                 {Road::TemplateReport, "template report"}};
    const struct {
        LeaseHolder::Holding holding;
        const char *name;
    } holdings[] = {{LeaseHolder::LetsGo, "let go when told"},
                    {LeaseHolder::NeverLetsGo, "never let go"},
                    {LeaseHolder::TakesItAgain, "taken again after every break"},
                    {LeaseHolder::LetsGoAndTakesItBack, "let go and asked for again at once"}};
    for (const auto &road : roads)
        for (const LeaseHolder::Lease lease : {LeaseHolder::Read, LeaseHolder::Write})
            for (const auto &holding : holdings)
                QTest::addRow("%s, %s lease %s", road.name,
                              lease == LeaseHolder::Read ? "read" : "write", holding.name)
                    << road.road << lease << holding.holding << Volume::Scratch;
    const struct {
        Volume volume;
        const char *name;
    } volumes[] = {{Volume::BtrfsTop, "the top volume of a btrfs disk"},
                   {Volume::BtrfsSubvolume, "a btrfs subvolume"}};
    for (const auto &volume : volumes)
        for (const auto &road : {roads[0], roads[1]})
            for (const LeaseHolder::Lease lease : {LeaseHolder::Read, LeaseHolder::Write})
                for (const auto &holding : {holdings[0], holdings[1]})
                    QTest::addRow("%s on %s, %s lease %s", road.name, volume.name,
                                  lease == LeaseHolder::Read ? "read" : "write", holding.name)
                        << road.road << lease << holding.holding << volume.volume;
}

// A plain write tells every holder once and waits at most one break time, whatever the
// holder does; a plain read tells only a write lease's holder, as only that lease stands
// in its way. The road's own opens of the file are one such wait: the save's merge reads
// the old file while it holds it for writing, so a holder that takes its lease again meets
// no second open. The status line says that the read or the save waits while it does, and
// nothing of what it said before once it is over: these roads have no text for their
// success. So also where stat shows the file's device otherwise than the list of locks
// does.
void TestLeaseRoads::waitsOnceAsAPlainReadOrWrite()
{
    QFETCH(Road, road);
    QFETCH(LeaseHolder::Lease, lease);
    QFETCH(LeaseHolder::Holding, holding);
    QFETCH(Volume, volume);
    if (geteuid() != 0)
        QSKIP("the system's lease break time can be set only by root");
    const LeaseBreakTime breakTime(1);
    QVERIFY(breakTime.isSet());
    QString folder = folderFor("waits");
    QVERIFY(!folder.isEmpty());
    std::unique_ptr<SmallFilesystem> disk;
    if (volume != Volume::Scratch) {
        disk = std::make_unique<SmallFilesystem>(folder, 0, SmallFilesystem::BtrfsDisk);
        if (!disk->isMounted())
            QSKIP("no btrfs disk can be mounted here (it needs mkfs.btrfs and a loop device)");
        if (volume == Volume::BtrfsSubvolume) {
            QVERIFY(disk->makeSubvolume(QStringLiteral("subvolume")));
            folder += QStringLiteral("/subvolume");
        }
    }
    RoadRun run(road, folder);
    QVERIFY(run.prepare());
    QVERIFY(run.show());
    const QString path = run.heldPath();
    int told = -1;
    {
        LeaseHolder holder(path, lease, holding);
        QVERIFY(holder.isHeld());
        run.take();
        // Asked before anything here opens the file, which would break a lease taken again.
        told = holder.timesTold();
    }
    const bool breaks = run.isSave() || lease == LeaseHolder::Write;
    QCOMPARE(told, breaks ? 1 : 0);
    QVERIFY(run.isDone());
    QCOMPARE(run.showedAtPaints(saveWaitText(path)), run.isSave());
    QCOMPARE(run.showedAtPaints(readWaitText(path)), !run.isSave() && breaks);
    QCOMPARE(run.status(), QString());
}

void TestLeaseRoads::aWaitBringsNoEarlierFailureBack_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("window's Save after a Save to a full disk") << Road::WindowSave;
    QTest::newRow("window's Open after an Open of no configuration") << Road::WindowOpen;
    QTest::newRow("connection settings' OK after an Open of no configuration")
        << Road::ConnectionSettings;
    QTest::newRow("template report after a template that is not there") << Road::TemplateReport;
    QTest::newRow("pressure configuration's code check after a Save to a full disk")
        << Road::PressConfig;
}

// An action failed, and the next one waited for another program to let go of its file and
// then succeeded: the status line says nothing once it is over, as these actions say
// nothing when they succeed, and the failure does not come back later either.
void TestLeaseRoads::aWaitBringsNoEarlierFailureBack()
{
    QFETCH(Road, road);
    if (geteuid() != 0)
        QSKIP("the system's lease break time can be set only by root");
    const LeaseBreakTime breakTime(1);
    QVERIFY(breakTime.isSet());
    const QString folder = folderFor("after a failure");
    QVERIFY(!folder.isEmpty());
    RoadRun run(road, folder);
    QVERIFY(run.prepare());
    QVERIFY(run.show());
    const QString failure = run.failFirst();
    QVERIFY2(!failure.isEmpty() && failure != run.before, qPrintable(failure));
    {
        LeaseHolder holder(run.heldPath(), LeaseHolder::Write, LeaseHolder::LetsGo);
        QVERIFY(holder.isHeld());
        run.take();
        QCOMPARE(holder.timesTold(), 1);
    }
    QVERIFY(run.isDone());
    QVERIFY(run.showedAtPaints(run.waitText()));
    QCOMPARE(run.status(), QString());
    // Nothing is left to come back: no message stands, and none is put there later.
    QSignalSpy changes(run.window.statusBar(), &QStatusBar::messageChanged);
    QVERIFY(!changes.wait(2000));
    QCOMPARE(run.status(), QString());
}

void TestLeaseRoads::keepsAFileHeldForAsLongAsTheHolderLikes_data()
{
    QTest::addColumn<Road>("road");
    QTest::newRow("window's Save") << Road::WindowSave;
    QTest::newRow("window's Open") << Road::WindowOpen;
    QTest::newRow("connection settings' OK") << Road::ConnectionSettings;
    QTest::newRow("template report") << Road::TemplateReport;
}

// Where the system never takes a lease away (a break time of 0), a plain read or write
// would wait for as long as the holder likes. The road fails at once and the file stays as
// it was: a file only held is not one that cannot be read, so no save replaces it whole
// for that, and the window's Save says why it refused.
void TestLeaseRoads::keepsAFileHeldForAsLongAsTheHolderLikes()
{
    QFETCH(Road, road);
    if (geteuid() != 0)
        QSKIP("the system's lease break time can be set only by root");
    const LeaseBreakTime breakTime(0);
    QVERIFY(breakTime.isSet());
    const QString folder = folderFor("kept");
    QVERIFY(!folder.isEmpty());
    RoadRun run(road, folder);
    QVERIFY(run.prepare());
    const QString path = run.heldPath();
    const QByteArray old = readAll(path);
    {
        LeaseHolder holder(path, LeaseHolder::Write, LeaseHolder::NeverLetsGo);
        QVERIFY(holder.isHeld());
        run.take();
        QCOMPARE(holder.timesTold(), 1);
    }
    QVERIFY(!run.isDone());
    // Read once the holder is gone, which nothing else would make it.
    QCOMPARE(readAll(path), old);
    if (road == Road::WindowSave) {
        const QString refused = QStringLiteral("Failed to save the configuration file");
        QVERIFY2(run.status().startsWith(refused + QStringLiteral(" (")) &&
                     run.status().endsWith(QLatin1Char(')')),
                 qPrintable(run.status()));
    }
}

void TestLeaseRoads::savesAWriteOnlyFileWhole_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<LeaseHolder::Lease>("lease");
    QTest::addColumn<LeaseHolder::Holding>("holding");
    QTest::newRow("no lease") << false << LeaseHolder::Write << LeaseHolder::LetsGo;
    QTest::newRow("write lease let go when told")
        << true << LeaseHolder::Write << LeaseHolder::LetsGo;
    QTest::newRow("read lease let go and asked for again at once")
        << true << LeaseHolder::Read << LeaseHolder::LetsGoAndTakesItBack;
}

// A configuration file its user may write but not read keeps nothing a merge could take:
// the window's Save writes it whole, as a plain write does, and it keeps its mode.
void TestLeaseRoads::savesAWriteOnlyFileWhole()
{
    QFETCH(bool, held);
    QFETCH(LeaseHolder::Lease, lease);
    QFETCH(LeaseHolder::Holding, holding);
    const bool root = geteuid() == 0;
    if (held && !root)
        QSKIP("the system's lease break time can be set only by root");
    std::optional<LeaseBreakTime> breakTime;
    if (held) {
        breakTime.emplace(1);
        QVERIFY(breakTime->isSet());
    }
    const QString folder = folderFor("write-only");
    QVERIFY(!folder.isEmpty());
    RoadRun run(Road::WindowSave, folder);
    const QString path = run.heldPath();
    QVERIFY(writeAll(path, "[General]\nold=1\n" + UserGroup));
    QVERIFY(!root || ::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0222) == 0);
    int told = 0;
    {
        std::optional<LeaseHolder> holder;
        if (held) {
            holder.emplace(path, lease, holding);
            QVERIFY(holder->isHeld());
        }
        {
            const UnprivilegedHere user;
            QVERIFY(user.isActive());
            run.take();
        }
        if (holder)
            told = holder->timesTold();
    }
    QCOMPARE(told, held ? 1 : 0);
    QCOMPARE(run.status(), QString());
    QCOMPARE(deviceOf(run.window)->modified, quint8(0));
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0222));
    // Read as its owner may not: nothing of the old file is left.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray saved = readAll(path);
    QVERIFY(!saved.contains("old=1") && !saved.contains("UserKept"));
    QVERIFY(saved.contains("[STRUCT]"));
}

void TestLeaseRoads::putsTheBreakTimeBackOnEveryWayOut_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("test that returns") << Ending::Returns;
    QTest::newRow("test killed") << Ending::Killed;
    QTest::newRow("test killed with its process group") << Ending::KilledWithItsGroup;
    QTest::newRow("test that aborts") << Ending::Aborted;
}

// The lease break time a test changed is the whole machine's: whatever ends the test, as
// a runner's time-out kills it, the time it found is back once it is gone, and at once when
// it returns, for every test after it.
void TestLeaseRoads::putsTheBreakTimeBackOnEveryWayOut()
{
    QFETCH(Ending, ending);
    if (geteuid() != 0)
        QSKIP("the system's lease break time can be set only by root");
    // The time the test finds, which it is not by itself.
    const LeaseBreakTime found(2);
    QVERIFY(found.isSet());
    int told[2];
    QVERIFY(::pipe2(told, O_CLOEXEC) == 0);
    // Takes in every process the test leaves, so that their end can be waited for.
    const pid_t reaper = ::fork();
    if (reaper == 0) {
        ::close(told[0]);
        const pid_t test = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0 ? ::fork() : -1;
        if (test == 0)
            changeBreakTimeAndEnd(ending, told[1]);
        while (::wait(nullptr) > 0 || errno == EINTR) {
        }
        _exit(test > 0 ? 0 : 1);
    }
    ::close(told[1]);
    QVERIFY(reaper > 0);
    int status = 0;
    QCOMPARE(::waitpid(reaper, &status, 0), reaper);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QByteArray said;
    char byte;
    while (::read(told[0], &byte, 1) == 1)
        said += byte;
    ::close(told[0]);
    QCOMPARE(said, QByteArray(ending == Ending::Returns ? "yb" : "y"));
    QCOMPARE(breakTimeNow(), QByteArray("2"));
}

QTEST_MAIN(TestLeaseRoads)
#include "tst_leaseroads.moc"
