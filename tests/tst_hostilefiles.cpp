#include "files/configfilevalues.h"
#include "mainwindow/dlgconnectionsettings.h"
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "reports/archivereport.h"
#include "model/vorna3device.h"
#include "save/systemreason.h"
#include "support/consolecapture.h"
#include "support/fileanswer.h"
#include "support/fileconfig.h"
#include "support/modalanswer.h"
#include "support/russianuser.h"
#include "support/smalldisk.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Files as an attacker or a damaged disk gives them: typed values the settings class
// must never rebuild, paths that hold no regular file, saves that cannot be completed.

namespace
{

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Everything of the configuration a load may change, as bytes.
QByteArray memoryOf(const Vorna3Device &dev)
{
    auto bytes = [](const auto &value) {
        return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof value));
    };
    QByteArray out = bytes(dev.model) + bytes(dev.nameLength) + bytes(dev.CntPrimCh) +
                     bytes(dev.CntPipeCh) + bytes(dev.CntSiteCh) + bytes(dev.CntControlCh);
    for (const PrimCh &r : dev.primCh)
        out += bytes(static_cast<const PrimChImage &>(r)) + r.name.toUtf8();
    for (const PipeCh &r : dev.pipeCh)
        out += bytes(static_cast<const PipeChImage &>(r)) + r.name.toUtf8();
    for (const SiteCh &r : dev.siteCh)
        out += bytes(static_cast<const SiteChImage &>(r)) + r.name.toUtf8();
    for (const ControlCh &r : dev.controlCh)
        out += bytes(static_cast<const ControlChImage &>(r)) + r.name.toUtf8();
    out += bytes(dev.groups) + bytes(dev.settingCom) + bytes(dev.settingEth) + bytes(dev.sysConf);
    return out + bytes(dev.userArea);
}

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

// What the template report's status line says for the test's message kind, with the
// system's reason for `error` where there is one; nothing for a report that is written.
QString expectedTemplateStatus(const QString &message, const QString &templatePath,
                               const QString &reportPath, int error = 0)
{
    if (message == QLatin1String("template") && error == 0)
        return QStringLiteral("The template could not be read: %1").arg(templatePath);
    if (message == QLatin1String("template"))
        return QStringLiteral("The template could not be read (%2): %1")
            .arg(templatePath, systemReason(error));
    if (message == QLatin1String("report"))
        return QStringLiteral("The report could not be written (%2): %1")
            .arg(reportPath, systemReason(error));
    if (message == QLatin1String("itself"))
        return QStringLiteral("The report would replace its template: choose another file for "
                              "the report (report %1, template %2)")
            .arg(reportPath, templatePath);
    return QString();
}

// The template report of a month through the main window; true when its status line
// then shows `expected`.
bool templateRoadShows(const QString &templatePath, const QString &reportPath,
                       const QString &expected)
{
    MainWindow window;
    const QDateTime start(QDate(2020, 3, 1), QTime(0, 0));
    window.printByTemplate(2, start, start.addMonths(1), templatePath, reportPath, false);
    const QString shown = window.statusBar()->currentMessage();
    if (shown != expected)
        qWarning("shown \"%s\" instead of \"%s\"", qPrintable(shown), qPrintable(expected));
    return shown == expected;
}

// What stands at the path of a failed Open.
enum class Unopened {
    OthersFile,     // another user's file of mode 0600
    Folder,         // a folder
    NamedPipe,      // a named pipe, which nobody writes
    Missing,        // nothing at the path, gone since it was chosen
    HugeFile,       // a file of 2 GiB, far beyond any configuration
    NoConfiguration // a file read whole that holds no configuration
};

} // namespace

Q_DECLARE_METATYPE(Unopened)

class TestHostileFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Every temporary folder the program makes goes here, so a test sees what is left.
    QTemporaryDir privateTemp;
    int files = 0;

    QString newPath(const char *suffix = "vn3")
    {
        return dir.filePath(QStringLiteral("f%1.%2").arg(++files).arg(QLatin1String(suffix)));
    }
    QString writeFile(const QByteArray &content, const char *suffix = "vn3")
    {
        const QString path = newPath(suffix);
        if (!writeAll(path, content))
            qFatal("cannot write a test file");
        return path;
    }
    QString newFolder()
    {
        const QString path = newPath("d");
        if (!QDir().mkpath(path))
            qFatal("cannot make a test folder");
        return path;
    }
    QStringList leftInTemp() const
    {
        return QDir(privateTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase();
    void hostileValues_data();
    void hostileValues();
    void namesThatLookTyped();
    void oversizedFile();
    void nonRegularFiles_data();
    void nonRegularFiles();
    void failedOpenSaysWhy_data();
    void failedOpenSaysWhy();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void workingCopyCannotBeMade_data();
    void workingCopyCannotBeMade();
    void lastConnectionRanges_data();
    void lastConnectionRanges();
    void rangesAreTheDialogs();
    void templateReportRefusals_data();
    void templateReportRefusals();
    void templateReachedThroughBindMount();
    void reportHeaderNotRegular_data();
    void reportHeaderNotRegular();
    void reportHeaderCutAtItsBound();
};

void TestHostileFiles::initTestCase()
{
    QVERIFY(dir.isValid());
    // The unprivileged user reaches the test's folders: only a file's own mode stops it.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QVERIFY(privateTemp.isValid());
    // The unprivileged child makes its copies here too.
    QVERIFY(::chmod(QFile::encodeName(privateTemp.path()).constData(), 01777) == 0);
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    QCOMPARE(QDir::tempPath(), privateTemp.path());
}

void TestHostileFiles::hostileValues_data()
{
    QTest::addColumn<QByteArray>("value");
    const QByteArray typeFloat("\0\0\0\x87", 4);
    QTest::newRow("string list with a huge count")
        << QByteArray("@Variant(") + QByteArray("\0\0\0\x0b", 4) + "3\xff\xff)";
    QByteArray nested = "@Variant(";
    for (int depth = 0; depth < 30000; ++depth)
        nested += QByteArray("\0\0\0\x09\0\0\0\x01", 8);
    QTest::newRow("list nested 30000 deep") << nested + QByteArray("\0\0\0\x02\0\0\0\x01)", 9);
    QTest::newRow("int") << QByteArray("@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
    QTest::newRow("double") << QByteArray("@Variant(\\0\\0\\0\\x6\\x40\\x59\\0\\0\\0\\0\\0\\0)");
    QTest::newRow("byte array") << QByteArray("@Variant(\\0\\0\\0\\f\\0\\0\\0\\x3xyz)");
    QTest::newRow("string list, escaped")
        << QByteArray("@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)");
    QTest::newRow("date and time") << QByteArray("@DateTime(\\0\\0\\0\\x10\\0\\x25\\x3d\\x8c)");
    QTest::newRow("in a comma list") << QByteArray("1, @Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
    QTest::newRow("quoted") << QByteArray("\"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\"");
    QTest::newRow("at sign as an escape") << QByteArray("\\x40Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
    QTest::newRow("byte-order mark and raw bytes")
        << QByteArray("@Variant(") + QByteArray("\0\0\0\x0b", 4) + "3\xc3\xbf\xff)";
    QTest::newRow("typed float cut short") << QByteArray("@Variant(\\0\\0\\0\\x87\\x42\\xc8)");
    QTest::newRow("typed float with a byte too many")
        << QByteArray("@Variant(\\0\\0\\0\\x87\\x42\\xc8\\0\\0\\0)");
    QTest::newRow("typed float with a wider type number")
        << QByteArray("@Variant(\\0\\0\\x1\\x87\\x42\\xc8\\0\\0)");
    QTest::newRow("typed float without its bracket")
        << QByteArray("@Variant(\\0\\0\\0\\x87\\x42\\xc8\\0\\0");
}

// Open and the comparison fail as for any bad file with memory unchanged, a save over
// the file refuses and leaves it alone, and "lastconn.ini" falls back to its defaults.
void TestHostileFiles::hostileValues()
{
    QFETCH(QByteArray, value);
    const bool bom = QByteArray(QTest::currentDataTag()).startsWith("byte-order");
    const QByteArray file = (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) +
                            "[STRUCT]\nDevice=65\nCntPrimCh=1\n[PrimCh1]\ntype=2\n[Groupes]\n"
                            "Group0\\count=1\nGroup0\\Item0\\min=" +
                            value + "\n";
    const QString path = writeFile(file);

    Vorna3Device dev;
    FileConfig::fill(dev, 65);
    const QByteArray before = memoryOf(dev);
    QVERIFY(!dev.loadConfigIni(path));
    QVERIFY(memoryOf(dev) == before);

    QStringList differences;
    dev.compareWithIni(path, &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList{path});

    QVERIFY(!dev.saveConfigIni(path));
    QVERIFY(!dev.saveConfig(path));
    QCOMPARE(readAll(path), file);

    const QString appDir = newFolder();
    const QString lastConn = LastConnection::filePath(appDir);
    QVERIFY(writeAll(lastConn, "[General]\nTimeout=700\nRepeat=4\nNetAddr=" + value + "\n"));
    Vorna3Device link;
    LastConnection::read(link, appDir);
    QCOMPARE(link.timeout, 1000);
    QCOMPARE(link.repeat, 2);
    QCOMPARE(int(link.netAddr), 1);
    // Kept again, the settings replace the file whole.
    link.timeout = 800;
    LastConnection::write(link, appDir);
    Vorna3Device back;
    LastConnection::read(back, appDir);
    QCOMPARE(back.timeout, 800);
    QCOMPARE(leftInTemp(), QStringList());
}

// A name or formula that reads like a typed value is written escaped and comes back.
void TestHostileFiles::namesThatLookTyped()
{
    Vorna3Device dev;
    dev.model = 65;
    dev.CntPrimCh = 2;
    dev.primCh[0].name = QStringLiteral("@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
    dev.primCh[1].name = QString::fromLatin1("@DateTime(\0\0\0\x10)", 15);
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));
    Vorna3Device back;
    QVERIFY(back.loadConfigIni(path));
    QCOMPARE(back.primCh[0].name, dev.primCh[0].name);
    QCOMPARE(back.primCh[1].name, dev.primCh[1].name);
}

// A file far larger than any configuration is refused before it is read.
void TestHostileFiles::oversizedFile()
{
    const QString path = writeFile("[STRUCT]\nDevice=3\n");
    QFile file(path);
    QVERIFY(file.resize(ConfigFileCopy::MaxFileSize + 1));
    file.close();
    Vorna3Device dev;
    QVERIFY(!dev.loadConfigIni(path));
    QStringList differences;
    dev.compareWithIni(path, &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList{path});
    QVERIFY(!dev.saveConfigIni(path));
    QCOMPARE(QFileInfo(path).size(), ConfigFileCopy::MaxFileSize + 1);
}

void TestHostileFiles::nonRegularFiles_data()
{
    QTest::addColumn<bool>("fifo"); // else a directory
    QTest::newRow("named pipe") << true;
    QTest::newRow("directory") << false;
}

// A path that holds no regular file is refused before it is opened, on every road,
// and leaves no temporary folder behind.
void TestHostileFiles::nonRegularFiles()
{
    QFETCH(bool, fifo);
    const QString path = newPath();
    if (fifo)
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        QVERIFY(QDir().mkpath(path));
    auto stillThere = [&] {
        const QFileInfo info(path);
        return info.exists() && (fifo ? !info.isFile() && !info.isDir() : info.isDir());
    };

    Vorna3Device dev;
    FileConfig::fill(dev, 3);
    const QByteArray before = memoryOf(dev);
    QVERIFY(!dev.loadConfigIni(path));
    QVERIFY(memoryOf(dev) == before);
    QStringList differences;
    dev.compareWithIni(path, &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList{path});
    QVERIFY(!dev.saveConfigIni(path));
    QVERIFY(stillThere());

    const QString unread = QStringLiteral("Configuration file reading error (%1)")
                               .arg(systemReason(fifo ? ENOTSUP : EISDIR));
    {
        MainWindow window;
        window.askOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &) {
            return ChosenFile{path, QString()};
        };
        window.findChild<QAction *>(QStringLiteral("actionTbtOpenFile"))->trigger();
        QCOMPARE(window.statusBar()->currentMessage(), unread);
        QCOMPARE(window.fileName, path);
    }
    {
        MainWindow window;
        window.openCommandLineFile({QStringLiteral("VornaService"), path});
        QCOMPARE(window.statusBar()->currentMessage(), unread);
        QCOMPARE(deviceOf(window)->model, quint16(3));
        QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
    }

    // "lastconn.ini" of that kind is not read: the settings stay as they were, the reason
    // is the system's, and nothing is kept there.
    const QString appDir = newFolder();
    const QString lastConn = LastConnection::filePath(appDir);
    if (fifo)
        QVERIFY(::mkfifo(QFile::encodeName(lastConn).constData(), 0600) == 0);
    else
        QVERIFY(QDir().mkpath(lastConn));
    Vorna3Device link;
    link.timeout = 5000;
    QString reason;
    QCOMPARE(LastConnection::read(link, appDir, &reason), LastConnection::Read::Unread);
    QCOMPARE(reason, systemReason(fifo ? ENOTSUP : EISDIR));
    QCOMPARE(link.timeout, 5000);
    LastConnection::write(link, appDir);
    QVERIFY(!QFileInfo(lastConn).isFile());
    QCOMPARE(leftInTemp(), QStringList());
}

void TestHostileFiles::failedOpenSaysWhy_data()
{
    QTest::addColumn<Unopened>("unopened");
    QTest::addColumn<bool>("commandLine"); // else the tool bar's Open
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("error"); // the system's reason the status line names; 0 for none
    const struct {
        Unopened unopened;
        const char *name;
        int error;
    } cases[] = {{Unopened::OthersFile, "another user's 0600 file", EACCES},
                 {Unopened::Folder, "folder", EISDIR},
                 {Unopened::NamedPipe, "named pipe", ENOTSUP},
                 {Unopened::Missing, "missing file", ENOENT},
                 {Unopened::HugeFile, "2 GiB file", EFBIG},
                 {Unopened::NoConfiguration, "file that holds no configuration", 0}};
    for (const auto &c : cases)
        for (const bool commandLine : {false, true})
            for (const bool russian : {false, true})
                QTest::addRow("%s, %s%s", c.name, commandLine ? "command line" : "tool bar",
                              russian ? ", in Russian" : "")
                    << c.unopened << commandLine << russian << c.error;
}

// A failed Open, from the tool bar or from the command line at start-up, names the
// system's reason for it in the user's language, as cat tells it; a file that was read
// whole but is no configuration has no such reason. A named pipe is refused at once rather
// than waited on for ever.
void TestHostileFiles::failedOpenSaysWhy()
{
    QFETCH(Unopened, unopened);
    QFETCH(bool, commandLine);
    QFETCH(bool, russian);
    QFETCH(int, error);
    RUSSIAN_USER_IF(russian, user)
    // A folder any user reaches: only the file's own mode may stop the read.
    const QString folder = newFolder();
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    const QString path = folder + QStringLiteral("/plant.vn3");
    const QByteArray encoded = QFile::encodeName(path);
    switch (unopened) {
    case Unopened::OthersFile: {
        Vorna3Device saved;
        FileConfig::fill(saved, 3);
        QVERIFY(saved.saveConfigIni(path));
        // Root's file to the unprivileged user; without root the user's own, of a mode
        // that lets its owner read nothing either.
        QVERIFY(::chmod(encoded.constData(), geteuid() == 0 ? 0600 : 0) == 0);
        break;
    }
    case Unopened::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Unopened::NamedPipe:
        QVERIFY(::mkfifo(encoded.constData(), 0644) == 0);
        break;
    case Unopened::Missing:
        break;
    case Unopened::HugeFile: {
        QVERIFY(writeAll(path, "[STRUCT]\nDevice=3\n"));
        QFile file(path);
        QVERIFY(file.resize(qint64(2) << 30));
        break;
    }
    case Unopened::NoConfiguration:
        QVERIFY(writeAll(path, "not a configuration\n"));
        break;
    }
    const QString reading = russian ? QStringLiteral("Ошибка чтения файла конфигурации")
                                    : QStringLiteral("Configuration file reading error");
    const QString expected =
        error == 0 ? reading : QStringLiteral("%1 (%2)").arg(reading, systemReason(error));

    MainWindow window;
    {
        std::unique_ptr<UnprivilegedHere> user;
        if (unopened == Unopened::OthersFile) {
            user = std::make_unique<UnprivilegedHere>();
            QVERIFY(user->isActive());
        }
        if (commandLine) {
            window.openCommandLineFile({QStringLiteral("VornaService"), path});
        } else {
            FileAnswer open(path);
            window.askOpenFileName = open.question();
            window.findChild<QAction *>(QStringLiteral("actionTbtOpenFile"))->trigger();
        }
    }
    QCOMPARE(window.statusBar()->currentMessage(), expected);
    QCOMPARE(window.fileName, path);
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
}

void TestHostileFiles::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("configuration, full filesystem") << "vn3";
    QTest::newRow("description, full filesystem") << "txt";
}

// A save that cannot be completed reports it and leaves the old file byte for byte.
void TestHostileFiles::failedSaveKeepsOldFile()
{
    QFETCH(QString, suffix);
    QTemporaryDir place;
    QVERIFY(place.isValid());
    const QString folder = place.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/saved.") + suffix;

    // The old file: a small configuration saved before.
    Vorna3Device old;
    old.CntPrimCh = 1;
    old.primCh[0].name = QStringLiteral("old");

    Vorna3Device dev;
    FileConfig::fill(dev, 65);

    SmallFilesystem fs(folder);
    if (!fs.isMounted())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    QVERIFY(old.saveConfig(path));
    const QByteArray before = readAll(path);
    fs.fill();
    QVERIFY(!dev.saveConfig(path));
    QCOMPARE(readAll(path), before);
}

void TestHostileFiles::workingCopyCannotBeMade_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("full"); // else a file stands in the temporary folder's place
    for (const char *road : {"open", "command line", "save over a file", "save to a new file",
                             "connection settings"}) {
        QTest::addRow("%s, temporary folder full", road) << QString::fromLatin1(road) << true;
        QTest::addRow("%s, a file in the temporary folder's place", road)
            << QString::fromLatin1(road) << false;
    }
}

// A sound file that only its working copy in the temporary folder stands in the way of:
// the status line names that folder and the system's reason, not the file; the file and
// memory stay as they were, and nothing reaches the console.
void TestHostileFiles::workingCopyCannotBeMade()
{
    QFETCH(QString, road);
    QFETCH(bool, full);
    const bool connection = road == QLatin1String("connection settings");
    const bool opening = road == QLatin1String("open") || road == QLatin1String("command line");
    const bool newFile = road == QLatin1String("save to a new file");

    const QString appDir = newFolder();
    const QString lastConn = LastConnection::filePath(appDir);
    QVERIFY(writeAll(lastConn, "[General]\nTypeConnect=1\nTimeout=700\n"));
    Vorna3Device saved;
    FileConfig::fill(saved, 3);
    const QString path = newPath();
    QVERIFY(saved.saveConfigIni(path));
    const QString target = connection ? lastConn : newFile ? newPath() : path;
    const QByteArray before = readAll(target);

    QString temp;
    std::unique_ptr<SmallFilesystem> disk;
    if (full) {
        temp = newFolder();
        disk = std::make_unique<SmallFilesystem>(temp, 64 * 1024);
        if (!disk->isMounted())
            QSKIP("no small filesystem can be mounted here (mounting needs root)");
        disk->fill();
    } else {
        temp = writeFile("not a folder\n", "t");
    }

    MainWindow window;
    window.appDir = appDir;
    Vorna3Device *device = deviceOf(window);
    FileConfig::fill(*device, 65);
    device->modified = opening ? 0 : 1;
    const QByteArray memory = memoryOf(*device);
    FileAnswer answer(opening ? path : target);
    window.askOpenFileName = answer.question();
    window.askSaveFileName = answer.question();
    // The capture keeps a file in the temporary folder, so it is made before that fails;
    // the connection settings dialog is shown before too, and only its OK meets it.
    std::unique_ptr<ConsoleCapture> capture;
    auto breakTemp = [&] {
        capture = std::make_unique<ConsoleCapture>();
        qputenv("TMPDIR", QFile::encodeName(temp));
    };
    int boxes = 0;
    ModalAnswer modal([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            ++boxes;
            answerBox(*box, QMessageBox::Ok);
        } else if (auto *buttons = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))) {
            breakTemp();
            buttons->button(QDialogButtonBox::Ok)->click();
        }
    });

    QSignalSpy told(&window, &MainWindow::setErr);
    if (!connection)
        breakTemp();
    if (road == QLatin1String("command line"))
        window.openCommandLineFile({QStringLiteral("VornaService"), path});
    else
        window
            .findChild<QAction *>(QLatin1String(opening      ? "actionTbtOpenFile"
                                                : connection ? "actionTbtConnectSetting"
                                                             : "actionTbtSaveFile"))
            ->trigger();
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    QVERIFY(capture && capture->isCapturing());
    const QStringList console = capture->finish();
    QVERIFY2(console.isEmpty(), qPrintable(console.join(QLatin1Char('\n'))));
    QCOMPARE(boxes, 0);
    const QString text =
        connection
            ? QStringLiteral("No working copy of the connection settings could be made (%2): %1")
            : QStringLiteral("No working copy of the configuration could be made (%2): %1");
    const QString expected = text.arg(temp, systemReason(full ? ENOSPC : ENOTDIR));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().at(0).toString(), expected);
    QCOMPARE(told.first().at(1).toInt(), 10000);
    QCOMPARE(window.statusBar()->currentMessage(), expected);
    QCOMPARE(QFileInfo::exists(target), !newFile);
    QCOMPARE(readAll(target), before);
    QVERIFY(memoryOf(*device) == memory);
    QCOMPARE(int(device->modified), opening ? 0 : 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("VornaService"));
    // Nothing of the working copies is left behind.
    if (full)
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("filler")});
}

void TestHostileFiles::lastConnectionRanges_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("address");
    QTest::newRow("at the bounds")
        << QByteArray("Timeout=300\nRepeat=6\nNetAddr=247\n") << 300 << 6 << 247;
    QTest::newRow("at the other bounds")
        << QByteArray("Timeout=25001\nRepeat=1\nNetAddr=1\n") << 25001 << 1 << 1;
    QTest::newRow("just past the bounds")
        << QByteArray("Timeout=25002\nRepeat=7\nNetAddr=248\n") << 25001 << 6 << 247;
    QTest::newRow("below the bounds")
        << QByteArray("Timeout=299\nRepeat=0\nNetAddr=0\n") << 300 << 1 << 1;
    QTest::newRow("products of the time-out would overflow")
        << QByteArray("Timeout=715827883\nRepeat=2147483647\nNetAddr=2147483647\n") << 25001 << 6
        << 247;
    QTest::newRow("beyond 32 bits")
        << QByteArray("Timeout=99999999999\nRepeat=-99999999999\nNetAddr=4294967297\n") << 25001
        << 1 << 247;
    QTest::newRow("negative") << QByteArray("Timeout=-1\nRepeat=-1\nNetAddr=-1\n") << 300 << 1 << 1;
}

// Values past the connection dialog's ranges are taken as the nearest bound.
void TestHostileFiles::lastConnectionRanges()
{
    QFETCH(QByteArray, file);
    const QString appDir = newFolder();
    QVERIFY(writeAll(LastConnection::filePath(appDir), file));
    Vorna3Device link;
    LastConnection::read(link, appDir);
    QTEST(int(link.timeout), "timeout");
    QTEST(int(link.repeat), "repeat");
    QTEST(int(link.netAddr), "address");
}

// The bounds the file is held to are the ones the dialog offers.
void TestHostileFiles::rangesAreTheDialogs()
{
    DlgConnectionSettings dialog(0, 115200, 3, QString(), 1, 1000, 2, true, false, false, false,
                                 false, false, nullptr);
    auto range = [&dialog](const char *name) {
        const auto *box = dialog.findChild<QSpinBox *>(QLatin1String(name));
        return box ? QPair<int, int>(box->minimum(), box->maximum()) : QPair<int, int>();
    };
    QCOMPARE(range("spbTimeout"),
             (QPair<int, int>(LastConnection::MinTimeout, LastConnection::MaxTimeout)));
    QCOMPARE(range("spbRepeat"),
             (QPair<int, int>(LastConnection::MinRepeat, LastConnection::MaxRepeat)));
    QCOMPARE(range("spbNetAdr"),
             (QPair<int, int>(LastConnection::MinNetAddr, LastConnection::MaxNetAddr)));
}

namespace
{

// The template and report paths of one template-report case, made in `folder`.
enum class TemplateCase {
    ReportIsTemplate,
    ReportLinksToTemplate,
    ReportHardLinkToTemplate,
    TemplateMissing,
    TemplateFolder,
    TemplatePipe,
    TemplateTooLarge,
    TemplateUnreadable,
    ReportPipe,
    ReportFolder,
    ReportInMissingFolder
};

const QByteArray TemplateText = "Boiler house 3\n\nMonthly report\n";

} // namespace

Q_DECLARE_METATYPE(TemplateCase)

void TestHostileFiles::templateReportRefusals_data()
{
    QTest::addColumn<TemplateCase>("kind");
    // "template", "report" or "itself" (the report is the template)
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("error"); // the errno of the reason given, 0 for none
    QTest::newRow("report over its own template")
        << TemplateCase::ReportIsTemplate << "itself" << 0;
    QTest::newRow("report through a link to its template")
        << TemplateCase::ReportLinksToTemplate << "itself" << 0;
    QTest::newRow("report over a hard link to its template")
        << TemplateCase::ReportHardLinkToTemplate << "itself" << 0;
    QTest::newRow("template missing") << TemplateCase::TemplateMissing << "template" << ENOENT;
    QTest::newRow("template a folder") << TemplateCase::TemplateFolder << "template" << EISDIR;
    QTest::newRow("template a named pipe") << TemplateCase::TemplatePipe << "template" << ENOTSUP;
    QTest::newRow("template above 16 MiB") << TemplateCase::TemplateTooLarge << "template" << 0;
    QTest::newRow("template the user may not read")
        << TemplateCase::TemplateUnreadable << "template" << EACCES;
    QTest::newRow("report a named pipe") << TemplateCase::ReportPipe << "report" << ENOTSUP;
    QTest::newRow("report a folder") << TemplateCase::ReportFolder << "report" << EISDIR;
    QTest::newRow("report in a missing folder")
        << TemplateCase::ReportInMissingFolder << "report" << ENOENT;
}

// A template or report path that cannot serve is refused at once and said so; the
// template and an old report stay whole.
void TestHostileFiles::templateReportRefusals()
{
    QFETCH(TemplateCase, kind);
    QFETCH(QString, message);
    QFETCH(int, error);
    const QString folder = newFolder();
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    QString templatePath = folder + QStringLiteral("/template.prt");
    QString reportPath = folder + QStringLiteral("/report.txt");
    QVERIFY(writeAll(templatePath, TemplateText));
    const QByteArray oldReport = "an old report\n";
    QVERIFY(writeAll(reportPath, oldReport));
    const QByteArray path = QFile::encodeName(reportPath);
    switch (kind) {
    case TemplateCase::ReportIsTemplate:
        reportPath = templatePath;
        break;
    case TemplateCase::ReportLinksToTemplate:
        QVERIFY(QFile::remove(reportPath) && QFile::link(templatePath, reportPath));
        break;
    case TemplateCase::ReportHardLinkToTemplate:
        QVERIFY(QFile::remove(reportPath) &&
                ::link(QFile::encodeName(templatePath).constData(), path.constData()) == 0);
        break;
    case TemplateCase::TemplateMissing:
        templatePath = folder + QStringLiteral("/none.prt");
        break;
    case TemplateCase::TemplateFolder:
        templatePath = newFolder();
        break;
    case TemplateCase::TemplatePipe:
        templatePath = folder + QStringLiteral("/pipe.prt");
        QVERIFY(::mkfifo(QFile::encodeName(templatePath).constData(), 0600) == 0);
        break;
    case TemplateCase::TemplateTooLarge: {
        templatePath = folder + QStringLiteral("/large.prt");
        QFile large(templatePath);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(16 * 1024 * 1024 + 1));
        break;
    }
    case TemplateCase::TemplateUnreadable:
        QVERIFY(::chmod(QFile::encodeName(templatePath).constData(), 0200) == 0);
        QVERIFY(geteuid() != 0 ||
                ::chown(path.constData(), NobodyId, NobodyId) == 0);
        break;
    case TemplateCase::ReportPipe:
        QVERIFY(QFile::remove(reportPath) && ::mkfifo(path.constData(), 0600) == 0);
        break;
    case TemplateCase::ReportFolder:
        QVERIFY(QFile::remove(reportPath) && QDir().mkpath(reportPath));
        break;
    case TemplateCase::ReportInMissingFolder:
        reportPath = folder + QStringLiteral("/missing/report.txt");
        break;
    }
    // A named pipe is never opened here: that would wait for a writer.
    auto contentOf = [](const QString &file) {
        return QFileInfo(file).isFile() ? readAll(file) : QByteArray();
    };
    const QByteArray reportBefore = contentOf(reportPath);

    const QString expected = expectedTemplateStatus(message, templatePath, reportPath, error);
    auto road = [&] { return templateRoadShows(templatePath, reportPath, expected); };
    // Root reads whatever the modes say; the unreadable template needs a user they bind.
    QVERIFY(kind == TemplateCase::TemplateUnreadable ? asUnprivilegedUser(road) : road());

    if (kind != TemplateCase::TemplateTooLarge && kind != TemplateCase::TemplatePipe &&
        kind != TemplateCase::TemplateFolder && kind != TemplateCase::TemplateMissing)
        QCOMPARE(readAll(folder + QStringLiteral("/template.prt")), TemplateText);
    if (message != QLatin1String("itself"))
        QCOMPARE(contentOf(reportPath), reportBefore);
    // Nothing the save made is left beside the report.
    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                    QDir::NoDotAndDotDot);
    for (const QString &name : left)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

// The template's folder mounted a second time elsewhere: the report's path differs from
// the template's, but the file is the same, and it stays whole.
void TestHostileFiles::templateReachedThroughBindMount()
{
    const QString folder = newFolder();
    const QString alias = newFolder();
    const QString templatePath = folder + QStringLiteral("/template.prt");
    QVERIFY(writeAll(templatePath, TemplateText));
    const QString reportPath = alias + QStringLiteral("/template.prt");
    const QString expected = expectedTemplateStatus(QStringLiteral("itself"), templatePath,
                                                    reportPath);
    const ChildOutcome outcome = withBindMount(folder, alias, [&] {
        return readAll(reportPath) == TemplateText &&
               templateRoadShows(templatePath, reportPath, expected);
    });
    if (outcome == ChildOutcome::NotAllowed)
        QSKIP("no private mount namespace can be made here (it needs root)");
    QCOMPARE(outcome, ChildOutcome::Held);
    QCOMPARE(readAll(templatePath), TemplateText);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("template.prt")});
}

void TestHostileFiles::reportHeaderNotRegular_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to an endless device") << "zero";
}

// "hreport.txt" that is no regular file gives the empty header at once, on the report
// road too: the report of a device that does not answer is written without one.
void TestHostileFiles::reportHeaderNotRegular()
{
    QFETCH(QString, kind);
    const QString appDir = newFolder();
    const QString header = appDir + QStringLiteral("/hreport.txt");
    if (kind == QLatin1String("pipe"))
        QVERIFY(::mkfifo(QFile::encodeName(header).constData(), 0600) == 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(header));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), header));
    QCOMPARE(readReportHeader(appDir), QString());

    MainWindow window;
    window.appDir = appDir;
    Vorna3Device *device = deviceOf(window);
    device->CntPrimCh = 1;
    device->typeConnection = 1;
    device->ipAddr = QStringLiteral("127.0.9.254"); // nothing listens there
    device->timeout = 300;
    device->repeat = 1;
    const QDateTime start(QDate(2020, 3, 1), QTime(0, 0));
    const QString base = appDir + QStringLiteral("/r_HC");
    window.makeReport(0, 0, 1, start, start.addDays(1), base, QStringLiteral("txt"), false);
    const QString report = QString::fromUtf8(readAll(base + QStringLiteral("1.txt")));
    QVERIFY(report.contains(QStringLiteral("Report")));
    QVERIFY(!report.contains(QChar(0)));
}

// A header file beyond its bound is taken up to the bound.
void TestHostileFiles::reportHeaderCutAtItsBound()
{
    const QString appDir = newFolder();
    QVERIFY(writeAll(appDir + QStringLiteral("/hreport.txt"), QByteArray(2 << 20, 'h')));
    QCOMPARE(readReportHeader(appDir), QString(int(MaxReportHeaderBytes), QLatin1Char('h')));
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
