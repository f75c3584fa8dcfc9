#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstyle.h"
#include "model/vorna3device.h"
#include "reports/dlgarhivprt.h"
#include "reports/dlgarhivworks.h"
#include "save/systemreason.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/modalanswer.h"
#include "support/russianuser.h"
#include "support/smalldisk.h"
#include "support/systemlocale.h"
#include "support/textfit.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_MAIN(TestStatusTexts)
#include "tst_statustexts.moc"
