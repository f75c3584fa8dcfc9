#include "mainwindow/dlgoperativedata.h"
#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/dlgwriteconstant.h"
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstyle.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "reports/dlgarhivprt.h"
#include "reports/dlgarhivworks.h"
#include "save/systemreason.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/leaseholder.h"
#include "support/modalanswer.h"
#include "support/russianuser.h"
#include "support/smalldisk.h"
#include "support/systemlocale.h"
#include "support/textfit.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The roads that end on a status text naming a file.
enum class Road {
    TemplateIncomplete,       // a template report whose archive read was interrupted
    ArchiveIncomplete,        // an archive report whose archive read was interrupted
    ArchiveUnwritten,         // an archive report that could not be written
    ArchiveOnFullDisk,        // an archive report on a full disk
    PdfReportNoCopy,          // a PDF archive report that could not be printed
    TemplateUnread,           // a template that could not be read
    ReportIsTemplate,         // a template report that would replace its template
    TemplateReportUnwritten,  // a template report that could not be written
    TemplateReportOnFullDisk, // a template report on a full disk
    SettingsUnread,           // lastconn.ini that could not be read
    SettingsNoCopy,           // lastconn.ini of which no working copy could be made
    SettingsUnsaved,          // the connection settings that could not be saved
    SettingsOnFullDisk,       // the connection settings on a full disk
    ConfigurationNoCopy,      // a configuration of which no working copy could be made
    AccessDamaged,            // a damaged access code setting
    AccessNoCopy,             // an access code setting of which no working copy could be made
};

// The saves of the user's files, each through the window as the user makes it.
enum class Save {
    Configuration,  // the window's Save, as a .vn3 file
    Description,    // the window's Save, as a text description (.txt)
    Settings,       // the connection dialog's OK
    ArchiveReport,  // the archive report action, a text report
    PdfReport,      // the archive report action, a PDF report
    TemplateReport, // the template report dialog's OK
};

// The actions that succeed after an earlier one failed: a save, or one of these.
enum class Success {
    Saved, // the save of the row
    Open,  // the window's Open of a sound configuration file
    Read,  // the configuration read from the device
    Write, // the configuration written into the device and verified
};

// The actions that follow a failed Read, each against a device that answers.
enum class Pair {
    ClockSync,      // the device clock set from the computer's
    CurrentValues,  // the current values read and shown
    PressCommand,   // the pressure-configuration command with the service code
    ActiveErrors,   // the diagnostic messages dialog's read of the active errors
    WriteConstant,  // the constant dialog's read, and its write where the channel has one
    New,            // a new configuration
    Check,          // the configuration check
    ArchiveReport,  // a daily report of pipeline 1
    TemplateReport, // a template report whose read succeeds
    Write,          // the configuration written and verified
};

// How the disk under a saved file makes the save fail.
enum class Failure {
    FullDisk,      // no room left: a new file cannot be written
    ReadOnlyFile,  // an old file of mode 0444, saved by a user whom the modes bind
    ImmutableFile, // an old file marked immutable (chattr +i)
    ReadOnlyMount, // an old file on a disk mounted read-only
};

// No path under a folder of this name fits the status line of a small screen.
const QString LongName =
    QStringLiteral("a folder with a name long enough to take the status line of a small screen "
                   "by itself, as deep folders of a plant's archive do");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

template <class T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

void trigger(MainWindow &window, const char *action)
{
    // Enabled as after a configuration read or an open.
    QAction *chosen = window.findChild<QAction *>(QLatin1String(action));
    chosen->setEnabled(true);
    chosen->trigger();
}

// How the temporary folder keeps a working copy from being made there.
enum class Temp {
    Sound,
    FileInItsPlace, // a regular file: no folder can be made there
    Full,           // a small filesystem with no room left: the copy cannot be written
};

// The program's temporary folder at `path` for the life of the object, as `kind` says.
class BrokenTempFolder
{
public:
    BrokenTempFolder(const QString &path, Temp kind)
        : old(qgetenv("TMPDIR")), had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        if (kind == Temp::FileInItsPlace) {
            made = writeFile(path, "no folder\n");
        } else {
            QDir().mkpath(path);
            disk = std::make_unique<SmallFilesystem>(path, 64 * 1024);
            made = disk->isMounted();
            if (made)
                disk->fill();
        }
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~BrokenTempFolder()
    {
        if (had)
            qputenv("TMPDIR", old);
        else
            qunsetenv("TMPDIR");
    }
    BrokenTempFolder(const BrokenTempFolder &) = delete;
    BrokenTempFolder &operator=(const BrokenTempFolder &) = delete;

    bool isMade() const { return made; }

private:
    QByteArray old;
    bool had;
    bool made = false;
    std::unique_ptr<SmallFilesystem> disk; // unmounted before its folder goes
};

bool onFullDisk(Road road)
{
    return road == Road::ArchiveOnFullDisk || road == Road::TemplateReportOnFullDisk ||
           road == Road::SettingsOnFullDisk;
}

// Adds `flags` to those of the file at `path`, as chattr does.
bool addFlags(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int now = 0;
    const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &now) == 0 &&
                      (now |= flags, ::ioctl(fd, FS_IOC_SETFLAGS, &now) == 0);
    if (fd >= 0)
        ::close(fd);
    return done;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file each save writes in `folder`.
QString savedFile(Save save, const QString &folder)
{
    switch (save) {
    case Save::Configuration:
        return folder + QStringLiteral("/plant.vn3");
    case Save::Description:
        return folder + QStringLiteral("/plant.txt");
    case Save::Settings:
        return folder + QStringLiteral("/lastconn.ini");
    case Save::ArchiveReport:
        return folder + QStringLiteral("/r_DT1.txt");
    case Save::PdfReport:
        return folder + QStringLiteral("/r_DT1.pdf");
    case Save::TemplateReport:
        return folder + QStringLiteral("/report.txt");
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Temp)
Q_DECLARE_METATYPE(Save)
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Success)
Q_DECLARE_METATYPE(Pair)
Q_DECLARE_METATYPE(LeaseHolder::Lease)

class TestStatusTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void verdictComesFirst_data();
    void verdictComesFirst();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void successEndsAnEarlierFailure_data();
    void successEndsAnEarlierFailure();
    void actionEndsOnItsOwnOutcome_data();
    void actionEndsOnItsOwnOutcome();
    void severalReportsEndOnTheFirstFailure_data();
    void severalReportsEndOnTheFirstFailure();
    void waitGivesTheReportItsFailuresBack_data();
    void waitGivesTheReportItsFailuresBack();
    void startUpWarningStands_data();
    void startUpWarningStands();
    void deviceWaitBringsNoEarlierText_data();
    void deviceWaitBringsNoEarlierText();

private:
    // Takes the road in `window`, with every file under `folder` and the temporary folder
    // broken as `temp` says: the path the status text must name, empty when the road
    // could not be prepared.
    QString take(Road road, Temp temp, MainWindow &window, const QString &folder);
    // Makes `save` in `window`, prepared, as the user does, to its file in `folder`.
    void make(Save save, MainWindow &window, const QString &folder, const QString &templatePath);
    // The device screen's configuration, attached to the simulator.
    void prepare(MainWindow &window);

    std::unique_ptr<DeviceRig> rig;
};

void TestStatusTexts::initTestCase()
{
    ProgramStyle::install();
    rig = std::make_unique<DeviceRig>(3);
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
}

// Every case starts with a device that answers.
void TestStatusTexts::init()
{
    QVERIFY(rig->faults({}));
}

void TestStatusTexts::prepare(MainWindow &window)
{
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    ConfigBuilder::typicalConfig(*device);
    rig->attach(*device);
    device->timeout = 100;
    device->repeat = 1;
    device->modified = 0;
}

QString TestStatusTexts::take(Road road, Temp temp, MainWindow &window, const QString &folder)
{
    prepare(window);
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    window.appDir = folder;
    const QString templatePath = folder + QStringLiteral("/t.prt");
    const QString reportPath = folder + QStringLiteral("/r.txt");
    const QString missing = folder + QStringLiteral("/missing");
    const QString tempPath = folder + QStringLiteral("/tmp");
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));
    std::unique_ptr<BrokenTempFolder> broken;
    if (temp != Temp::Sound) {
        broken = std::make_unique<BrokenTempFolder>(tempPath, temp);
        if (!broken->isMade())
            return QString();
    }
    // A disk as a user's fills up, with no room kept for root.
    const QString full = folder + QStringLiteral("/disk");
    std::unique_ptr<SmallFilesystem> disk;
    if (onFullDisk(road)) {
        QDir().mkpath(full);
        disk = std::make_unique<SmallFilesystem>(full, 1024 * 1024, SmallFilesystem::Ext4Disk);
        if (!disk->isMounted())
            return QString();
        disk->fill();
    }
    // The dialogs of the roads, answered as the user does.
    ModalAnswer answer([](QWidget *modal) {
        if (auto *dialog = qobject_cast<dlgArhivWorks *>(modal)) {
            child<QComboBox>(dialog, "cbxTypearhiv")->setCurrentIndex(1);   // daily
            child<QComboBox>(dialog, "cbxTypechannel")->setCurrentIndex(1); // pipeline
        } else if (auto *press = qobject_cast<dlgPressConfig *>(modal)) {
            child<QLineEdit>(press, "lePassword")->setText(QStringLiteral("code"));
        }
        if (auto *buttons = modal->findChild<QDialogButtonBox *>())
            buttons->button(QDialogButtonBox::Ok)->click();
    });
    switch (road) {
    case Road::TemplateIncomplete: {
        if (!writeFile(templatePath, "$@B02 017 029\n$@A01DTIME\n$@A02Q\n$@T1\n") ||
            !rig->faults({}, SimFault().silent()))
            return QString();
        window.printByTemplate(0, start, start.addDays(14), templatePath, reportPath, false);
        return reportPath;
    }
    case Road::ArchiveIncomplete:
    case Road::ArchiveUnwritten: {
        const QString chosen = road == Road::ArchiveIncomplete ? folder : missing;
        FileAnswer save(chosen + QStringLiteral("/r.txt"));
        window.askSaveFileName = save.question();
        if (!rig->faults({}, SimFault().silent()))
            return QString();
        trigger(window, "actionArhivWorks");
        return chosen + QStringLiteral("/r_DT1.txt");
    }
    case Road::ArchiveOnFullDisk: {
        FileAnswer save(full + QStringLiteral("/r.txt"));
        window.askSaveFileName = save.question();
        trigger(window, "actionArhivWorks");
        return full + QStringLiteral("/r_DT1.txt");
    }
    case Road::PdfReportNoCopy: {
        FileAnswer save(folder + QStringLiteral("/r.pdf"));
        window.askSaveFileName = save.question();
        trigger(window, "actionArhivWorks");
        return tempPath;
    }
    case Road::TemplateUnread:
        window.printByTemplate(0, start, start.addDays(1), templatePath, reportPath, false);
        return templatePath;
    case Road::ReportIsTemplate:
        if (!writeFile(templatePath, "Report\n"))
            return QString();
        window.printByTemplate(0, start, start.addDays(1), templatePath, templatePath, false);
        return templatePath;
    case Road::TemplateReportUnwritten: {
        const QString unwritten = missing + QStringLiteral("/r.txt");
        if (!writeFile(templatePath, "Report\n"))
            return QString();
        window.printByTemplate(0, start, start.addDays(1), templatePath, unwritten, false);
        return unwritten;
    }
    case Road::TemplateReportOnFullDisk: {
        const QString unwritten = full + QStringLiteral("/r.txt");
        if (!writeFile(templatePath, "Report\n"))
            return QString();
        window.printByTemplate(0, start, start.addDays(1), templatePath, unwritten, false);
        return unwritten;
    }
    case Road::SettingsUnread: {
        const QString path = folder + QStringLiteral("/lastconn.ini");
        if (!QDir().mkpath(path))
            return QString();
        window.readLastConnection(); // as the constructor does in the program's own folder
        return path;
    }
    case Road::SettingsNoCopy:
        if (!writeFile(folder + QStringLiteral("/lastconn.ini"), "[General]\nTimeout=800\n"))
            return QString();
        window.readLastConnection();
        return tempPath;
    case Road::SettingsUnsaved:
    case Road::SettingsOnFullDisk: {
        const QString appDir = road == Road::SettingsUnsaved ? missing : full;
        window.appDir = appDir;
        trigger(window, "actionTbtConnectSetting");
        return appDir + QStringLiteral("/lastconn.ini");
    }
    case Road::ConfigurationNoCopy: {
        const QString path = folder + QStringLiteral("/plant.vn3");
        if (!writeFile(path, "[STRUCT]\nCntPrimCh=0\n"))
            return QString();
        FileAnswer open(path);
        window.askOpenFileName = open.question();
        trigger(window, "actionTbtOpenFile");
        return tempPath;
    }
    case Road::AccessDamaged:
    case Road::AccessNoCopy: {
        const QString path = folder + QStringLiteral("/vornaservice.ini");
        if (!writeFile(path, "[ServiceAccess]\nSalt=not hex\n"))
            return QString();
        emit device->pressconfig();
        return road == Road::AccessDamaged ? path : tempPath;
    }
    }
    return QString();
}

void TestStatusTexts::verdictComesFirst_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<Temp>("temp");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("verdict"); // %1 the system's reason
    QTest::addColumn<int>("error");       // the errno of that reason

    struct Case {
        const char *name;
        Road road;
        Temp temp;
        const char *english;
        const char *russian;
        int error;
    };
    // A full disk gives the longest of the system's reasons, for a working copy and a save.
    const Case cases[] = {
        {"template report incomplete", Road::TemplateIncomplete, Temp::Sound,
         "The report is incomplete: the archive read was interrupted",
         "Отчёт неполный: чтение архива прервано", 0},
        {"archive report incomplete", Road::ArchiveIncomplete, Temp::Sound,
         "The report is incomplete: the archive read was interrupted",
         "Отчёт неполный: чтение архива прервано", 0},
        {"archive report not written", Road::ArchiveUnwritten, Temp::Sound,
         "The report could not be written (%1)", "Не удалось записать отчёт (%1)", ENOENT},
        {"archive report on a full disk", Road::ArchiveOnFullDisk, Temp::Sound,
         "The report could not be written (%1)", "Не удалось записать отчёт (%1)", ENOSPC},
        {"no copy of a PDF report, a file for the temporary folder", Road::PdfReportNoCopy,
         Temp::FileInItsPlace, "No working copy of the report could be made (%1)",
         "Нет рабочей копии отчёта (%1)", ENOTDIR},
        {"no copy of a PDF report, the temporary folder full", Road::PdfReportNoCopy, Temp::Full,
         "No working copy of the report could be made (%1)", "Нет рабочей копии отчёта (%1)",
         ENOSPC},
        {"template unread", Road::TemplateUnread, Temp::Sound,
         "The template could not be read (%1)", "Не удалось прочитать шаблон (%1)", ENOENT},
        {"report in its template's place", Road::ReportIsTemplate, Temp::Sound,
         "The report would replace its template: choose another file for the report",
         "Отчёт заменил бы свой шаблон: выберите для отчёта другой файл", 0},
        {"template report not written", Road::TemplateReportUnwritten, Temp::Sound,
         "The report could not be written (%1)", "Не удалось записать отчёт (%1)", ENOENT},
        {"template report on a full disk", Road::TemplateReportOnFullDisk, Temp::Sound,
         "The report could not be written (%1)", "Не удалось записать отчёт (%1)", ENOSPC},
        {"connection settings unread", Road::SettingsUnread, Temp::Sound,
         "The connection settings could not be read (%1)",
         "Не удалось прочитать настройки связи (%1)", EISDIR},
        {"connection settings not saved", Road::SettingsUnsaved, Temp::Sound,
         "The connection settings could not be saved (%1)", "Настройки связи не сохранены (%1)",
         ENOENT},
        {"connection settings on a full disk", Road::SettingsOnFullDisk, Temp::Sound,
         "The connection settings could not be saved (%1)", "Настройки связи не сохранены (%1)",
         ENOSPC},
        {"no copy of the connection settings, a file for the temporary folder",
         Road::SettingsNoCopy, Temp::FileInItsPlace,
         "No working copy of the connection settings could be made (%1)",
         "Нет рабочей копии настроек связи (%1)", ENOTDIR},
        {"no copy of the connection settings, the temporary folder full", Road::SettingsNoCopy,
         Temp::Full, "No working copy of the connection settings could be made (%1)",
         "Нет рабочей копии настроек связи (%1)", ENOSPC},
        {"no copy of the configuration, a file for the temporary folder", Road::ConfigurationNoCopy,
         Temp::FileInItsPlace, "No working copy of the configuration could be made (%1)",
         "Нет рабочей копии конфигурации (%1)", ENOTDIR},
        {"no copy of the configuration, the temporary folder full", Road::ConfigurationNoCopy,
         Temp::Full, "No working copy of the configuration could be made (%1)",
         "Нет рабочей копии конфигурации (%1)", ENOSPC},
        {"access code setting damaged", Road::AccessDamaged, Temp::Sound,
         "The access code setting is damaged, no code is accepted until it is mended",
         "Настройка кода доступа повреждена, коды не принимаются до её исправления", 0},
        {"no copy of the access code setting, a file for the temporary folder", Road::AccessNoCopy,
         Temp::FileInItsPlace, "No working copy of the access code setting could be made (%1)",
         "Нет рабочей копии кода доступа (%1)", ENOTDIR},
        {"no copy of the access code setting, the temporary folder full", Road::AccessNoCopy,
         Temp::Full, "No working copy of the access code setting could be made (%1)",
         "Нет рабочей копии кода доступа (%1)", ENOSPC},
    };
    for (const Case &c : cases) {
        QTest::addRow("%s", c.name)
            << c.road << c.temp << false << QString::fromUtf8(c.english) << c.error;
        QTest::addRow("%s, in Russian", c.name)
            << c.road << c.temp << true << QString::fromUtf8(c.russian) << c.error;
    }
}

// A path may be longer than the status line, which cuts what follows it. So every status
// text that names a file says its verdict first, with its reason (the system's words, or
// those of the read that failed), and the path after them: in the main window of a small
// screen the verdict is whole, in English and in Russian, where the system's words are
// Russian too.
void TestStatusTexts::verdictComesFirst()
{
    QFETCH(Road, road);
    QFETCH(Temp, temp);
    QFETCH(bool, russian);
    QFETCH(QString, verdict);
    QFETCH(int, error);
    std::unique_ptr<RussianSystemLocale> locale;
    std::unique_ptr<RussianTranslation> translation;
    if (russian) {
        locale = std::make_unique<RussianSystemLocale>();
        translation = std::make_unique<RussianTranslation>();
        QVERIFY(translation->isLoaded());
    }
    if (error != 0)
        verdict = verdict.arg(systemReason(error));
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(LongName);
    QVERIFY(QDir().mkpath(folder));

    MainWindow window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.width(), 800);
    const QString path = take(road, temp, window, folder);
    if (path.isEmpty() && (temp == Temp::Full || onFullDisk(road)))
        QSKIP("no small filesystem can be mounted here (mounting needs root and mkfs.ext4)");
    QVERIFY2(!path.isEmpty(), "the road could not be prepared");

    const QStatusBar *bar = window.statusBar();
    const QString text = bar->currentMessage();
    const int named = text.indexOf(QDir::toNativeSeparators(path));
    QVERIFY2(named >= 0, qPrintable(QStringLiteral("no path in: ") + text));
    QVERIFY2(text.startsWith(verdict), qPrintable(text));
    QVERIFY2(named >= verdict.size(), qPrintable(text));
    const int need = bar->fontMetrics().horizontalAdvance(verdict);
    QVERIFY2(need <= statusMessageRoom(bar),
             qPrintable(QStringLiteral("the verdict needs %1 px, the status line gives %2: %3")
                            .arg(need)
                            .arg(statusMessageRoom(bar))
                            .arg(text)));
}

void TestStatusTexts::make(Save save, MainWindow &window, const QString &folder,
                           const QString &templatePath)
{
    const QString file = savedFile(save, folder);
    FileAnswer answer(save == Save::ArchiveReport ? folder + QStringLiteral("/r.txt")
                      : save == Save::PdfReport   ? folder + QStringLiteral("/r.pdf")
                                                  : file);
    window.askSaveFileName = answer.question();
    ModalAnswer user([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            answerBox(*box, QMessageBox::Yes); // the report may replace its file
            return;
        }
        if (auto *dialog = qobject_cast<dlgArhivWorks *>(modal)) {
            child<QComboBox>(dialog, "cbxTypearhiv")->setCurrentIndex(1);   // daily
            child<QComboBox>(dialog, "cbxTypechannel")->setCurrentIndex(1); // pipeline
        } else if (auto *dialog = qobject_cast<dlgArhivPrt *>(modal)) {
            // Once: the dialog is shown again after the question OK asks.
            if (!child<QLineEdit>(dialog, "leTemplate")->text().isEmpty())
                return;
            QTest::keyClicks(child<QLineEdit>(dialog, "leTemplate"), templatePath);
            auto *report = child<QLineEdit>(dialog, "leFile");
            report->selectAll();
            QTest::keyClicks(report, file);
        }
        if (auto *buttons = modal->findChild<QDialogButtonBox *>()) {
            // From the dialog's own loop, where the question it may ask is answered.
            QMetaObject::invokeMethod(
                buttons, [buttons] { buttons->button(QDialogButtonBox::Ok)->click(); },
                Qt::QueuedConnection);
        }
    });
    switch (save) {
    case Save::Configuration:
    case Save::Description:
        trigger(window, "actionTbtSaveFile");
        break;
    case Save::Settings:
        window.appDir = folder;
        trigger(window, "actionTbtConnectSetting");
        break;
    case Save::ArchiveReport:
    case Save::PdfReport:
        trigger(window, "actionArhivWorks");
        break;
    case Save::TemplateReport:
        trigger(window, "actionArhivPrt");
        break;
    }
}

void TestStatusTexts::failedSaveSaysWhy_data()
{
    QTest::addColumn<Save>("save");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("text"); // %1 the file, %2 the system's reason
    QTest::addColumn<int>("error");    // the errno of that reason, as cp tells it

    struct Way {
        const char *name;
        Save save;
        const char *english;
        const char *russian;
    };
    const Way ways[] = {
        {"configuration", Save::Configuration, "Failed to save the configuration file (%2)",
         "Не удалось сохранить файл конфигурации (%2)"},
        {"text description", Save::Description, "Failed to save the configuration file (%2)",
         "Не удалось сохранить файл конфигурации (%2)"},
        {"connection settings", Save::Settings,
         "The connection settings could not be saved (%2): %1",
         "Настройки связи не сохранены (%2): %1"},
        {"archive report", Save::ArchiveReport, "The report could not be written (%2): %1",
         "Не удалось записать отчёт (%2): %1"},
        {"PDF archive report", Save::PdfReport, "The report could not be written (%2): %1",
         "Не удалось записать отчёт (%2): %1"},
        {"template report", Save::TemplateReport, "The report could not be written (%2): %1",
         "Не удалось записать отчёт (%2): %1"},
    };
    struct Kind {
        const char *name;
        Failure failure;
        int error;
    };
    const Kind kinds[] = {{"full disk", Failure::FullDisk, ENOSPC},
                          {"read-only file", Failure::ReadOnlyFile, EACCES},
                          {"immutable file", Failure::ImmutableFile, EPERM},
                          {"read-only mount", Failure::ReadOnlyMount, EROFS}};
    for (const Way &way : ways)
        for (const Kind &kind : kinds) {
            QTest::addRow("%s, %s", way.name, kind.name)
                << way.save << kind.failure << false << QString::fromUtf8(way.english)
                << kind.error;
            // The system's reason in Russian, once for each save.
            if (kind.failure == Failure::FullDisk)
                QTest::addRow("%s, %s, in Russian", way.name, kind.name)
                    << way.save << kind.failure << true << QString::fromUtf8(way.russian)
                    << kind.error;
        }
}

// Every save of a user's file that fails says why, as the system told it and as cp says
// it on the same disk, in the user's language: a full disk, a file that is read-only by
// its mode or by its mount, an immutable one. The old file is left as it was, and nothing
// beside it.
void TestStatusTexts::failedSaveSaysWhy()
{
    QFETCH(Save, save);
    QFETCH(Failure, failure);
    QFETCH(bool, russian);
    QFETCH(QString, text);
    QFETCH(int, error);
    const QString english = systemReason(error);
    RUSSIAN_USER_IF(russian, user)
    if (russian)
        QVERIFY(systemReason(error) != english);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Any user reaches the folders; only the disk's state may stop a save.
    QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
    const QString templatePath = root.filePath(QStringLiteral("t.prt"));
    QVERIFY(writeFile(templatePath, "Report\n"));
    const QString folder = root.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    SmallFilesystem disk(folder, 1024 * 1024, SmallFilesystem::Ext4Disk);
    if (!disk.isMounted())
        QSKIP("no ext4 disk can be mounted here (it needs root, mkfs.ext4 and a loop device)");
    const QString file = savedFile(save, folder);
    const QByteArray old = save == Save::Settings ? QByteArray("[General]\nTimeout=800\n")
                                                  : QByteArray("an old file of the user's\n");
    const bool newFile = failure == Failure::FullDisk;
    if (!newFile)
        QVERIFY(writeFile(file, old));
    switch (failure) {
    case Failure::FullDisk:
        disk.fill();
        break;
    case Failure::ReadOnlyFile:
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
        break;
    case Failure::ImmutableFile:
        QVERIFY(addFlags(file, FS_IMMUTABLE_FL));
        break;
    case Failure::ReadOnlyMount:
        QVERIFY(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        break;
    }
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System);

    QString shown;
    {
        MainWindow window;
        std::unique_ptr<UnprivilegedHere> user;
        if (failure == Failure::ReadOnlyFile) {
            user = std::make_unique<UnprivilegedHere>();
            if (!user->isActive())
                QSKIP("the test cannot act as a user whom the file modes bind");
        }
        prepare(window);
        make(save, window, folder, templatePath);
        shown = window.statusBar()->currentMessage();
    }
    QString expected = text;
    expected.replace(QLatin1String("%1"), QDir::toNativeSeparators(file));
    expected.replace(QLatin1String("%2"), systemReason(error));
    QCOMPARE(shown, expected);
    QCOMPARE(QFileInfo::exists(file), !newFile);
    if (!newFile)
        QCOMPARE(readFile(file), old);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System),
             before);
}

void TestStatusTexts::successEndsAnEarlierFailure_data()
{
    QTest::addColumn<Success>("success");
    QTest::addColumn<Save>("save");     // for Success::Saved
    QTest::addColumn<QString>("shown"); // the action's own text for its success, if any
    const QString done = QStringLiteral("The operation completed successfully");
    QTest::newRow("Save") << Success::Saved << Save::Configuration << QString();
    QTest::newRow("Save as text") << Success::Saved << Save::Description << QString();
    QTest::newRow("Open") << Success::Open << Save::Configuration << QString();
    QTest::newRow("Read") << Success::Read << Save::Configuration << done;
    QTest::newRow("Write") << Success::Write << Save::Configuration
                           << QStringLiteral("Verification of the correctness of the "
                                             "configuration record was successfully "
                                             "completed. ") +
                                  done;
    QTest::newRow("archive report of an empty archive")
        << Success::Saved << Save::ArchiveReport << QStringLiteral("Archive is empty");
    QTest::newRow("template report") << Success::Saved << Save::TemplateReport << QString();
    QTest::newRow("connection settings' OK") << Success::Saved << Save::Settings << QString();
}

// A failed Save on a full disk, and at once an action that succeeds: the status line
// shows that action's own text for its success, or nothing where it has none; the
// failure does not stand beside a saved file, an opened one or a finished exchange.
void TestStatusTexts::successEndsAnEarlierFailure()
{
    QFETCH(Success, success);
    QFETCH(Save, save);
    QFETCH(QString, shown);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString full = root.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    SmallFilesystem disk(full, 64 * 1024);
    if (!disk.isMounted())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    disk.fill();
    const QString folder = root.filePath(QStringLiteral("sound"));
    QVERIFY(QDir().mkpath(folder));
    const QString templatePath = root.filePath(QStringLiteral("t.prt"));
    QVERIFY(writeFile(templatePath, "Report\n"));
    const QString opened = folder + QStringLiteral("/opened.vn3");

    MainWindow window;
    prepare(window);
    QVERIFY(window.findChild<Vorna3Device *>()->saveConfigIni(opened));
    window.appDir = folder;
    {
        FileAnswer failed(full + QStringLiteral("/plant.vn3"));
        window.askSaveFileName = failed.question();
        trigger(window, "actionTbtSaveFile");
    }
    const QString failure = window.statusBar()->currentMessage();
    QCOMPARE(
        failure,
        QStringLiteral("Failed to save the configuration file (%1)").arg(systemReason(ENOSPC)));

    switch (success) {
    case Success::Saved:
        make(save, window, folder, templatePath);
        QVERIFY(QFileInfo::exists(savedFile(save, folder)));
        break;
    case Success::Open: {
        FileAnswer open(opened);
        window.askOpenFileName = open.question();
        trigger(window, "actionTbtOpenFile");
        QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - opened.vn3"));
        break;
    }
    case Success::Read:
        trigger(window, "actionTbtDeviceRead");
        break;
    case Success::Write: {
        // The reminder before the write.
        ModalAnswer user([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                answerBox(*box, QMessageBox::Yes);
        });
        trigger(window, "actionTbtDeveceWrite");
        break;
    }
    }
    QCOMPARE(window.statusBar()->currentMessage(), shown);
}

namespace
{

// How long the failed Read's status stands.
constexpr int ReadStatusMs = 10000;

// What each action of the pairs says for its success, in the user's language: nothing
// where it has no text of its own.
QString ownText(Pair pair)
{
    switch (pair) {
    case Pair::ArchiveReport:
        return Vorna3Device::tr("Archive is empty");
    case Pair::Write:
        return MainWindow::tr("Verification of the correctness of the configuration record was "
                              "successfully completed") +
               QStringLiteral(". ") + Vorna3Device::tr("The operation completed successfully");
    default:
        return QString();
    }
}

// How long that text stands.
int ownTextMs(Pair pair)
{
    return pair == Pair::ArchiveReport ? 20000 : 10000;
}

bool hasAnsweredWrite(const QList<DeviceRequest> &requests)
{
    for (const DeviceRequest &r : requests)
        if (r.function == 0x10 && r.answered && !r.exception)
            return true;
    return false;
}

} // namespace

void TestStatusTexts::actionEndsOnItsOwnOutcome_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::addColumn<bool>("russian");
    const struct {
        const char *name;
        Pair pair;
        bool alsoInRussian;
    } pairs[] = {
        {"clock sync", Pair::ClockSync, true},
        {"current values", Pair::CurrentValues, false},
        {"pressure command", Pair::PressCommand, true},
        {"active errors", Pair::ActiveErrors, false},
        {"write constant dialog", Pair::WriteConstant, false},
        {"New", Pair::New, false},
        {"check", Pair::Check, true},
        {"archive report", Pair::ArchiveReport, true},
        {"template report", Pair::TemplateReport, false},
        {"Write with verification", Pair::Write, false},
    };
    for (const auto &p : pairs) {
        QTest::addRow("failed Read, then %s", p.name) << p.pair << false;
        if (p.alsoInRussian)
            QTest::addRow("failed Read, then %s, in Russian", p.name) << p.pair << true;
    }
}

// A Read of a silent device fails, and within the time its status stands the user takes
// another action, which succeeds: the line ends on that action's own text, or on nothing,
// never on the Read's failure, which would read as the action's; and once the Read's
// time is over nothing of it comes back.
void TestStatusTexts::actionEndsOnItsOwnOutcome()
{
    QFETCH(Pair, pair);
    QFETCH(bool, russian);
    RUSSIAN_USER_IF(russian, user)
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.path();
    const QString templatePath = root.filePath(QStringLiteral("t.prt"));
    QVERIFY(writeFile(templatePath, "Pipeline 1: $#T1QQ\n"));

    MainWindow window;
    prepare(window);
    window.appDir = folder;
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    const QStatusBar *bar = window.statusBar();

    QVERIFY(rig->faults({}, SimFault().silent()));
    trigger(window, "actionTbtDeviceRead");
    QElapsedTimer sinceFailure;
    sinceFailure.start();
    const QString failure = bar->currentMessage();
    QCOMPARE(failure, Vorna3Device::tr("No connection to the device"));
    if (russian)
        QCOMPARE(failure, QStringLiteral("Нет связи с прибором"));
    QVERIFY(rig->faults({}));
    rig->requests();

    // The action's questions and dialogs, answered as the user does.
    QStringList seen;
    std::unique_ptr<ModalAnswer> answers;
    if (pair != Pair::TemplateReport)
        answers = std::make_unique<ModalAnswer>([&](QWidget *modal) {
            seen << QLatin1String(modal->metaObject()->className());
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                answerBox(*box, QMessageBox::Yes);
                return;
            }
            if (auto *press = qobject_cast<dlgPressConfig *>(modal)) {
                QTest::keyClicks(child<QLineEdit>(press, "lePassword"), QStringLiteral("KorbZ7"));
                press->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto *errors = qobject_cast<dlgArhivError *>(modal)) {
                child<QPushButton>(errors, "pbRead")->click();
                errors->reject();
            } else if (auto *constant = qobject_cast<dlgWriteConstant *>(modal)) {
                child<QPushButton>(constant, "pbRead")->click();
                auto *write = child<QPushButton>(constant, "pbWrite");
                if (write->isEnabled())
                    QTest::mouseClick(write, Qt::LeftButton);
                constant->reject();
            } else if (auto *works = qobject_cast<dlgArhivWorks *>(modal)) {
                child<QComboBox>(works, "cbxTypearhiv")->setCurrentIndex(1);   // daily
                child<QComboBox>(works, "cbxTypechannel")->setCurrentIndex(1); // pipeline
                works->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->reject();
            }
        });
    FileAnswer report(folder + QStringLiteral("/r.txt"));
    window.askSaveFileName = report.question();
    QElapsedTimer sinceAction;
    sinceAction.start();
    switch (pair) {
    case Pair::ClockSync:
        trigger(window, "actionSinchroTime");
        QVERIFY(hasAnsweredWrite(rig->requests()));
        break;
    case Pair::CurrentValues:
        trigger(window, "actiontbtOperativData");
        QCOMPARE(seen, QStringList{QStringLiteral("dlgOperativeData")});
        break;
    case Pair::PressCommand: {
        emit device->pressconfig();
        bool sent = false;
        for (const DeviceRequest &r : rig->requests())
            sent =
                sent || (r.function == 0x10 && r.answered && r.word(0) == (29 << 8 | (29 ^ 0x5A)));
        QVERIFY(sent);
        break;
    }
    case Pair::ActiveErrors:
    case Pair::WriteConstant: {
        trigger(window, pair == Pair::ActiveErrors ? "actionArhivError" : "actionWriteConstant");
        QCOMPARE(seen.size(), 1);
        const QList<DeviceRequest> requests = rig->requests();
        QVERIFY(!requests.isEmpty());
        for (const DeviceRequest &r : requests)
            QVERIFY(r.answered);
        break;
    }
    case Pair::New:
        trigger(window, "actionTbtNew");
        QCOMPARE(device->CntPipeCh, quint16(0));
        break;
    case Pair::Check:
        trigger(window, "actionTestConfig");
        QCOMPARE(seen.size(), 1); // the box of its findings
        break;
    case Pair::ArchiveReport:
        trigger(window, "actionArhivWorks");
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/r_DT1.txt")));
        break;
    case Pair::TemplateReport:
        make(Save::TemplateReport, window, folder, templatePath);
        QCOMPARE(readFile(savedFile(Save::TemplateReport, folder)).left(12),
                 QByteArray("Pipeline 1: "));
        break;
    case Pair::Write:
        trigger(window, "actionTbtDeveceWrite");
        break;
    }
    const QString own = ownText(pair);
    QCOMPARE(bar->currentMessage(), own);

    // Past the Read's time: its text does not come back, and the action's own text stands
    // its own time.
    QTRY_VERIFY_WITH_TIMEOUT(sinceFailure.hasExpired(ReadStatusMs + 200), ReadStatusMs + 5000);
    const QString after = bar->currentMessage();
    QVERIFY2(after != failure, qPrintable(after));
    if (!own.isEmpty() && !sinceAction.hasExpired(ownTextMs(pair) - 1000))
        QCOMPARE(after, own);
    else
        QVERIFY2(after.isEmpty() || after == own, qPrintable(after));
}

void TestStatusTexts::severalReportsEndOnTheFirstFailure_data()
{
    QTest::addColumn<int>("pipe");
    QTest::addColumn<QList<int>>("silent"); // the link openings the device does not answer
    QTest::addColumn<bool>("unwritten");    // the hourly report's file cannot be written
    QTest::addColumn<int>("failed");        // the report the line ends on: 0 H, 1 D, 2 M
    QTest::addColumn<bool>("composition");  // its composition values are what failed
    QTest::addColumn<bool>("russian");
    // Pipeline 1 carries steam: one archive read per report. Pipeline 2 carries natural
    // gas: its composition values are read after each archive.
    QTest::newRow("hourly report cut") << 1 << QList<int>{1} << false << 0 << false << false;
    QTest::newRow("daily report cut") << 1 << QList<int>{2} << false << 1 << false << false;
    QTest::newRow("monthly report cut") << 1 << QList<int>{3} << false << 2 << false << false;
    QTest::newRow("hourly and monthly reports cut")
        << 1 << QList<int>{1, 3} << false << 0 << false << false;
    QTest::newRow("hourly report's composition values not read")
        << 2 << QList<int>{2} << false << 0 << true << false;
    QTest::newRow("hourly report not written") << 1 << QList<int>{} << true << 0 << false << false;
    QTest::newRow("hourly report cut, in Russian")
        << 1 << QList<int>{1} << false << 0 << false << true;
    QTest::newRow("daily report cut, in Russian")
        << 1 << QList<int>{2} << false << 1 << false << true;
}

// «All archives» of one pipeline writes the hourly, the daily and the monthly report in
// turn. When one of them was cut, or its composition values were not read, or it could
// not be written, the line ends on what that report alone ends on, for that text's own
// time, whatever the later reports told: the first such report. No box is shown.
void TestStatusTexts::severalReportsEndOnTheFirstFailure()
{
    QFETCH(int, pipe);
    QFETCH(QList<int>, silent);
    QFETCH(bool, unwritten);
    QFETCH(int, failed);
    QFETCH(bool, composition);
    QFETCH(bool, russian);
    RUSSIAN_USER_IF(russian, user)
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.path();
    const QString parts[] = {QStringLiteral("_HT"), QStringLiteral("_DT"), QStringLiteral("_MT")};
    const QString file = folder + QStringLiteral("/r") + parts[failed] + QString::number(pipe) +
                         QStringLiteral(".txt");
    if (unwritten)
        QVERIFY(QDir().mkpath(file));

    MainWindow window;
    prepare(window);
    window.appDir = folder;
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    int opened = 0;
    connect(device, &Vorna3Device::linkOpening, &window, [&] {
        ++opened;
        QVERIFY(silent.contains(opened) ? rig->faults({}, SimFault().silent()) : rig->faults({}));
    });
    QStringList boxes;
    ModalAnswer answer([&](QWidget *modal) {
        if (auto *works = qobject_cast<dlgArhivWorks *>(modal)) {
            child<QComboBox>(works, "cbxTypearhiv")->setCurrentIndex(3);   // all archives
            child<QComboBox>(works, "cbxTypechannel")->setCurrentIndex(1); // pipeline
            child<QSpinBox>(works, "spbStartChannel")->setValue(pipe);
            works->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            return;
        }
        boxes << QLatin1String(modal->metaObject()->className());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    FileAnswer save(folder + QStringLiteral("/r.txt"));
    window.askSaveFileName = save.question();
    QSignalSpy shown(&window, &MainWindow::setErr);
    trigger(window, "actionArhivWorks");

    const QString noLink = Vorna3Device::tr("No connection to the device");
    const QString native = QDir::toNativeSeparators(file);
    QString verdict;
    int ms = 20000;
    if (unwritten) {
        verdict = MainWindow::tr("The report could not be written (%2): %1")
                      .arg(native, systemReason(EISDIR));
    } else if (composition) {
        verdict = noLink;
        ms = 5000;
    } else {
        verdict =
            MainWindow::tr("The report is incomplete: the archive read was interrupted (%2): %1")
                .arg(native, noLink);
    }
    if (russian)
        QVERIFY2(verdict.startsWith(QStringLiteral("Отчёт неполный")), qPrintable(verdict));
    QCOMPARE(window.statusBar()->currentMessage(), verdict);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().at(0).toString(), verdict);
    QCOMPARE(shown.last().at(1).toInt(), ms);
    QCOMPARE(boxes, QStringList());
    // Every report was still written, the later ones after the failure.
    for (int period = 0; period < 3; ++period) {
        const QString written = folder + QStringLiteral("/r") + parts[period] +
                                QString::number(pipe) + QStringLiteral(".txt");
        QVERIFY2(QFileInfo(written).isFile() || (unwritten && period == 0), qPrintable(written));
    }
}

void TestStatusTexts::waitGivesTheReportItsFailuresBack_data()
{
    QTest::addColumn<int>("unanswered"); // the first link openings not answered; -1 all
    QTest::addColumn<bool>("held");
    QTest::addColumn<LeaseHolder::Lease>("lease");
    QTest::addColumn<bool>("russian");
    QTest::newRow("no lease") << -1 << false << LeaseHolder::Write << false;
    QTest::newRow("write lease") << -1 << true << LeaseHolder::Write << false;
    QTest::newRow("read lease") << -1 << true << LeaseHolder::Read << false;
    QTest::newRow("write lease, in Russian") << -1 << true << LeaseHolder::Write << true;
    // The work time is not read, the pipeline's total and the last change are.
    QTest::newRow("later reads answered") << 1 << false << LeaseHolder::Write << false;
    QTest::newRow("later reads answered, write lease") << 1 << true << LeaseHolder::Write << false;
}

// A template report of a silent device: its reads say «No connection to the device», and
// its file is written with blank values. When another program holds that file, the wait
// is told while it lasts, and once it is over the reads' failure comes back: the report
// does not look successful. Neither does it when only its first read failed and the later
// ones were answered.
void TestStatusTexts::waitGivesTheReportItsFailuresBack()
{
    QFETCH(int, unanswered);
    QFETCH(bool, held);
    QFETCH(LeaseHolder::Lease, lease);
    QFETCH(bool, russian);
    RUSSIAN_USER_IF(russian, user)
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.path();
    const QString templatePath = root.filePath(QStringLiteral("t.prt"));
    QVERIFY(writeFile(templatePath,
                      "Work time: $#WTIME\nPipeline 1: $#T1QQ\nLast change:$#LASTCONF\n"));
    const QString report = savedFile(Save::TemplateReport, folder);
    QVERIFY(writeFile(report, "an old report\n"));

    MainWindow window;
    prepare(window);
    window.appDir = folder;
    QStringList texts;
    connect(window.statusBar(), &QStatusBar::messageChanged, &window,
            [&texts](const QString &text) { texts << text; });
    int opened = 0;
    connect(window.findChild<Vorna3Device *>(), &Vorna3Device::linkOpening, &window, [&] {
        ++opened;
        QVERIFY(unanswered < 0 || opened <= unanswered ? rig->faults({}, SimFault().silent())
                                                       : rig->faults({}));
    });
    {
        std::unique_ptr<LeaseHolder> holder;
        if (held) {
            holder = std::make_unique<LeaseHolder>(report, lease);
            QVERIFY(holder->isHeld());
        }
        make(Save::TemplateReport, window, folder, templatePath);
    }
    const QString noLink = Vorna3Device::tr("No connection to the device");
    if (russian)
        QCOMPARE(noLink, QStringLiteral("Нет связи с прибором"));
    QCOMPARE(window.statusBar()->currentMessage(), noLink);
    const QString wait =
        MainWindow::tr("The save waits for another program to let go of the file %1")
            .arg(QDir::toNativeSeparators(report));
    QCOMPARE(texts.contains(wait), held);
    QVERIFY(opened >= 3);
    // Blank values: no number of an earlier read stands in.
    const QList<QByteArray> lines = readFile(report).split('\n');
    QCOMPARE(lines.value(0), QByteArray("Work time:  "));
    QCOMPARE(lines.value(1) == "Pipeline 1:  ", unanswered < 0);
}

void TestStatusTexts::startUpWarningStands_data()
{
    QTest::addColumn<QByteArray>("file"); // the command-line file's content; empty: none
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("failure"); // the file's own failure, empty when it opens
    QTest::addColumn<int>("error");       // the errno of its reason
    const QByteArray sound = "[STRUCT]\nCntPrimCh=0\n";
    const QByteArray broken = "not a configuration\n";
    const char *reading = "Configuration file reading error";
    const char *readingWhy = "Configuration file reading error (%1)";
    QTest::newRow("file opens") << sound << false << false << QString() << 0;
    QTest::newRow("file opens under a lease") << sound << true << false << QString() << 0;
    QTest::newRow("file missing") << QByteArray() << false << false << readingWhy << ENOENT;
    QTest::newRow("file no configuration, under a lease")
        << broken << true << false << reading << 0;
    QTest::newRow("file opens under a lease, in Russian")
        << sound << true << true << QString() << 0;
    QTest::newRow("file missing, in Russian")
        << QByteArray() << false << true << readingWhy << ENOENT;
}

// The program starts with lastconn.ini unreadable (a folder in its place) and a file on
// its command line. The window stands on the screen before the file is read, so a wait on
// the file is told in it; the warning stands its time over a file that opens, and when
// the file fails too the line names both, the file's failure first.
void TestStatusTexts::startUpWarningStands()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, held);
    QFETCH(bool, russian);
    QFETCH(QString, failure);
    QFETCH(int, error);
    RUSSIAN_USER_IF(russian, user)
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.path();
    const QString settings = folder + QStringLiteral("/lastconn.ini");
    QVERIFY(QDir().mkpath(settings));
    const QString path = folder + QStringLiteral("/plant.vn3");
    if (!file.isEmpty())
        QVERIFY(writeFile(path, file));

    MainWindow window;
    window.appDir = folder;
    window.readLastConnection(); // as the constructor does in the program's own folder
    const QString warning = MainWindow::tr("The connection settings could not be read (%2): %1")
                                .arg(QDir::toNativeSeparators(settings), systemReason(EISDIR));
    QCOMPARE(window.statusBar()->currentMessage(), warning);
    if (!failure.isEmpty())
        failure = error != 0 ? MainWindow::tr(qPrintable(failure)).arg(systemReason(error))
                             : MainWindow::tr(qPrintable(failure));
    const QString wait =
        MainWindow::tr("The read waits for another program to let go of the file %1")
            .arg(QDir::toNativeSeparators(path));
    // What the line said, and whether the window stood on the screen then.
    QStringList texts;
    bool waitOnScreen = false;
    connect(window.statusBar(), &QStatusBar::messageChanged, &window, [&](const QString &text) {
        texts << text;
        if (text == wait)
            waitOnScreen =
                window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
    });
    {
        std::unique_ptr<LeaseHolder> holder;
        if (held) {
            holder = std::make_unique<LeaseHolder>(path, LeaseHolder::Write);
            QVERIFY(holder->isHeld());
        }
        window.startUp({QStringLiteral("VornaService"), path});
        QVERIFY(window.isVisible());
        QCOMPARE(window.fileName, QString());
        QTRY_COMPARE(window.fileName, path);
    }
    QCOMPARE(window.statusBar()->currentMessage(),
             failure.isEmpty() ? warning : failure + QStringLiteral(". ") + warning);
    QCOMPARE(texts.contains(wait), held);
    QCOMPARE(waitOnScreen, held);
    if (failure.isEmpty())
        QCOMPARE(window.windowTitle(), QStringLiteral("VornaService - plant.vn3"));
}

void TestStatusTexts::deviceWaitBringsNoEarlierText_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Read") << QStringLiteral("actionTbtDeviceRead");
    QTest::newRow("Write") << QStringLiteral("actionTbtDeveceWrite");
}

// The device read and the write keep an earlier text in sight beside their bar until
// their own replaces it. When their first exchange waits on the link settings (unreadable
// at start, mended since, and now held by another program), the wait's end does not bring
// that earlier text back as if it were theirs.
void TestStatusTexts::deviceWaitBringsNoEarlierText()
{
    QFETCH(QString, action);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.path();
    const QString settings = folder + QStringLiteral("/lastconn.ini");
    QVERIFY(QDir().mkpath(settings));

    MainWindow window;
    window.appDir = folder;
    window.readLastConnection();
    prepare(window);
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    QVERIFY(QDir().rmdir(settings));
    QVERIFY(LastConnection::write(*device, folder));
    const QString earlier = QStringLiteral("an earlier action's text");
    emit window.setErr(earlier, 60000);

    const QString wait =
        MainWindow::tr("The read waits for another program to let go of the file %1")
            .arg(QDir::toNativeSeparators(settings));
    QStringList texts;
    connect(window.statusBar(), &QStatusBar::messageChanged, &window,
            [&texts](const QString &text) { texts << text; });
    {
        LeaseHolder holder(settings, LeaseHolder::Write);
        QVERIFY(holder.isHeld());
        const MessageBoxAnswers boxes;
        window.findChild<QAction *>(action)->trigger();
    }
    const int waited = texts.indexOf(wait);
    QVERIFY2(waited >= 0, qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(!texts.mid(waited).contains(earlier), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!window.statusBar()->currentMessage().isEmpty());
    QVERIFY(window.statusBar()->currentMessage() != earlier);
}

QTEST_MAIN(TestStatusTexts)
#include "tst_statustexts.moc"
