#include "mainwindow/dlgpressconfig.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstyle.h"
#include "model/vorna3device.h"
#include "reports/dlgarhivworks.h"
#include "save/systemreason.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/modalanswer.h"
#include "support/smalldisk.h"
#include "support/systemlocale.h"
#include "support/textfit.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

namespace
{

// The roads that end on a status text naming a file.
enum class Road {
    TemplateIncomplete,      // a template report whose archive read was interrupted
    ArchiveIncomplete,       // an archive report whose archive read was interrupted
    ArchiveUnwritten,        // an archive report that could not be written
    TemplateUnread,          // a template that could not be read
    ReportIsTemplate,        // a template report that would replace its template
    TemplateReportUnwritten, // a template report that could not be written
    SettingsUnread,          // lastconn.ini that could not be read
    SettingsNoCopy,          // lastconn.ini of which no working copy could be made
    SettingsUnsaved,         // the connection settings that could not be saved
    ConfigurationNoCopy,     // a configuration of which no working copy could be made
    AccessDamaged,           // a damaged access code setting
    AccessNoCopy,            // an access code setting of which no working copy could be made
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

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Temp)

class TestStatusTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void verdictComesFirst_data();
    void verdictComesFirst();

private:
    // Takes the road in `window`, with every file under `folder` and the temporary folder
    // broken as `temp` says: the path the status text must name, empty when the road
    // could not be prepared.
    QString take(Road road, Temp temp, MainWindow &window, const QString &folder);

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

QString TestStatusTexts::take(Road road, Temp temp, MainWindow &window, const QString &folder)
{
    Vorna3Device *device = window.findChild<Vorna3Device *>();
    ConfigBuilder::typicalConfig(*device);
    rig->attach(*device);
    device->timeout = 100;
    device->repeat = 1;
    device->modified = 0;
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
        window.appDir = missing;
        trigger(window, "actionTbtConnectSetting");
        return missing + QStringLiteral("/lastconn.ini");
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
    // A full disk gives the longest of the system's reasons for a working copy.
    const Case cases[] = {
        {"template report incomplete", Road::TemplateIncomplete, Temp::Sound,
         "The report is incomplete", "Отчёт неполный", 0},
        {"archive report incomplete", Road::ArchiveIncomplete, Temp::Sound,
         "The report is incomplete", "Отчёт неполный", 0},
        {"archive report not written", Road::ArchiveUnwritten, Temp::Sound,
         "The report could not be written", "Не удалось записать отчёт", 0},
        {"template unread", Road::TemplateUnread, Temp::Sound, "The template could not be read",
         "Не удалось прочитать шаблон", 0},
        {"report in its template's place", Road::ReportIsTemplate, Temp::Sound,
         "The report would replace its template: choose another file for the report",
         "Отчёт заменил бы свой шаблон: выберите для отчёта другой файл", 0},
        {"template report not written", Road::TemplateReportUnwritten, Temp::Sound,
         "The report could not be written", "Не удалось записать отчёт", 0},
        {"connection settings unread", Road::SettingsUnread, Temp::Sound,
         "The connection settings could not be read (%1)",
         "Не удалось прочитать настройки связи (%1)", EISDIR},
        {"connection settings not saved", Road::SettingsUnsaved, Temp::Sound,
         "The connection settings could not be saved", "Не удалось сохранить настройки связи", 0},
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
         "The access code setting is damaged", "Настройка кода доступа повреждена", 0},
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
// text that names a file says its verdict first, with the system's reason where it has
// one, and the path after it: in the main window of a small screen the verdict is whole,
// in English and in Russian, where the system's words are Russian too.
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
    if (path.isEmpty() && temp == Temp::Full)
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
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

QTEST_MAIN(TestStatusTexts)
#include "tst_statustexts.moc"
