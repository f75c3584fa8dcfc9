#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "support/configbuilder.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/limitedshare.h"
#include "support/modalanswer.h"
#include "support/smalldisk.h"
#include "support/writewatch.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Every file the program writes whole, saved over an old file of known content: on a
// small disk with no room at all, with a few KiB too little, with enough, and into a
// folder the user cannot write. A save either replaces the file whole or keeps it byte
// for byte, leaves nothing behind, and says so on its own road. It keeps what the user
// set on the file: a read-only mark, a private mode, the owner and group, a link; and it
// follows the system's own rules: links planted in shared folders, the mode of a new
// file, file systems and namespaces that cannot give an owner or a mode.

namespace
{

enum class Writer {
    Configuration,
    Description,
    LastConnection,
    TextReport,
    HtmlReport,
    PdfReport,
    MessagesText,
    MessagesHtml,
    TemplateReport
};
enum class Room { None, Short, ShortByHiddenName, Enough, ReadOnlyFolder };
enum class Mark {
    ReadOnlyFile,
    PrivateFile,
    OwnerAndGroup,
    GroupOfAMember,
    DanglingLink,
    LongName,
    NewFileUnderUmask,
    PlantedDanglingLink,
    PlantedLinkToFile,
    OwnFileOnLimitedShare,
    NewFileOnLimitedShare,
    UnmappedGroup,
    GroupNotKept,
    DefaultAccessList
};

const QString OldTitle = QStringLiteral("VornaService - before.vn3");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.flush();
}

// Every writer with the name its rows go by.
QVector<QPair<Writer, const char *>> writerNames()
{
    return {{Writer::Configuration, "configuration"},
            {Writer::Description, "text description"},
            {Writer::LastConnection, "lastconn.ini"},
            {Writer::TextReport, "text report"},
            {Writer::HtmlReport, "HTML report"},
            {Writer::PdfReport, "PDF report"},
            {Writer::MessagesText, "diagnostic messages as text"},
            {Writer::MessagesHtml, "diagnostic messages as HTML"},
            {Writer::TemplateReport, "template report"}};
}

QString fileNameOf(Writer writer)
{
    switch (writer) {
    case Writer::Configuration:
        return QStringLiteral("saved.vn3");
    case Writer::Description:
        return QStringLiteral("saved.txt");
    case Writer::LastConnection:
        return QStringLiteral("lastconn.ini");
    case Writer::TextReport:
        return QStringLiteral("rep_HC1.txt");
    case Writer::HtmlReport:
        return QStringLiteral("rep_HC1.html");
    case Writer::PdfReport:
        return QStringLiteral("rep_HC1.pdf");
    case Writer::MessagesText:
        return QStringLiteral("messages.txt");
    case Writer::MessagesHtml:
        return QStringLiteral("messages.html");
    case Writer::TemplateReport:
        return QStringLiteral("report.txt");
    }
    return QString();
}

// A configuration as an engineer builds one: a few pipelines and a heat site.
void typicalConfiguration(Vorna3Device &dev)
{
    ConfigBuilder::steamPipe(dev);
    ConfigBuilder::naturalGasPipe(dev);
    ConfigBuilder::heatSite(dev);
}

Vorna3Device *deviceOf(MainWindow &window)
{
    return window.findChild<Vorna3Device *>(QStringLiteral("wgtVorna3Device"));
}

void trigger(MainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
}

// A PDF whose writer finished it: its header and its end-of-file mark.
bool isWholePdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// The diagnostic messages name their period, which ends at the minute they were read.
QByteArray withoutPeriod(const QByteArray &bytes)
{
    static const QRegularExpression period(QStringLiteral("During the period: at [^\n<]*"));
    return QString::fromUtf8(bytes).remove(period).toUtf8();
}

// The file holds what the road saves; a PDF carries the time it was made.
bool holdsSave(Writer writer, const QByteArray &now, const QByteArray &saved)
{
    return writer == Writer::PdfReport ? isWholePdf(now)
                                       : withoutPeriod(now) == withoutPeriod(saved);
}

// A group the unprivileged user is made a member of, besides its own.
constexpr int SharedGroupId = 4242;

// `name` behind Cyrillic letters, to the 255 bytes a file name may have.
QString longName(const QString &name)
{
    const int room = 255 - name.toUtf8().size();
    return QString(room / 2, QChar(0x0416)) + QString(room % 2, QLatin1Char('x')) + name;
}

struct stat statOf(const QString &path, bool followLink = true)
{
    struct stat info = {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        info = {};
    return info;
}

QStringList entriesOf(const QString &folder)
{
    // Links that name nothing are entries too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Gives `folder` a default access list that lets one more user read and write what is
// made in it: user::rw- user:4545:rw- group::r-- mask::rw- other::r--, in the layout the
// system keeps such lists in. False where the file system takes none.
bool giveDefaultAccessList(const QString &folder)
{
    enum : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20 };
    const quint32 noId = 0xFFFFFFFF;
    const struct {
        quint16 tag, rights;
        quint32 id;
    } entries[] = {{UserObj, 6, noId}, {User, 6, 4545}, {GroupObj, 4, noId}, {Mask, 6, noId},
                   {Other, 4, noId}};
    QByteArray list;
    const auto put = [&list](quint64 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            list += char(value >> (8 * i) & 0xFF);
    };
    put(2, 4); // the layout's version
    for (const auto &entry : entries) {
        put(entry.tag, 2);
        put(entry.rights, 2);
        put(entry.id, 4);
    }
    return ::setxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default",
                      list.constData(), size_t(list.size()), 0) == 0;
}

// A group the test's user belongs to besides its own, or -1.
int secondGroupOfUser()
{
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            return int(groups[i]);
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Room)
Q_DECLARE_METATYPE(Mark)

class TestFileSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saves_data();
    void saves();
    void keepsWhatTheUserSet_data();
    void keepsWhatTheUserSet();

private:
    // What went wrong on the road that writes `writer`'s file at `path`; empty when it
    // did what it must: on a failure show its text and keep the window's state, on a
    // success show none and take the new name.
    QString roadProblem(Writer writer, const QString &path, bool mustFail);
    // What the road writes where nothing stops it, over the old file or as a new one.
    QByteArray referenceSave(Writer writer, bool overOld);
    QString configurationRoad(Writer writer, const QString &path, bool mustFail);
    QString lastConnectionRoad(const QString &folder, bool mustFail);
    QString reportRoad(Writer writer, const QString &path, bool mustFail);
    QString messagesRoad(const QString &path, bool mustFail);
    QString templateRoad(const QString &path, bool mustFail);
    QByteArray oldContent(Writer writer) const;

    QTemporaryDir scratch;
    // Every temporary folder the program makes goes here, so the unprivileged user may
    // make them too.
    QTemporaryDir privateTemp;
    QString templatePath;
    std::unique_ptr<DeviceRig> rig;
};

void TestFileSaves::initTestCase()
{
    QVERIFY(scratch.isValid());
    QVERIFY(privateTemp.isValid());
    QVERIFY(::chmod(QFile::encodeName(scratch.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(privateTemp.path()).constData(), 01777) == 0);
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));

    // Plain lines: the template report copies them as they are.
    templatePath = scratch.filePath(QStringLiteral("plain.prt"));
    QByteArray lines;
    for (int i = 0; i < 300; ++i)
        lines += "Line " + QByteArray::number(i) + " of the boiler house report\n";
    QVERIFY(writeAll(templatePath, lines));
    QVERIFY(::chmod(QFile::encodeName(templatePath).constData(), 0644) == 0);

    // The device whose active errors the diagnostic messages save.
    rig = std::make_unique<DeviceRig>(3);
    QVERIFY2(rig->start(), qPrintable(rig->errorString()));
    QJsonArray errors;
    for (int i = 0; i < 40; ++i)
        errors.append(QJsonArray{double(5u << 18 | 1u << 4 | quint32(i % 8) << 8 | 1u),
                                 double(1583488800 + i * 60)});
    QVERIFY(rig->simulator()
                .command({{QStringLiteral("cmd"), QStringLiteral("active_errors")},
                          {QStringLiteral("errors"), errors}})
                .value(QStringLiteral("ok"))
                .toBool());
}

QByteArray TestFileSaves::oldContent(Writer writer) const
{
    switch (writer) {
    case Writer::Configuration: {
        // A configuration saved before, which the new one is merged into.
        QTemporaryDir dir;
        Vorna3Device old;
        old.CntPrimCh = 1;
        old.primCh[0].name = QStringLiteral("old");
        const QString path = dir.filePath(QStringLiteral("old.vn3"));
        return old.saveConfigIni(path) ? readAll(path) : QByteArray();
    }
    case Writer::LastConnection:
        return "[General]\nTypeConnect=1\nTimeout=700\n";
    default:
        return "The old file, which a failed save must leave as it is.\n";
    }
}

QString TestFileSaves::roadProblem(Writer writer, const QString &path, bool mustFail)
{
    switch (writer) {
    case Writer::Configuration:
    case Writer::Description:
        return configurationRoad(writer, path, mustFail);
    case Writer::LastConnection:
        return lastConnectionRoad(QFileInfo(path).path(), mustFail);
    case Writer::TextReport:
    case Writer::HtmlReport:
    case Writer::PdfReport:
        return reportRoad(writer, path, mustFail);
    case Writer::MessagesText:
    case Writer::MessagesHtml:
        return messagesRoad(path, mustFail);
    case Writer::TemplateReport:
        return templateRoad(path, mustFail);
    }
    return QStringLiteral("no road");
}

namespace
{

QString shownProblem(const QString &shown, const QString &failure, bool mustFail)
{
    if (mustFail && shown != failure)
        return QStringLiteral("shown \"%1\" instead of \"%2\"").arg(shown, failure);
    if (!mustFail && shown == failure)
        return QStringLiteral("a save that had room showed its failure");
    return QString();
}

} // namespace

QString TestFileSaves::configurationRoad(Writer writer, const QString &path, bool mustFail)
{
    MainWindow window;
    Vorna3Device *dev = deviceOf(window);
    typicalConfiguration(*dev);
    dev->modified = 1;
    window.setWindowTitle(OldTitle);
    FileAnswer answer(path);
    window.askSaveFileName = answer.question();
    trigger(window, "actionTbtSaveFile");

    const QString problem = shownProblem(window.statusBar()->currentMessage(),
                                         QStringLiteral("Failed to save the configuration file"),
                                         mustFail);
    if (!problem.isEmpty())
        return problem;
    if (mustFail && (window.windowTitle() != OldTitle || dev->modified != 1))
        return QStringLiteral("a failed save changed the title or the unsaved mark");
    // Only a configuration file keeps the work; a description leaves the mark.
    const bool saved = writer == Writer::Configuration;
    if (!mustFail && (window.windowTitle() != QLatin1String("VornaService - ") +
                                                  QFileInfo(path).fileName() ||
                      (dev->modified == 0) != saved))
        return QStringLiteral("a save took neither the new name nor the mark it should");
    return QString();
}

QString TestFileSaves::lastConnectionRoad(const QString &folder, bool mustFail)
{
    MainWindow window;
    window.appDir = folder;
    ModalAnswer answer([](QWidget *modal) {
        if (auto *buttons = modal->findChild<QDialogButtonBox *>())
            buttons->button(QDialogButtonBox::Ok)->click();
    });
    trigger(window, "actionTbtConnectSetting");
    if (answer.answered() != 1)
        return QStringLiteral("the connection settings dialog was not answered");
    return shownProblem(window.statusBar()->currentMessage(),
                        QStringLiteral("The connection settings could not be saved in %1")
                            .arg(folder + QStringLiteral("/lastconn.ini")),
                        mustFail);
}

QString TestFileSaves::reportRoad(Writer writer, const QString &path, bool mustFail)
{
    MainWindow window;
    Vorna3Device *dev = deviceOf(window);
    typicalConfiguration(*dev);
    QVector<ChannelArchiveRecord> records(48);
    const quint32 first = 1583020800; // 1 March 2020, 00:00 UTC
    for (int i = 0; i < records.size(); ++i) {
        records[i].time = first + quint32(i) * 3600;
        for (int v = 0; v < 4; ++v)
            records[i].value[v] = 10.5f * float(i + v);
    }
    const QDateTime start = QDateTime::fromSecsSinceEpoch(first);
    const QDateTime stop = start.addDays(2);
    const QString base = path.left(path.lastIndexOf(QLatin1Char('.')));
    const QString header = QStringLiteral("Boiler house 3");
    if (writer == Writer::TextReport)
        window.writeTxtReport(0, base, header, records.data(), nullptr, records.size(), start,
                              stop, false);
    else if (writer == Writer::HtmlReport)
        window.writeHtmlReport(0, base, header, records.data(), nullptr, records.size(), start,
                               stop, false);
    else
        window.writePdfReport(0, base, header, records.data(), nullptr, records.size(), start,
                              stop, false);
    return shownProblem(window.statusBar()->currentMessage(),
                        QStringLiteral("The report %1 could not be written").arg(path), mustFail);
}

QString TestFileSaves::messagesRoad(const QString &path, bool mustFail)
{
    Vorna3Device device;
    rig->attach(device);
    device.timeout = 300;
    device.repeat = 1;
    dlgArhivError dialog(&device);
    FileAnswer answer(path);
    dialog.askSaveFileName = answer.question();
    dialog.findChild<QPushButton *>(QStringLiteral("pbRead"))->click();
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("pbSaveAs"));
    if (save->isHidden())
        return QStringLiteral("the read found no messages to save");
    MessageBoxAnswers boxes;
    save->click();
    const QString failure = QStringLiteral("The report %1 could not be written").arg(path);
    if (mustFail && boxes.seen.size() != 1)
        return QStringLiteral("%1 boxes shown instead of one").arg(boxes.seen.size());
    return shownProblem(boxes.seen.isEmpty() ? QString() : boxes.seen.first().text, failure,
                        mustFail);
}

QString TestFileSaves::templateRoad(const QString &path, bool mustFail)
{
    MainWindow window;
    const QDateTime start(QDate(2020, 3, 1), QTime(0, 0));
    window.printByTemplate(0, start, start.addDays(1), templatePath, path, false);
    return shownProblem(window.statusBar()->currentMessage(),
                        QStringLiteral("The report %1 could not be written").arg(path), mustFail);
}

QByteArray TestFileSaves::referenceSave(Writer writer, bool overOld)
{
    QTemporaryDir reference;
    const QString path = reference.filePath(fileNameOf(writer));
    if (overOld && !writeAll(path, oldContent(writer)))
        return QByteArray();
    const QString problem = roadProblem(writer, path, false);
    if (!problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
        return QByteArray();
    }
    return readAll(path);
}

void TestFileSaves::saves_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Room>("room");
    const QVector<QPair<Room, const char *>> rooms{{Room::None, "no room"},
                                                  {Room::Short, "a few KiB short"},
                                                  {Room::ShortByHiddenName,
                                                   "a few KiB short, on a share without nameless files"},
                                                  {Room::Enough, "enough room"},
                                                  {Room::ReadOnlyFolder, "read-only folder"}};
    for (const auto &writer : writerNames())
        for (const auto &room : rooms)
            QTest::addRow("%s, %s", writer.second, room.second) << writer.first << room.first;
}

void TestFileSaves::saves()
{
    QFETCH(Writer, writer);
    QFETCH(Room, room);
    const QString name = fileNameOf(writer);
    const QByteArray old = oldContent(writer);
    QVERIFY(!old.isEmpty());

    const QByteArray saved = referenceSave(writer, true);
    QVERIFY(!saved.isEmpty() && saved != old);

    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + name;
    QString problem;
    QStringList expectedEntries{name};
    if (room == Room::ReadOnlyFolder) {
        QVERIFY(writeAll(path, old));
        // The file is the user's and writable; the folder is not.
        if (geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const bool behaved = asUnprivilegedUser([&] {
            const QString seen = roadProblem(writer, path, true);
            if (!seen.isEmpty())
                qWarning("%s", qPrintable(seen));
            return seen.isEmpty();
        });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(behaved);
        QCOMPARE(readAll(path), old);
    } else {
        SmallFilesystem disk(folder, 1024 * 1024);
        if (!disk.isMounted())
            QSKIP("no small filesystem can be mounted here (mounting needs root)");
        QVERIFY(writeAll(path, old));
        if (room == Room::None)
            disk.fill();
        else if (room != Room::Enough)
            QVERIFY(disk.leaveFree(saved.size() - 1)); // one page short, in whole pages
        if (room != Room::Enough)
            expectedEntries << QStringLiteral("filler");
        // There the new file has a hidden name while it is written.
        std::unique_ptr<LimitedShare> share;
        if (room == Room::ShortByHiddenName)
            share = std::make_unique<LimitedShare>();
        problem = roadProblem(writer, path, room != Room::Enough);
        share.reset();
        const QByteArray now = readAll(path);
        const QStringList left = entriesOf(folder);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (room != Room::Enough)
            QCOMPARE(now, old);
        else if (writer == Writer::PdfReport)
            QVERIFY(isWholePdf(now)); // it carries the time it was made
        else
            QCOMPARE(withoutPeriod(now), withoutPeriod(saved));
        expectedEntries.sort();
        QCOMPARE(left, expectedEntries);
        return;
    }
    QCOMPARE(entriesOf(folder), expectedEntries);
}

void TestFileSaves::keepsWhatTheUserSet_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Mark>("mark");
    const QVector<QPair<Mark, const char *>> marks{
        {Mark::ReadOnlyFile, "read-only file"},
        {Mark::PrivateFile, "private file"},
        {Mark::OwnerAndGroup, "another user's file saved by root"},
        {Mark::GroupOfAMember, "shared file saved by a member of its group"},
        {Mark::DanglingLink, "link to a file not there yet"},
        {Mark::LongName, "255-byte name"},
        {Mark::NewFileUnderUmask, "new file under umask 027"},
        {Mark::PlantedDanglingLink, "link planted in a shared folder, to a file not there"},
        {Mark::PlantedLinkToFile, "link planted in a shared folder, to a file"},
        {Mark::OwnFileOnLimitedShare, "own file on a share without owners or modes"},
        {Mark::NewFileOnLimitedShare, "new file on a share without owners or modes"},
        {Mark::UnmappedGroup, "file of a group the user namespace does not map"},
        {Mark::GroupNotKept, "set-gid file of a group the saver is not in"},
        {Mark::DefaultAccessList, "new file in a folder with a default access list"}};
    for (const auto &writer : writerNames())
        for (const auto &mark : marks)
            // "lastconn.ini" has its one name.
            if (writer.first != Writer::LastConnection || mark.first != Mark::LongName)
                QTest::addRow("%s, %s", writer.second, mark.second) << writer.first << mark.first;
}

void TestFileSaves::keepsWhatTheUserSet()
{
    QFETCH(Writer, writer);
    QFETCH(Mark, mark);
    const bool root = geteuid() == 0;
    if ((mark == Mark::OwnerAndGroup || mark == Mark::GroupOfAMember ||
         mark == Mark::GroupNotKept || mark == Mark::PlantedDanglingLink ||
         mark == Mark::PlantedLinkToFile) &&
        !root)
        QSKIP("giving a file to another user needs root");
    const QVector<Mark> newFiles{Mark::NewFileUnderUmask,   Mark::DanglingLink,
                                 Mark::PlantedDanglingLink, Mark::PlantedLinkToFile,
                                 Mark::NewFileOnLimitedShare, Mark::DefaultAccessList};
    const bool overOld = !newFiles.contains(mark);
    const QByteArray old = oldContent(writer);
    const QByteArray saved = referenceSave(writer, overOld);
    QVERIFY(!saved.isEmpty());

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString folder = scratch.filePath(tag);
    QVERIFY(QDir().mkpath(folder));
    const QByteArray folderName = QFile::encodeName(folder);
    const QString name = mark == Mark::LongName ? longName(fileNameOf(writer)) : fileNameOf(writer);
    const QString path = folder + QLatin1Char('/') + name;
    const QByteArray pathName = QFile::encodeName(path);
    if (overOld)
        QVERIFY(writeAll(path, old));
    // Where the bytes land: the file itself, or the one its link names.
    QString file = path;
    auto road = [&](bool mustFail) {
        const QString problem = roadProblem(writer, path, mustFail);
        if (!problem.isEmpty())
            qWarning("%s", qPrintable(problem));
        return problem.isEmpty();
    };

    switch (mark) {
    case Mark::ReadOnlyFile:
        // The folder lets the user replace the file; the file's own mode says no.
        QVERIFY(::chmod(pathName.constData(), 0444) == 0);
        QVERIFY(!root || ::chown(pathName.constData(), NobodyId, NobodyId) == 0);
        QVERIFY(::chmod(folderName.constData(), 0777) == 0);
        QVERIFY(asUnprivilegedUser([&] { return road(true); }));
        QCOMPARE(readAll(path), old);
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0444));
        QCOMPARE(entriesOf(folder), QStringList{name});
        return;
    case Mark::PrivateFile: {
        QVERIFY(::chmod(pathName.constData(), 0600) == 0);
        const WriteWatch watch(folder);
        QVERIFY(road(false));
        const QVector<WriteWatch::FirstWrite> seen = watch.seen();
        QVERIFY(!seen.isEmpty());
        for (const WriteWatch::FirstWrite &write : seen) {
            QVERIFY2((write.mode & 077) == 0,
                     qPrintable(QStringLiteral("%1 was written with mode %2")
                                    .arg(write.path)
                                    .arg(write.mode, 4, 8, QLatin1Char('0'))));
            // A file without a name leaves nothing behind when the save is cut short.
            QVERIFY2(write.path.endsWith(QLatin1String(" (deleted)")),
                     qPrintable(write.path + QStringLiteral(" had a name while it was written")));
        }
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0600));
        break;
    }
    case Mark::OwnerAndGroup:
        QVERIFY(::chown(pathName.constData(), NobodyId, NobodyId) == 0);
        QVERIFY(::chmod(pathName.constData(), 0664) == 0);
        QVERIFY(road(false));
        QCOMPARE(statOf(path).st_uid, uid_t(NobodyId));
        QCOMPARE(statOf(path).st_gid, gid_t(NobodyId));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0664));
        break;
    case Mark::GroupOfAMember:
        // A shared folder: root's file, which the group may write; the user is a member
        // of that group beside its own, and may give the new file the group but no owner,
        // so the set-uid bit, which would lend the new owner's rights, goes.
        QVERIFY(::chown(pathName.constData(), 0, SharedGroupId) == 0);
        QVERIFY(::chmod(pathName.constData(), 04664) == 0);
        QVERIFY(::chown(folderName.constData(), 0, SharedGroupId) == 0);
        QVERIFY(::chmod(folderName.constData(), 0775) == 0);
        QVERIFY(asUnprivilegedUser([&] { return road(false); }, SharedGroupId));
        QCOMPARE(statOf(path).st_uid, uid_t(NobodyId));
        QCOMPARE(statOf(path).st_gid, gid_t(SharedGroupId));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0664));
        break;
    case Mark::DanglingLink: {
        const QString targetFolder = folder + QStringLiteral(" target");
        QVERIFY(QDir().mkpath(targetFolder));
        const QByteArray named = "../" + QFile::encodeName(tag) + " target/" +
                                 QFile::encodeName(name);
        QVERIFY(::symlink(named.constData(), pathName.constData()) == 0);
        QVERIFY(road(false));
        QVERIFY(S_ISLNK(statOf(path, false).st_mode));
        QCOMPARE(QFile::symLinkTarget(path), targetFolder + QLatin1Char('/') + name);
        file = targetFolder + QLatin1Char('/') + name;
        QCOMPARE(entriesOf(targetFolder), QStringList{name});
        break;
    }
    case Mark::LongName:
        QCOMPARE(pathName.size() - folderName.size() - 1, 255);
        QVERIFY(road(false));
        break;
    case Mark::NewFileUnderUmask: {
        const mode_t previous = ::umask(027);
        const bool behaved = road(false);
        ::umask(previous);
        QVERIFY(behaved);
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0640));
        break;
    }
    case Mark::PlantedDanglingLink:
    case Mark::PlantedLinkToFile: {
        // Another user's link in a shared sticky folder, into a folder only root may
        // enter: root, saving there, would write where the planter cannot.
        const QString privateFolder = folder + QStringLiteral(" private");
        QVERIFY(QDir().mkpath(privateFolder));
        QVERIFY(::chmod(QFile::encodeName(privateFolder).constData(), 0700) == 0);
        const QString planted = privateFolder + QLatin1Char('/') + name;
        const bool toFile = mark == Mark::PlantedLinkToFile;
        if (toFile)
            QVERIFY(writeAll(planted, old));
        QVERIFY(::chmod(folderName.constData(), 01777) == 0);
        QVERIFY(::symlink(QFile::encodeName(planted).constData(), pathName.constData()) == 0);
        QVERIFY(::lchown(pathName.constData(), NobodyId, NobodyId) == 0);
        QVERIFY(road(true));
        QVERIFY(S_ISLNK(statOf(path, false).st_mode));
        QCOMPARE(entriesOf(privateFolder), toFile ? QStringList{name} : QStringList());
        if (toFile)
            QCOMPARE(readAll(planted), old);
        QCOMPARE(entriesOf(folder), QStringList{name});
        return;
    }
    case Mark::OwnFileOnLimitedShare: {
        QVERIFY(::chmod(pathName.constData(), 0644) == 0);
        const LimitedShare share;
        QVERIFY(road(false));
        // Owner and group are the saver's already; the share could give no others.
        QCOMPARE(share.ownerChanges(), 0);
        // The share takes no mode, so the copy stays as private as it was made.
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0600));
        break;
    }
    case Mark::NewFileOnLimitedShare: {
        const LimitedShare share;
        const mode_t previous = ::umask(027);
        const bool behaved = road(false);
        ::umask(previous);
        QVERIFY(behaved);
        QCOMPARE(share.ownerChanges(), 0);
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0640));
        break;
    }
    case Mark::UnmappedGroup: {
        // A group the saver belongs to outside, which the namespace cannot name: the
        // file keeps its owner, and the group's rights are narrowed to everyone's.
        const int group = root ? SharedGroupId : secondGroupOfUser();
        if (group < 0)
            QSKIP("the user belongs to no second group that a namespace could leave unmapped");
        const uid_t owner = root ? uid_t(SandboxUserId) : ::geteuid();
        const gid_t ownGroup = root ? gid_t(SandboxUserId) : ::getegid();
        QVERIFY(::chown(pathName.constData(), owner, gid_t(group)) == 0);
        QVERIFY(::chmod(pathName.constData(), 0664) == 0);
        QVERIFY(::chown(folderName.constData(), owner, ownGroup) == 0);
        const ChildOutcome outcome = inUserNamespace([&] { return road(false); }, group);
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no user namespace can be made here");
        QCOMPARE(outcome, ChildOutcome::Held);
        QCOMPARE(statOf(path).st_uid, owner);
        QCOMPARE(statOf(path).st_gid, ownGroup);
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0644));
        break;
    }
    case Mark::GroupNotKept:
        // The owner's own file of a group the owner is not in: the group's rights were
        // that group's, not those of the owner's group, and so is the set-gid bit.
        QVERIFY(::chown(pathName.constData(), NobodyId, SharedGroupId) == 0);
        QVERIFY(::chmod(pathName.constData(), 02640) == 0);
        QVERIFY(::chmod(folderName.constData(), 0777) == 0);
        QVERIFY(asUnprivilegedUser([&] { return road(false); }));
        QCOMPARE(statOf(path).st_uid, uid_t(NobodyId));
        QCOMPARE(statOf(path).st_gid, gid_t(NobodyId));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0600));
        break;
    case Mark::DefaultAccessList:
        if (!giveDefaultAccessList(folder))
            QSKIP("the file system here takes no access lists");
        QVERIFY(road(false));
        // The list, not the umask, gives the mode: the group bits show the list's mask.
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0664));
        break;
    }
    QVERIFY(holdsSave(writer, readAll(file), saved));
    QCOMPARE(entriesOf(folder), QStringList{name});
}

QTEST_MAIN(TestFileSaves)
#include "tst_filesaves.moc"
