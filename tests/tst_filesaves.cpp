#include "save/descriptor.h"
#include "save/filesave.h"
#include "save/newfileview.h"
#include "mainwindow/lastconnection.h"
#include "mainwindow/mainwindow.h"
#include "model/vorna3device.h"
#include "reports/dlgarhiverror.h"
#include "support/configbuilder.h"
#include "support/fuseshare.h"
#include "support/devicerig.h"
#include "support/fileanswer.h"
#include "support/leaseholder.h"
#include "support/limitedshare.h"
#include "support/modalanswer.h"
#include "support/paintcount.h"
#include "support/silentwrite.h"
#include "support/smalldisk.h"
#include "support/unlistedattributes.h"
#include "support/writefault.h"
#include "support/writewatch.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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
enum class Room {
    None,
    Short,
    ShortByHiddenName,
    Enough,
    NoneInPlace,
    BrokenDiskInPlace,
    NoneForNewFileOnShare
};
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
    DefaultAccessList,
    FolderNotWritable,
    OwnAccessList,
    GroupAccessListOfAMember,
    PlainFileUnderDefaultAccessList,
    UserAttribute,
    SecondName,
    StickyGroupFolder,
    PretendingShare,
    ShareIgnoringOwnersSavedByOwner,
    ShareIgnoringOwnersSavedByRoot,
    ShareRefusingOwners,
    PlantedFile,
    LinkPlantedInNamespace
};
// Where a save must judge by what the disk holds, not by what the file system shows.
enum class Disk {
    ShareShowingEveryoneMayRead,
    ShareShowingTheSaverAsOwner,
    ShareWithoutAttributes,
    SavedThroughBoundName,
    SavedThroughNameBoundElsewhere,
    FlaggedFileOnExt4,
    InPlaceWithoutRoomOnExt4,
    SmallerSaveOnFullExt4,
    SmallerSaveOnFullTmpfs,
    ReadLease,
    WriteLease,
    AppendOnlyFolder,
    ImmutableFolder,
    NewFileInAppendOnlyFolder,
    AppendOnlyFile,
    BoundInFolderNotEntered,
    BoundNameCovered,
    BoundFromRemovedName,
    IdmappedWithoutRoot,
    Idmapped,
    FileSystemOfAUserNamespace,
    AccessListNotRead,
    AttributesNotListed,
    AccessListReadOnce,
    AttributesListedOnce,
    NewFileOnShareRefusingRenames,
    NewFileOnShareRefusingRenamesAndRemovals
};

// Who saves a file of its own, or of another user's: root, the unprivileged user, a
// sandboxed user in a user namespace of its own without capabilities, or the root of
// such a namespace, as `unshare -r` makes it.
enum class Saver { Root, Owner, Sandboxed, NamespaceRoot };
// The road a save takes over a file, and whether it fails there.
enum class WriteRoad { Replaced, InPlace, FailedInPlace };
// The road a file under another program's lease is saved on, and why it is that one.
enum class LeasedRoad { Replaced, InPlaceForItsGroup, InPlaceForItsSecondName };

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

// The access list of `path` as getfacl shows it, ids as numbers; empty where it cannot
// be read.
QString accessListOf(const QString &path)
{
    QProcess getfacl;
    getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"),
                                              QStringLiteral("--numeric"),
                                              QStringLiteral("--absolute-names"), path});
    if (!getfacl.waitForFinished() || getfacl.exitCode() != 0)
        return QString();
    return QString::fromUtf8(getfacl.readAllStandardOutput());
}

// Adds `entries` (setfacl's notation) to the access list of `path`; false where the file
// system takes no access lists or the command is missing.
bool addToAccessList(const QString &path, const QString &entries)
{
    return QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), entries, path}) == 0;
}

QByteArray attributeOf(const QString &path, const char *name)
{
    char value[256];
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, int(size));
}

// Adds `flags` to those of the file or folder at `path`, as chattr does.
bool addFlags(const QString &path, int flags)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW));
    int now = 0;
    if (!file.isOpen() || ::ioctl(file.fd(), FS_IOC_GETFLAGS, &now) != 0)
        return false;
    now |= flags;
    return ::ioctl(file.fd(), FS_IOC_SETFLAGS, &now) == 0;
}

bool chownPath(const QString &path, int owner, int group)
{
    return ::chown(QFile::encodeName(path).constData(), uid_t(owner), gid_t(group)) == 0;
}

bool chmodPath(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Owner, group, mode and inode: what a file written in place keeps.
struct Identity {
    uid_t owner;
    gid_t group;
    mode_t mode;
    ino_t inode;
    bool operator==(const Identity &other) const
    {
        return owner == other.owner && group == other.group && mode == other.mode &&
               inode == other.inode;
    }
};

Identity identityOf(const QString &path)
{
    const struct stat info = statOf(path);
    return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_ino};
}

// The time the file's bytes were last changed, in nanoseconds.
qint64 modifiedAt(const QString &path)
{
    const struct stat info = statOf(path);
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The time the file was last read, in nanoseconds.
qint64 accessedAt(const QString &path)
{
    const struct stat info = statOf(path);
    return qint64(info.st_atim.tv_sec) * 1000000000 + info.st_atim.tv_nsec;
}

char *toString(const Identity &identity)
{
    return qstrdup(QStringLiteral("%1:%2 %3 inode %4")
                       .arg(identity.owner)
                       .arg(identity.group)
                       .arg(identity.mode, 4, 8, QLatin1Char('0'))
                       .arg(identity.inode)
                       .toUtf8()
                       .constData());
}

// What the system's attribute call shows of the file at `path`, as a line to compare:
// its flags, project id and extent size hints. Left out are the flags the system alone
// sets: that the file has extended attributes, and that it was given room ahead, as a
// save in place gives it its room first.
QString diskAttributesOf(const QString &path)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY));
    struct fsxattr raw = {};
    if (!file.isOpen() || ::ioctl(file.fd(), FS_IOC_FSGETXATTR, &raw) != 0)
        return QStringLiteral("unreadable");
    return QStringLiteral("flags %1, project %2, extent size %3, copy extent size %4")
        .arg(raw.fsx_xflags & ~quint32(FS_XFLAG_HASATTR | FS_XFLAG_PREALLOC), 0, 16)
        .arg(raw.fsx_projid)
        .arg(raw.fsx_extsize)
        .arg(raw.fsx_cowextsize);
}

// Gives the empty file at `path` what a project's file has on a disk of `kind`: its
// project id, and on xfs the hints and flags of a file kept in large pieces (an extent
// size and a copy extent size, no defragmenting, a stream of its own, no dump).
bool giveProjectAttributes(const QString &path, SmallFilesystem::Kind kind)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY));
    struct fsxattr raw = {};
    if (!file.isOpen() || ::ioctl(file.fd(), FS_IOC_FSGETXATTR, &raw) != 0)
        return false;
    raw.fsx_projid = 42;
    if (kind == SmallFilesystem::XfsDisk) {
        raw.fsx_xflags |= FS_XFLAG_EXTSIZE | FS_XFLAG_COWEXTSIZE | FS_XFLAG_NODEFRAG |
                          FS_XFLAG_FILESTREAM | FS_XFLAG_NODUMP;
        raw.fsx_extsize = 1024 * 1024;
        raw.fsx_cowextsize = 2 * 1024 * 1024;
    }
    return ::ioctl(file.fd(), FS_IOC_FSSETXATTR, &raw) == 0;
}

const char CapabilityAttribute[] = "security.capability";

// Lets the program at `path` open raw sockets, as `setcap cap_net_raw+ep` does.
bool giveCapability(const QString &path)
{
    struct vfs_cap_data capability = {};
    capability.magic_etc = qToLittleEndian(quint32(VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE));
    capability.data[0].permitted = qToLittleEndian(quint32(1u << CAP_NET_RAW));
    return ::setxattr(QFile::encodeName(path).constData(), CapabilityAttribute, &capability,
                      XATTR_CAPS_SZ_2, 0) == 0;
}

bool hasCapability(const QString &path)
{
    return ::getxattr(QFile::encodeName(path).constData(), CapabilityAttribute, nullptr, 0) >= 0 ||
           errno != ENODATA;
}

// Runs `save` as `saver`: root here, anyone else in a child process.
ChildOutcome savedBy(Saver saver, const std::function<bool()> &save)
{
    switch (saver) {
    case Saver::Root:
        return save() ? ChildOutcome::Held : ChildOutcome::Failed;
    case Saver::Owner:
        return asUnprivilegedUser(save) ? ChildOutcome::Held : ChildOutcome::Failed;
    case Saver::Sandboxed:
        return inUserNamespace(save);
    case Saver::NamespaceRoot:
        return asUserNamespaceRoot(save);
    }
    return ChildOutcome::Failed;
}

} // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Room)
Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(Disk)
Q_DECLARE_METATYPE(Saver)
Q_DECLARE_METATYPE(WriteRoad)
Q_DECLARE_METATYPE(LeasedRoad)
Q_DECLARE_METATYPE(LeaseHolder::Lease)
Q_DECLARE_METATYPE(LeaseHolder::Holding)

class TestFileSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saves_data();
    void saves();
    void keepsWhatTheUserSet_data();
    void keepsWhatTheUserSet();
    void believesTheDisk_data();
    void believesTheDisk();
    void newFileShowsAsMade_data();
    void newFileShowsAsMade();
    void carriesDiskAttributes_data();
    void carriesDiskAttributes();
    void takesWhatAWriteTakes_data();
    void takesWhatAWriteTakes();
    void waitsForALeaseHolder_data();
    void waitsForALeaseHolder();
    void keepsAFileHeldForAsLongAsTheHolderLikes();
    void tellsItWaitsOnTheStatusLine();
    void tellsNoStaleReasonForAWorkingCopy_data();
    void tellsNoStaleReasonForAWorkingCopy();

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

// `failure` holds "(%R)" where the text gives the system's reason, which differs from one
// failure to the next.
QString shownProblem(const QString &shown, const QString &failure, bool mustFail)
{
    QStringList parts = failure.split(QStringLiteral("(%R)"));
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    const QRegularExpression text(
        QRegularExpression::anchoredPattern(parts.join(QStringLiteral("\\([^()]+\\)"))));
    const bool matches = text.match(shown).hasMatch();
    if (mustFail && !matches)
        return QStringLiteral("shown \"%1\" instead of \"%2\"").arg(shown, failure);
    if (!mustFail && matches)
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

    const QString problem =
        shownProblem(window.statusBar()->currentMessage(),
                     QStringLiteral("Failed to save the configuration file (%R)"), mustFail);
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
                        QStringLiteral("The connection settings could not be saved (%R): %1")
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
                        QStringLiteral("The report could not be written (%R): %1").arg(path),
                        mustFail);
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
    const QString failure = QStringLiteral("The report could not be written (%R): %1").arg(path);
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
                        QStringLiteral("The report could not be written (%R): %1").arg(path),
                        mustFail);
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
                                                  {Room::NoneInPlace, "no room, written in place"},
                                                  {Room::BrokenDiskInPlace,
                                                   "a disk that fails half-way, written in place"},
                                                  {Room::NoneForNewFileOnShare,
                                                   "no room, a new file on a share"}};
    for (const auto &writer : writerNames())
        for (const auto &room : rooms)
            QTest::addRow("%s, %s", writer.second, room.second) << writer.first << room.first;
}

void TestFileSaves::saves()
{
    QFETCH(Writer, writer);
    QFETCH(Room, room);
    const QString name = fileNameOf(writer);
    // A share can make no file without a name: a new file is made at its own name, as a
    // plain write makes it, and a failed save must not leave it there.
    const bool newFile = room == Room::NoneForNewFileOnShare;
    const QByteArray old = newFile ? QByteArray() : oldContent(writer);
    QVERIFY(newFile || !old.isEmpty());

    const QByteArray saved = referenceSave(writer, !newFile);
    QVERIFY(!saved.isEmpty() && saved != old);

    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    // The disk the file lands on, behind the share where there is one.
    const QString diskFolder = newFile ? folder + QStringLiteral(" disk") : folder;
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(diskFolder));
    const QString path = folder + QLatin1Char('/') + name;
    QStringList expectedEntries;
    SmallFilesystem disk(diskFolder, 1024 * 1024);
    if (!disk.isMounted())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    if (!newFile) {
        QVERIFY(writeAll(path, old));
        expectedEntries << name;
    }
    // A second name keeps the file from being replaced: it is written in place.
    const bool inPlace = room == Room::NoneInPlace || room == Room::BrokenDiskInPlace;
    const QString secondName = folder + QStringLiteral("/second name");
    if (inPlace) {
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(secondName).constData()) == 0);
        expectedEntries << QStringLiteral("second name");
    }
    // A save that finds no room for a whole new file writes the old one in place, which
    // needs room only for what the file grows by: the disk is that much short, in whole
    // pages, or has no room at all.
    const int page = 4096;
    const qint64 growth = (saved.size() + page - 1) / page - (old.size() + page - 1) / page;
    if (room == Room::None || room == Room::NoneInPlace || newFile)
        disk.fill();
    else if (room == Room::Short || room == Room::ShortByHiddenName)
        QVERIFY(disk.leaveFree(growth * page - 1));
    if (QFileInfo::exists(diskFolder + QStringLiteral("/filler")))
        expectedEntries << QStringLiteral("filler");
    const bool mustFail =
        room == Room::BrokenDiskInPlace || (room != Room::Enough && growth > 0);
    const Identity identity = identityOf(path);
    const qint64 modified = modifiedAt(path);

    // There the new file has a hidden name while it is written.
    std::unique_ptr<LimitedShare> share;
    if (room == Room::ShortByHiddenName)
        share = std::make_unique<LimitedShare>();
    std::unique_ptr<FuseShare> fuse;
    if (newFile) {
        fuse = std::make_unique<FuseShare>(diskFolder, folder, QStringList());
        if (!fuse->isMounted())
            QSKIP("no FUSE share can be mounted here (it needs /dev/fuse and bindfs)");
    }
    std::unique_ptr<WriteFault> fault;
    if (room == Room::BrokenDiskInPlace)
        fault = std::make_unique<WriteFault>(path);
    const QString problem = roadProblem(writer, path, mustFail);
    share.reset();
    fuse.reset();
    const bool struck = fault && fault->struck();
    fault.reset();
    const QByteArray now = readAll(diskFolder + QLatin1Char('/') + name);
    const QStringList left = entriesOf(diskFolder);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (room == Room::BrokenDiskInPlace)
        QVERIFY(struck);
    if (mustFail)
        QCOMPARE(now, old);
    else
        QVERIFY(holdsSave(writer, now, saved));
    // A failed save leaves the old file as it was, also where it was written in place.
    if (mustFail && !newFile) {
        QCOMPARE(identityOf(path), identity);
        QCOMPARE(modifiedAt(path), modified);
    }
    if (inPlace)
        QCOMPARE(readAll(secondName), now);
    expectedEntries.sort();
    QCOMPARE(left, expectedEntries);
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
        {Mark::DefaultAccessList, "new file in a folder with a default access list"},
        {Mark::FolderNotWritable, "writable file in a folder the saver may not write"},
        {Mark::OwnAccessList, "file with an access list of its own"},
        {Mark::GroupAccessListOfAMember, "file shared through its access list, saved by a member"},
        {Mark::PlainFileUnderDefaultAccessList, "file without an access list in a folder with a default one"},
        {Mark::UserAttribute, "file with an extended attribute"},
        {Mark::SecondName, "file with a second name"},
        {Mark::StickyGroupFolder, "another member's file in a sticky group folder"},
        {Mark::PretendingShare, "file on a share that pretends to change owners and modes"},
        {Mark::ShareIgnoringOwnersSavedByOwner, "FUSE share ignoring owners and modes, saved by the owner"},
        {Mark::ShareIgnoringOwnersSavedByRoot, "FUSE share ignoring owners and modes, set-uid file saved by root"},
        {Mark::ShareRefusingOwners, "FUSE share refusing owners and modes, team file saved by root"},
        {Mark::PlantedFile, "file planted in a shared folder by another user"},
        {Mark::LinkPlantedInNamespace, "link planted in a shared folder, seen from a user namespace"}};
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
    const QVector<Mark> needRoot{Mark::OwnerAndGroup,
                                 Mark::GroupOfAMember,
                                 Mark::GroupNotKept,
                                 Mark::PlantedDanglingLink,
                                 Mark::PlantedLinkToFile,
                                 Mark::GroupAccessListOfAMember,
                                 Mark::StickyGroupFolder,
                                 Mark::ShareIgnoringOwnersSavedByOwner,
                                 Mark::ShareIgnoringOwnersSavedByRoot,
                                 Mark::ShareRefusingOwners,
                                 Mark::PlantedFile,
                                 Mark::LinkPlantedInNamespace};
    if (needRoot.contains(mark) && !root)
        QSKIP("giving a file to another user needs root");
    const QVector<Mark> newFiles{Mark::NewFileUnderUmask,     Mark::DanglingLink,
                                 Mark::PlantedDanglingLink,   Mark::PlantedLinkToFile,
                                 Mark::NewFileOnLimitedShare, Mark::DefaultAccessList,
                                 Mark::LinkPlantedInNamespace};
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

    // A FUSE share shows a folder of its own at the test's folder.
    const QMap<Mark, QStringList> shareOptions{
        {Mark::ShareIgnoringOwnersSavedByOwner,
         {"--chown-ignore", "--chgrp-ignore", "--chmod-ignore"}},
        {Mark::ShareIgnoringOwnersSavedByRoot,
         {"--chown-ignore", "--chgrp-ignore", "--chmod-ignore"}},
        {Mark::ShareRefusingOwners, {"--chown-deny", "--chgrp-deny", "--chmod-deny"}}};
    std::unique_ptr<FuseShare> fuse;
    // Where the test sets owners and modes: through a share, the file behind it.
    QString underlying = path;
    if (shareOptions.contains(mark)) {
        const QString source = folder + QStringLiteral(" source");
        underlying = source + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(source));
        QVERIFY(chmodPath(source, 0777));
        fuse = std::make_unique<FuseShare>(source, folder, shareOptions.value(mark));
        if (!fuse->isMounted())
            QSKIP("no FUSE share can be mounted here (it needs root, /dev/fuse and bindfs)");
    }
    if (overOld)
        QVERIFY(writeAll(path, old));
    // Where the bytes land: the file itself, or the one its link names.
    QString file = path;
    QStringList entries{name};
    auto road = [&](bool mustFail) {
        const QString problem = roadProblem(writer, path, mustFail);
        if (!problem.isEmpty())
            qWarning("%s", qPrintable(problem));
        return problem.isEmpty();
    };
    // A file written in place keeps its owner, group, mode and inode; the saves below that
    // must go that road compare them with what stood before.
    auto writtenInPlace = [&](const std::function<bool()> &save, const Identity &expected) {
        const bool behaved = save();
        const Identity now = identityOf(path);
        if (!(now == expected))
            qWarning("the file is %s, not %s", toString(now), toString(expected));
        return behaved && now == expected;
    };

    switch (mark) {
    case Mark::ReadOnlyFile:
        // The folder lets the user replace the file; the file's own mode says no.
        QVERIFY(chmodPath(path, 0444));
        QVERIFY(!root || chownPath(path, NobodyId, NobodyId));
        QVERIFY(chmodPath(folder, 0777));
        QVERIFY(asUnprivilegedUser([&] { return road(true); }));
        QCOMPARE(readAll(path), old);
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0444));
        QCOMPARE(entriesOf(folder), QStringList{name});
        return;
    case Mark::PrivateFile: {
        QVERIFY(chmodPath(path, 0600));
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
        QVERIFY(chownPath(path, NobodyId, NobodyId));
        QVERIFY(chmodPath(path, 0664));
        QVERIFY(road(false));
        QCOMPARE(statOf(path).st_uid, uid_t(NobodyId));
        QCOMPARE(statOf(path).st_gid, gid_t(NobodyId));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0664));
        break;
    case Mark::GroupOfAMember:
        // A shared folder: root's file, which the group may write; the user is a member
        // of that group beside its own and may give a new file neither root's ownership
        // nor its set-uid bit, so the file is written in place. The system takes the
        // set-uid bit away from a file that a user without that right writes, as with any
        // plain write.
        QVERIFY(chownPath(path, 0, SharedGroupId));
        QVERIFY(chmodPath(path, 04664));
        QVERIFY(chownPath(folder, 0, SharedGroupId));
        QVERIFY(chmodPath(folder, 0775));
        QVERIFY(writtenInPlace(
            [&] { return asUnprivilegedUser([&] { return road(false); }, SharedGroupId); },
            {0, gid_t(SharedGroupId), 0664, statOf(path).st_ino}));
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
        QVERIFY(chmodPath(privateFolder, 0700));
        const QString planted = privateFolder + QLatin1Char('/') + name;
        const bool toFile = mark == Mark::PlantedLinkToFile;
        if (toFile)
            QVERIFY(writeAll(planted, old));
        QVERIFY(chmodPath(folder, 01777));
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
        // The share could give the new file no mode, so the old file is written in place.
        QVERIFY(chmodPath(path, 0644));
        const LimitedShare share;
        QVERIFY(writtenInPlace([&] { return road(false); }, identityOf(path)));
        // Owner and group are the saver's already; no change of them was asked for.
        QCOMPARE(share.ownerChanges(), 0);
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
        // A group the saver belongs to outside, which the namespace cannot name, nor give
        // to a new file: the file is written in place and keeps it.
        const int group = root ? SharedGroupId : secondGroupOfUser();
        if (group < 0)
            QSKIP("the user belongs to no second group that a namespace could leave unmapped");
        const uid_t owner = root ? uid_t(SandboxUserId) : ::geteuid();
        const gid_t ownGroup = root ? gid_t(SandboxUserId) : ::getegid();
        QVERIFY(chownPath(path, int(owner), group));
        QVERIFY(chmodPath(path, 0664));
        QVERIFY(chownPath(folder, int(owner), int(ownGroup)));
        ChildOutcome outcome = ChildOutcome::Failed;
        QVERIFY(writtenInPlace(
            [&] {
                outcome = inUserNamespace([&] { return road(false); }, group);
                return outcome != ChildOutcome::Failed;
            },
            identityOf(path)));
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no user namespace can be made here");
        break;
    }
    case Mark::GroupNotKept: {
        // The owner's own file of a group the owner is not in, which no new file of the
        // owner's could have. The system takes the set-gid bit away from a file that a
        // user outside its group writes, as with any plain write.
        QVERIFY(chownPath(path, NobodyId, SharedGroupId));
        QVERIFY(chmodPath(path, 02640));
        QVERIFY(chmodPath(folder, 0777));
        Identity expected = identityOf(path);
        expected.mode = 0640;
        QVERIFY(writtenInPlace([&] { return asUnprivilegedUser([&] { return road(false); }); },
                               expected));
        break;
    }
    case Mark::DefaultAccessList:
        if (!giveDefaultAccessList(folder))
            QSKIP("the file system here takes no access lists");
        QVERIFY(road(false));
        // The list, not the umask, gives the mode: the group bits show the list's mask.
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0664));
        break;
    case Mark::FolderNotWritable:
        // The file is the user's and writable; the folder, an administrator's, is not.
        QVERIFY(!root || chownPath(path, NobodyId, NobodyId));
        QVERIFY(chmodPath(folder, 0555));
        QVERIFY(writtenInPlace([&] { return asUnprivilegedUser([&] { return road(false); }); },
                               identityOf(path)));
        QVERIFY(chmodPath(folder, 0755));
        break;
    case Mark::OwnAccessList: {
        // One more user may write the file, and its group may not.
        QVERIFY(chmodPath(path, 0644));
        if (!addToAccessList(path, QStringLiteral("u:4545:rw-")))
            QSKIP("the file system here takes no access lists, or setfacl is missing");
        const QString list = accessListOf(path);
        QVERIFY(list.contains(QLatin1String("user:4545:rw-")));
        QVERIFY(road(false));
        QCOMPARE(accessListOf(path), list);
        break;
    }
    case Mark::GroupAccessListOfAMember: {
        // Root's private file, shared with one group through its access list, saved by a
        // member of that group: the owner keeps reading it, the group keeps writing it.
        QVERIFY(chmodPath(path, 0600));
        if (!addToAccessList(path, QStringLiteral("g:%1:rw-").arg(SharedGroupId)))
            QSKIP("the file system here takes no access lists, or setfacl is missing");
        const QString list = accessListOf(path);
        QVERIFY(writtenInPlace(
            [&] { return asUnprivilegedUser([&] { return road(false); }, SharedGroupId); },
            identityOf(path)));
        QCOMPARE(accessListOf(path), list);
        break;
    }
    case Mark::PlainFileUnderDefaultAccessList: {
        // The folder's list, given after the file was made, is not the file's.
        QVERIFY(chmodPath(path, 0640));
        if (!giveDefaultAccessList(folder))
            QSKIP("the file system here takes no access lists");
        const QString list = accessListOf(path);
        QVERIFY(!list.contains(QLatin1String("4545")));
        const ino_t before = statOf(path).st_ino;
        QVERIFY(road(false));
        QCOMPARE(accessListOf(path), list);
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0640));
        // Replaced whole: the new file showed the mode the folder's list leaves it.
        QVERIFY(statOf(path).st_ino != before);
        break;
    }
    case Mark::UserAttribute: {
        const char attribute[] = "user.vornaservice.note";
        if (::setxattr(pathName.constData(), attribute, "kept", 4, 0) != 0)
            QSKIP("the file system here takes no extended attributes");
        QVERIFY(road(false));
        QCOMPARE(attributeOf(path, attribute), QByteArray("kept"));
        break;
    }
    case Mark::SecondName: {
        const QString second = folder + QStringLiteral("/second name");
        QVERIFY(::link(pathName.constData(), QFile::encodeName(second).constData()) == 0);
        QVERIFY(writtenInPlace([&] { return road(false); }, identityOf(path)));
        QCOMPARE(readAll(second), readAll(path));
        entries << QStringLiteral("second name");
        break;
    }
    case Mark::StickyGroupFolder:
        // A team folder: every member may add files, and only their owners may remove or
        // replace them. Another member's file, open to the group, is written in place.
        QVERIFY(chownPath(folder, 0, SharedGroupId));
        QVERIFY(chmodPath(folder, 03775));
        QVERIFY(chownPath(path, 4545, SharedGroupId));
        QVERIFY(chmodPath(path, 0664));
        QVERIFY(writtenInPlace(
            [&] { return asUnprivilegedUser([&] { return road(false); }, SharedGroupId); },
            identityOf(path)));
        break;
    case Mark::PretendingShare: {
        // The share answers every change of owner and mode as done, and makes none.
        QVERIFY(!root || chownPath(path, SandboxUserId, SharedGroupId));
        QVERIFY(chmodPath(path, 0640));
        const LimitedShare share(LimitedShare::Pretends);
        QVERIFY(writtenInPlace([&] { return road(false); }, identityOf(path)));
        break;
    }
    case Mark::ShareIgnoringOwnersSavedByOwner:
        // A team's file on the share, saved by its owner: it keeps the team's group.
        QVERIFY(chownPath(underlying, NobodyId, SharedGroupId));
        QVERIFY(chmodPath(underlying, 0640));
        QVERIFY(writtenInPlace([&] { return asUnprivilegedUser([&] { return road(false); }); },
                               identityOf(path)));
        break;
    case Mark::ShareIgnoringOwnersSavedByRoot:
        // Root's save leaves a user's set-uid program the user's.
        QVERIFY(chownPath(underlying, NobodyId, NobodyId));
        QVERIFY(chmodPath(underlying, 04755));
        QVERIFY(writtenInPlace([&] { return road(false); }, identityOf(path)));
        break;
    case Mark::ShareRefusingOwners:
        // A technician's file, open to the team, saved by root: it stays both.
        QVERIFY(chownPath(underlying, NobodyId, SharedGroupId));
        QVERIFY(chmodPath(underlying, 0664));
        QVERIFY(writtenInPlace([&] { return road(false); }, identityOf(path)));
        break;
    case Mark::PlantedFile: {
        // Another user's file, open to everyone, in a shared sticky folder such as /tmp:
        // root's data would go to the planter.
        QVERIFY(chmodPath(folder, 01777));
        QVERIFY(chownPath(path, NobodyId, NobodyId));
        QVERIFY(chmodPath(path, 0666));
        const Identity planted = identityOf(path);
        QVERIFY(road(true));
        QCOMPARE(readAll(path), old);
        QCOMPARE(identityOf(path), planted);
        QCOMPARE(entriesOf(folder), QStringList{name});
        return;
    }
    case Mark::LinkPlantedInNamespace: {
        // Root's sticky folder and another user's link in it, to a file of the saver's:
        // seen from a user namespace, both owners show as the same unknown id.
        const QString ownFolder = folder + QStringLiteral(" own");
        QVERIFY(QDir().mkpath(ownFolder));
        QVERIFY(chownPath(ownFolder, SandboxUserId, SandboxUserId));
        const QString own = ownFolder + QLatin1Char('/') + name;
        QVERIFY(writeAll(own, old));
        QVERIFY(chownPath(own, SandboxUserId, SandboxUserId));
        QVERIFY(chmodPath(folder, 01777));
        QVERIFY(::symlink(QFile::encodeName(own).constData(), pathName.constData()) == 0);
        QVERIFY(::lchown(pathName.constData(), 4545, 4545) == 0);
        const ChildOutcome outcome = inUserNamespace([&] { return road(true); });
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no user namespace can be made here");
        QCOMPARE(outcome, ChildOutcome::Held);
        QCOMPARE(readAll(own), old);
        QCOMPARE(entriesOf(ownFolder), QStringList{name});
        return;
    }
    }
    QVERIFY(holdsSave(writer, readAll(file), saved));
    entries.sort();
    QCOMPARE(entriesOf(folder), entries);
}

void TestFileSaves::believesTheDisk_data()
{
    QTest::addColumn<Disk>("disk");
    QTest::newRow("share that shows every file readable") << Disk::ShareShowingEveryoneMayRead;
    QTest::newRow("share that shows the saver as every file's owner")
        << Disk::ShareShowingTheSaverAsOwner;
    QTest::newRow("share that shows no attributes") << Disk::ShareWithoutAttributes;
    QTest::newRow("file saved through the name it is bound over") << Disk::SavedThroughBoundName;
    QTest::newRow("file saved through its own name, bound over another")
        << Disk::SavedThroughNameBoundElsewhere;
    QTest::newRow("file with a flag on an ext4 disk") << Disk::FlaggedFileOnExt4;
    QTest::newRow("file written in place on an ext4 disk without room")
        << Disk::InPlaceWithoutRoomOnExt4;
    QTest::newRow("smaller save on a full ext4 disk") << Disk::SmallerSaveOnFullExt4;
    QTest::newRow("smaller save on a full tmpfs") << Disk::SmallerSaveOnFullTmpfs;
    QTest::newRow("file with a second name under another program's read lease")
        << Disk::ReadLease;
    QTest::newRow("file under another program's write lease") << Disk::WriteLease;
    QTest::newRow("file in an append-only folder on an ext4 disk") << Disk::AppendOnlyFolder;
    QTest::newRow("file in an immutable folder on an ext4 disk") << Disk::ImmutableFolder;
    QTest::newRow("new file in an append-only folder on an ext4 disk without nameless files")
        << Disk::NewFileInAppendOnlyFolder;
    QTest::newRow("append-only file on an ext4 disk without nameless files") << Disk::AppendOnlyFile;
    QTest::newRow("file bound at a name in a folder the saver may not enter")
        << Disk::BoundInFolderNotEntered;
    QTest::newRow("file bound at a name that another mount covers since")
        << Disk::BoundNameCovered;
    QTest::newRow("file bound from a name removed since at a name the saver cannot see")
        << Disk::BoundFromRemovedName;
    QTest::newRow("file on an idmapped mount without a place for root")
        << Disk::IdmappedWithoutRoot;
    QTest::newRow("file on an idmapped mount") << Disk::Idmapped;
    QTest::newRow("file on a container's own file system, saved by root from outside")
        << Disk::FileSystemOfAUserNamespace;
    QTest::newRow("file whose access list its file system cannot read")
        << Disk::AccessListNotRead;
    QTest::newRow("file whose attributes its file system cannot list")
        << Disk::AttributesNotListed;
    QTest::newRow("file whose access list its file system reads once only")
        << Disk::AccessListReadOnce;
    QTest::newRow("file whose attributes its file system lists once only")
        << Disk::AttributesListedOnce;
    QTest::newRow("new file on a share that refuses renames") << Disk::NewFileOnShareRefusingRenames;
    QTest::newRow("new file on a share that refuses renames and removals")
        << Disk::NewFileOnShareRefusingRenamesAndRemovals;
}

// Each save is judged as a plain write over the same file is: by what the disk behind a
// share holds, by both names of a bound file, by the blocks and free room of a real disk.
void TestFileSaves::believesTheDisk()
{
    QFETCH(Disk, disk);
    const bool root = geteuid() == 0;
    if (!root && disk != Disk::ReadLease && disk != Disk::WriteLease)
        QSKIP("shares, mounts and disks of its own need root");
    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/saved.vn3");
    QByteArray old = "[General]\nold=1\n";
    QByteArray bytes = "[General]\nnew=the bytes of the save, longer than the old ones\n";

    switch (disk) {
    case Disk::ShareShowingEveryoneMayRead:
    case Disk::ShareShowingTheSaverAsOwner:
    case Disk::ShareWithoutAttributes: {
        // Another user's private file with an access list and an attribute of its own.
        const QString source = folder + QStringLiteral(" source");
        const QString file = source + QStringLiteral("/saved.vn3");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(writeAll(file, old));
        QVERIFY(chownPath(file, NobodyId, NobodyId));
        QVERIFY(chmodPath(file, 0600));
        if (!addToAccessList(file, QStringLiteral("u:4545:rw-")))
            QSKIP("the file system here takes no access lists, or setfacl is missing");
        const char attribute[] = "user.vornaservice.note";
        QVERIFY(::setxattr(QFile::encodeName(file).constData(), attribute, "kept", 4, 0) == 0);
        const Identity identity = identityOf(file);
        const QString list = accessListOf(file);
        const QMap<Disk, QStringList> options{
            {Disk::ShareShowingEveryoneMayRead, {"--perms=a+r"}},
            {Disk::ShareShowingTheSaverAsOwner, {"--force-user=root", "--force-group=root"}},
            {Disk::ShareWithoutAttributes, {"--xattr-none"}}};
        const FuseShare share(source, folder, options.value(disk));
        if (!share.isMounted())
            QSKIP("no FUSE share can be mounted here (it needs /dev/fuse and bindfs)");
        QVERIFY(saveWholeFile(path, bytes));
        QCOMPARE(readAll(file), bytes);
        QCOMPARE(identityOf(file), identity);
        QCOMPARE(accessListOf(file), list);
        QCOMPARE(attributeOf(file, attribute), QByteArray("kept"));
        QCOMPARE(entriesOf(source), QStringList{"saved.vn3"});
        return;
    }
    case Disk::SavedThroughBoundName:
    case Disk::SavedThroughNameBoundElsewhere: {
        // One file at two names, as a container gets one settings file of its host's.
        const QString bound = folder + QStringLiteral("/bound.vn3");
        QVERIFY(writeAll(path, old));
        QVERIFY(writeAll(bound, QByteArray()));
        const QString through = disk == Disk::SavedThroughBoundName ? bound : path;
        const ChildOutcome outcome = withBindMount(path, bound, [&] {
            return saveWholeFile(through, bytes) && readAll(path) == bytes &&
                   readAll(bound) == bytes;
        });
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no mount namespace can be made here");
        QCOMPARE(outcome, ChildOutcome::Held);
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(entriesOf(folder), (QStringList{"bound.vn3", "saved.vn3"}));
        return;
    }
    case Disk::FlaggedFileOnExt4: {
        const SmallFilesystem ext4(folder, 8 * 1024 * 1024, SmallFilesystem::Ext4Disk);
        if (!ext4.isMounted())
            QSKIP("no ext4 disk can be mounted here (it needs mkfs.ext4 and a loop device)");
        QVERIFY(writeAll(path, old));
        // Left out of backups, as the user asked with chattr +d.
        const Descriptor marked(::open(QFile::encodeName(path).constData(), O_RDONLY));
        int flags = 0;
        QVERIFY(::ioctl(marked.fd(), FS_IOC_GETFLAGS, &flags) == 0);
        flags |= FS_NODUMP_FL;
        QVERIFY(::ioctl(marked.fd(), FS_IOC_SETFLAGS, &flags) == 0);
        QVERIFY(saveWholeFile(path, bytes));
        const Descriptor saved(::open(QFile::encodeName(path).constData(), O_RDONLY));
        int now = 0;
        QVERIFY(::ioctl(saved.fd(), FS_IOC_GETFLAGS, &now) == 0);
        QCOMPARE(now, flags);
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(entriesOf(folder), (QStringList{"lost+found", "saved.vn3"}));
        return;
    }
    case Disk::InPlaceWithoutRoomOnExt4: {
        const SmallFilesystem ext4(folder, 8 * 1024 * 1024, SmallFilesystem::Ext4Disk);
        if (!ext4.isMounted())
            QSKIP("no ext4 disk can be mounted here (it needs mkfs.ext4 and a loop device)");
        // A second name keeps the file from being replaced; the disk has 24 KiB, the save
        // needs 200.
        old = "old\n";
        bytes = QByteArray(200 * 1024, 'n');
        QVERIFY(writeAll(path, old));
        const QString second = folder + QStringLiteral("/second name");
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) ==
                0);
        QVERIFY(ext4.leaveFree(24 * 1024));
        ::sync();
        const blkcnt_t blocks = statOf(path).st_blocks;
        struct statvfs before;
        QVERIFY(::statvfs(QFile::encodeName(folder).constData(), &before) == 0);
        QVERIFY(before.f_bfree * before.f_frsize < quint64(bytes.size()));
        QVERIFY(!saveWholeFile(path, bytes));
        ::sync();
        struct statvfs after;
        QVERIFY(::statvfs(QFile::encodeName(folder).constData(), &after) == 0);
        QCOMPARE(readAll(path), old);
        QCOMPARE(statOf(path).st_blocks, blocks);
        QCOMPARE(after.f_bfree, before.f_bfree);
        QCOMPARE(entriesOf(folder), (QStringList{"filler", "lost+found", "saved.vn3", "second name"}));
        return;
    }
    case Disk::SmallerSaveOnFullExt4:
    case Disk::SmallerSaveOnFullTmpfs: {
        const SmallFilesystem full(folder, 8 * 1024 * 1024,
                                   disk == Disk::SmallerSaveOnFullExt4 ? SmallFilesystem::Ext4Disk
                                                                       : SmallFilesystem::Tmpfs);
        if (!full.isMounted())
            QSKIP("no small disk can be mounted here (it needs mkfs.ext4 and a loop device)");
        old = QByteArray(64 * 1024, 'o');
        bytes = "[General]\nnew=1\n";
        QVERIFY(writeAll(path, old));
        full.fill();
        QVERIFY(saveWholeFile(path, bytes));
        QCOMPARE(readAll(path), bytes);
        QStringList entries = entriesOf(folder);
        entries.removeOne(QStringLiteral("lost+found"));
        QCOMPARE(entries, (QStringList{"filler", "saved.vn3"}));
        return;
    }
    case Disk::ReadLease:
    case Disk::WriteLease: {
        QVERIFY(writeAll(path, old));
        QStringList entries{"saved.vn3"};
        if (disk == Disk::ReadLease) {
            // Written in place, which must open the file for writing.
            QVERIFY(::link(QFile::encodeName(path).constData(),
                           QFile::encodeName(folder + QStringLiteral("/second name")).constData()) ==
                    0);
            entries.append(QStringLiteral("second name"));
        }
        LeaseHolder holder(path, disk == Disk::ReadLease ? LeaseHolder::Read : LeaseHolder::Write);
        if (!holder.isHeld())
            QSKIP("no lease can be taken on a file here");
        QVERIFY(saveWholeFile(path, bytes));
        QCOMPARE(holder.timesTold(), 1);
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(entriesOf(folder), entries);
        return;
    }
    case Disk::AppendOnlyFolder:
    case Disk::ImmutableFolder:
    case Disk::NewFileInAppendOnlyFolder: {
        // A folder that keeps what it is given, as chattr +a or +i marks it: nothing made
        // there could be renamed or removed again. Without nameless files the new file would
        // need a name of its own first.
        const SmallFilesystem ext4(folder, 8 * 1024 * 1024, SmallFilesystem::Ext4Disk);
        if (!ext4.isMounted())
            QSKIP("no ext4 disk can be mounted here (it needs mkfs.ext4 and a loop device)");
        const QString kept = folder + QStringLiteral("/kept");
        const QString file = kept + QStringLiteral("/saved.vn3");
        QVERIFY(QDir().mkpath(kept));
        const bool overOld = disk != Disk::NewFileInAppendOnlyFolder;
        if (overOld)
            QVERIFY(writeAll(file, old));
        const ino_t inode = statOf(file).st_ino;
        QVERIFY(addFlags(kept, disk == Disk::ImmutableFolder ? FS_IMMUTABLE_FL : FS_APPEND_FL));
        std::unique_ptr<LimitedShare> share;
        if (!overOld)
            share = std::make_unique<LimitedShare>();
        const bool saved = saveWholeFile(file, bytes);
        share.reset();
        QVERIFY(saved);
        QCOMPARE(readAll(file), bytes);
        if (overOld)
            QCOMPARE(statOf(file).st_ino, inode);
        QCOMPARE(entriesOf(kept), QStringList{"saved.vn3"});
        return;
    }
    case Disk::AppendOnlyFile: {
        // No one may write it but at its end, as a plain write finds; a copy that took its
        // flag under a name of its own could be removed by no one.
        const SmallFilesystem ext4(folder, 8 * 1024 * 1024, SmallFilesystem::Ext4Disk);
        if (!ext4.isMounted())
            QSKIP("no ext4 disk can be mounted here (it needs mkfs.ext4 and a loop device)");
        QVERIFY(writeAll(path, old));
        QVERIFY(addFlags(path, FS_APPEND_FL));
        std::unique_ptr<LimitedShare> share = std::make_unique<LimitedShare>();
        const bool saved = saveWholeFile(path, bytes);
        share.reset();
        QVERIFY(!saved);
        QCOMPARE(readAll(path), old);
        QCOMPARE(entriesOf(folder), (QStringList{"lost+found", "saved.vn3"}));
        return;
    }
    case Disk::BoundInFolderNotEntered:
    case Disk::BoundNameCovered:
    case Disk::BoundFromRemovedName: {
        // Root binds a file of an open folder at a name in a folder of its own, which the
        // saver may not enter, or which another mount covers since, or binds it there from
        // a second name of the file that is removed since: the saver cannot see the bound
        // name, and both must show the save.
        const QString open = folder + QStringLiteral("/open");
        const QString closed = folder + QStringLiteral("/closed");
        const QString file = open + QStringLiteral("/saved.vn3");
        const QString bound = closed + QStringLiteral("/bound.vn3");
        const QString second = open + QStringLiteral("/second name");
        QVERIFY(QDir().mkpath(open) && QDir().mkpath(closed));
        QVERIFY(writeAll(file, old) && writeAll(bound, QByteArray()));
        QVERIFY(chownPath(open, NobodyId, NobodyId) && chownPath(file, NobodyId, NobodyId));
        QVERIFY(chmodPath(closed, 0700));
        const bool covered = disk == Disk::BoundNameCovered;
        const bool removed = disk == Disk::BoundFromRemovedName;
        // There `cp` puts a configuration over the file, and the main window saves it; the
        // name is removed only once the bind holds the file.
        const QString copied = folder + QStringLiteral("/copied.vn3");
        if (removed) {
            QVERIFY(writeAll(copied, oldContent(Writer::Configuration)));
            bytes = referenceSave(Writer::Configuration, true);
            QVERIFY(!bytes.isEmpty());
            QVERIFY(::link(QFile::encodeName(file).constData(),
                           QFile::encodeName(second).constData()) == 0);
        }
        const auto save = [&] {
            return removed ? roadProblem(Writer::Configuration, file, false).isEmpty()
                           : saveWholeFile(file, bytes);
        };
        const QByteArray closedName = QFile::encodeName(closed);
        const ChildOutcome outcome = withBindMount(removed ? second : file, bound, [&] {
            if (covered && ::mount("tmpfs", closedName.constData(), "tmpfs", 0, nullptr) != 0)
                return false;
            // A plain write through the one name left reaches the bound one too.
            if (removed && (::unlink(QFile::encodeName(second).constData()) != 0 ||
                            statOf(file).st_nlink != 1 ||
                            QProcess::execute(QStringLiteral("cp"), {copied, file}) != 0 ||
                            readAll(bound) != readAll(copied)))
                return false;
            const bool saved = covered ? save() : asUnprivilegedUser(save);
            if (covered && ::umount(closedName.constData()) != 0)
                return false;
            return saved && readAll(file) == bytes && readAll(bound) == bytes;
        });
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no mount namespace can be made here");
        QCOMPARE(outcome, ChildOutcome::Held);
        QCOMPARE(readAll(file), bytes);
        QCOMPARE(entriesOf(open), QStringList{"saved.vn3"});
        QCOMPARE(entriesOf(closed), QStringList{"bound.vn3"});
        return;
    }
    case Disk::IdmappedWithoutRoot:
    case Disk::Idmapped: {
        // A volume mounted as containers mount one: on the disk, the file is a container
        // user's, whom the map shows as 4343. One map has no place for root, the other shows
        // the container's ids from 100000 on as its own from 0.
        const QString volume = folder + QStringLiteral(" volume");
        const QString file = volume + QStringLiteral("/saved.vn3");
        QVERIFY(QDir().mkpath(volume));
        QVERIFY(writeAll(file, old));
        const bool rootMapped = disk == Disk::Idmapped;
        const int onDisk = rootMapped ? 100000 + SandboxUserId : SandboxUserId;
        QVERIFY(chownPath(volume, onDisk, onDisk) && chownPath(file, onDisk, onDisk));
        QVERIFY(chmodPath(file, 0644));
        const Identity identity = identityOf(file);
        const ChildOutcome outcome = withIdmappedMount(
            volume, folder, rootMapped ? "100000 0 65536" : "4343 4343 1", [&] {
                return statOf(path).st_uid == uid_t(SandboxUserId) &&
                       saveWholeFile(path, bytes) && readAll(path) == bytes;
            });
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no idmapped mount can be made here");
        QCOMPARE(outcome, ChildOutcome::Held);
        QCOMPARE(readAll(file), bytes);
        QCOMPARE(identityOf(file), identity);
        QCOMPARE(entriesOf(volume), QStringList{"saved.vn3"});
        return;
    }
    case Disk::FileSystemOfAUserNamespace: {
        // The container's own tmpfs has no owner for a new file of root's; a plain write
        // goes, and nothing else of the file changes.
        const ChildOutcome outcome = withUserNamespaceMount(
            folder, [&] { return writeAll(path, old) && chmodPath(path, 0644); },
            [&] {
                const Identity before = identityOf(path);
                return saveWholeFile(path, bytes) && readAll(path) == bytes &&
                       identityOf(path) == before &&
                       entriesOf(folder) == QStringList{"saved.vn3"};
            });
        if (outcome == ChildOutcome::NotAllowed)
            QSKIP("no user namespace with a file system of its own can be made here");
        QCOMPARE(outcome, ChildOutcome::Held);
        return;
    }
    case Disk::AccessListNotRead:
    case Disk::AttributesNotListed:
    case Disk::AccessListReadOnce:
    case Disk::AttributesListedOnce: {
        // The disk holds what the file system cannot show, or shows to its first look only,
        // which no copy would get: the program's connection settings keep it.
        const QString file = LastConnection::filePath(folder);
        QVERIFY(writeAll(file, old));
        QVERIFY(chmodPath(file, 0644));
        if (!addToAccessList(file, QStringLiteral("u:4545:rw-")))
            QSKIP("the file system here takes no access lists, or setfacl is missing");
        const char attribute[] = "user.vornaservice.note";
        if (::setxattr(QFile::encodeName(file).constData(), attribute, "kept", 4, 0) != 0)
            QSKIP("the file system here takes no extended attributes");
        const Identity identity = identityOf(file);
        const QString list = accessListOf(file);
        const Vorna3Device device;
        QTemporaryDir reference;
        QVERIFY(writeAll(LastConnection::filePath(reference.path()), old));
        QVERIFY(LastConnection::write(device, reference.path()));
        bytes = readAll(LastConnection::filePath(reference.path()));
        const bool accessLists =
            disk == Disk::AccessListNotRead || disk == Disk::AccessListReadOnce;
        const UnlistedAttributes::Unlisted unlisted =
            accessLists ? UnlistedAttributes::AccessLists : UnlistedAttributes::Attributes;
        auto hidden = disk == Disk::AccessListNotRead || disk == Disk::AttributesNotListed
                          ? std::make_unique<UnlistedAttributes>(unlisted)
                          : std::make_unique<UnlistedAttributes>(unlisted, file);
        const bool saved = LastConnection::write(device, folder);
        hidden.reset();
        QVERIFY(saved);
        QCOMPARE(readAll(file), bytes);
        QCOMPARE(identityOf(file), identity);
        QCOMPARE(accessListOf(file), list);
        QCOMPARE(attributeOf(file, attribute), QByteArray("kept"));
        QCOMPARE(entriesOf(folder), QStringList{"lastconn.ini"});
        return;
    }
    case Disk::NewFileOnShareRefusingRenames:
    case Disk::NewFileOnShareRefusingRenamesAndRemovals: {
        const QString source = folder + QStringLiteral(" source");
        QVERIFY(QDir().mkpath(source));
        QStringList options{"--rename-deny"};
        if (disk == Disk::NewFileOnShareRefusingRenamesAndRemovals)
            options << QStringLiteral("--delete-deny");
        const FuseShare share(source, folder, options);
        if (!share.isMounted())
            QSKIP("no FUSE share can be mounted here (it needs /dev/fuse and bindfs)");
        QVERIFY(saveWholeFile(path, bytes));
        QCOMPARE(readAll(source + QStringLiteral("/saved.vn3")), bytes);
        QCOMPARE(entriesOf(source), QStringList{"saved.vn3"});
        return;
    }
    }
}

void TestFileSaves::newFileShowsAsMade_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("defaultList");
    QTest::addColumn<int>("modeAfter"); // -1: left as made
    QTest::addColumn<bool>("shows");
    QTest::newRow("umask 022") << 022 << false << -1 << true;
    QTest::newRow("umask narrowing the owner") << 0277 << false << -1 << true;
    QTest::newRow("folder with a default access list, umask ignored") << 0277 << true << -1 << true;
    QTest::newRow("mode shown wider than made") << 022 << false << 0644 << false;
    QTest::newRow("mode shown narrower than made") << 022 << false << 0400 << false;
    QTest::newRow("default access list, mode shown wider") << 022 << true << 0640 << false;
}

// What a file system that keeps what it shows shows of a file just made: the one check
// that tells a made-up view on a file system of a trusted kind.
void TestFileSaves::newFileShowsAsMade()
{
    QFETCH(int, umask);
    QFETCH(bool, defaultList);
    QFETCH(int, modeAfter);
    QFETCH(bool, shows);
    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    if (defaultList && !giveDefaultAccessList(folder))
        QSKIP("the file system here takes no access lists");
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY));
    const mode_t previous = ::umask(mode_t(umask));
    const Descriptor file(::openat(dir.fd(), "new", O_WRONLY | O_CREAT | O_EXCL, 0600));
    ::umask(previous);
    QVERIFY(file.isOpen());
    if (modeAfter >= 0)
        QVERIFY(::fchmod(file.fd(), mode_t(modeAfter)) == 0);
    const mode_t previousAgain = ::umask(mode_t(umask));
    const bool shown = showsAsMade(file.fd(), dir.fd(), 0600);
    ::umask(previousAgain);
    QCOMPARE(shown, shows);
}

void TestFileSaves::carriesDiskAttributes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Saver>("saver");
    QTest::addColumn<bool>("roomAhead");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("project file on xfs, saved by root")
        << int(SmallFilesystem::XfsDisk) << Saver::Root << false << true;
    QTest::newRow("project file on xfs, saved by its owner")
        << int(SmallFilesystem::XfsDisk) << Saver::Owner << false << true;
    // The system lets no user namespace move a file to another project.
    QTest::newRow("project file on xfs, saved from a user namespace")
        << int(SmallFilesystem::XfsDisk) << Saver::Sandboxed << false << false;
    // As every file written in place has been: the system's mark of it is no flag to take.
    QTest::newRow("project file on xfs given room ahead, saved by root")
        << int(SmallFilesystem::XfsDisk) << Saver::Root << true << true;
    QTest::newRow("project file on ext4, saved by root")
        << int(SmallFilesystem::Ext4DiskWithProjects) << Saver::Root << false << true;
}

// A file of a project keeps its project id, and so its place under the project's quota,
// its extent size hints and its flags, as a written file keeps them: a new file that
// cannot take them all leaves the old one to be written in place.
void TestFileSaves::carriesDiskAttributes()
{
    QFETCH(int, kind);
    QFETCH(Saver, saver);
    QFETCH(bool, roomAhead);
    QFETCH(bool, replaced);
    if (geteuid() != 0)
        QSKIP("disks of its own need root");
    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const SmallFilesystem disk(folder, 8 * 1024 * 1024, SmallFilesystem::Kind(kind));
    if (!disk.isMounted())
        QSKIP(kind == SmallFilesystem::XfsDisk
                  ? "no xfs disk can be mounted here (it needs mkfs.xfs, a loop device and xfs)"
                  : "no ext4 disk with project ids can be mounted here (it needs mkfs.ext4, a "
                    "loop device and a kernel with quotas)");
    // The saver's own folder and file.
    const int owner = saver == Saver::Root    ? 0
                      : saver == Saver::Owner ? NobodyId
                                              : SandboxUserId;
    const QString files = folder + QStringLiteral("/files");
    const QString path = files + QStringLiteral("/saved.vn3");
    const QByteArray bytes = "[General]\nnew=the bytes of the save, longer than the old ones\n";
    QVERIFY(QDir().mkpath(files));
    QVERIFY(chownPath(files, owner, owner));
    QVERIFY(writeAll(path, QByteArray()));
    // Hints are given to a file before its first byte.
    QVERIFY(giveProjectAttributes(path, SmallFilesystem::Kind(kind)));
    QVERIFY(writeAll(path, "[General]\nold=1\n"));
    if (roomAhead) {
        const Descriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY));
        QVERIFY(::fallocate(file.fd(), FALLOC_FL_KEEP_SIZE, 0, 64 * 1024) == 0);
    }
    QVERIFY(chownPath(path, owner, owner));
    const QString attributes = diskAttributesOf(path);
    QVERIFY2(attributes.contains(QLatin1String("project 42")), qPrintable(attributes));
    const ino_t before = statOf(path).st_ino;

    const ChildOutcome outcome = savedBy(saver, [&] { return saveWholeFile(path, bytes); });
    if (outcome == ChildOutcome::NotAllowed)
        QSKIP("no user namespace can be made here");
    QCOMPARE(outcome, ChildOutcome::Held);
    QCOMPARE(readAll(path), bytes);
    QCOMPARE(diskAttributesOf(path), attributes);
    QCOMPARE(statOf(path).st_ino != before, replaced);
    QCOMPARE(entriesOf(files), QStringList{"saved.vn3"});
}

void TestFileSaves::takesWhatAWriteTakes_data()
{
    QTest::addColumn<Saver>("saver");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("capability");
    QTest::addColumn<int>("kept");
    QTest::addColumn<WriteRoad>("road");
    const struct {
        const char *name;
        Saver saver;
        int mode;
        bool capability;
        int kept;
    } cases[] = {
        // Without the right to keep them, the user's write takes the set-id bits away.
        {"own set-id program saved by its owner", Saver::Owner, 06755, false, 0755},
        // Without group execute, set-group-id marks no program and its group keeps it.
        {"own set-gid file without group execute saved by its owner", Saver::Owner, 02745,
         false, 02745},
        {"user's set-id program saved by root", Saver::Root, 06755, false, 06755},
        // The right to keep them counts only over the whole machine: there a plain write,
        // as `cp` makes one, takes them too.
        {"own set-id program saved as root of a user namespace", Saver::NamespaceRoot, 06755,
         false, 0755},
        // A write takes capabilities away whoever writes.
        {"user's program with a capability saved by root", Saver::Root, 0755, true, 0755},
        {"own program with a capability saved by its owner", Saver::Owner, 0755, true, 0755}};
    const QVector<QPair<WriteRoad, const char *>> roads{
        {WriteRoad::Replaced, "replaced"},
        {WriteRoad::InPlace, "written in place"},
        {WriteRoad::FailedInPlace, "failed in place on a full ext4 disk"}};
    for (const auto &row : cases)
        for (const auto &road : roads)
            QTest::addRow("%s, %s", row.name, road.second)
                << row.saver << row.mode << row.capability << row.kept << road.first;
}

// A saved file gives its program the privileges a written one gives, on both roads: the
// system takes them from a file that is written, so new contents never run with the
// old file's privileges. A save that fails keeps the old contents, and gives the file
// back what the system took at its first change, where the saver may: its mode and
// times to its owner and to root, its capability to root alone; the time of access too,
// which the merge's read of the old file stamps on a disk mounted to stamp every read.
void TestFileSaves::takesWhatAWriteTakes()
{
    QFETCH(Saver, saver);
    QFETCH(int, mode);
    QFETCH(bool, capability);
    QFETCH(int, kept);
    QFETCH(WriteRoad, road);
    if (geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const bool fails = road == WriteRoad::FailedInPlace;
    std::unique_ptr<SmallFilesystem> disk;
    if (fails) {
        disk = std::make_unique<SmallFilesystem>(folder, 8 * 1024 * 1024,
                                                 SmallFilesystem::Ext4Disk,
                                                 QStringLiteral("strictatime"));
        if (!disk->isMounted())
            QSKIP("no ext4 disk can be mounted here (it needs mkfs.ext4 and a loop device)");
    }
    QVERIFY(chmodPath(folder, 0777));
    const QString path = folder + QStringLiteral("/saved.vn3");
    const QByteArray old = oldContent(Writer::Configuration);
    const QByteArray saved = referenceSave(Writer::Configuration, true);
    // Written in place, the save needs more room than the old file holds.
    QVERIFY(saved.size() > old.size() + 4096);
    QVERIFY(writeAll(path, old));
    const int owner = saver == Saver::NamespaceRoot ? SandboxUserId : NobodyId;
    QVERIFY(chownPath(path, owner, owner));
    QVERIFY(chmodPath(path, mode_t(mode)));
    if (capability && !giveCapability(path))
        QSKIP("the file system here takes no file capabilities");
    QStringList entries{"saved.vn3"};
    // A second name keeps the file from being replaced: it is written in place.
    if (road != WriteRoad::Replaced) {
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(folder + QStringLiteral("/second name")).constData()) == 0);
        entries.append(QStringLiteral("second name"));
    }
    if (fails) {
        disk->fill();
        entries << QStringLiteral("filler") << QStringLiteral("lost+found");
    }
    // Read a while ago, so that a read now shows even at a disk's whole seconds.
    const struct timespec readBefore[2] = {{1583020800, 0}, {0, UTIME_OMIT}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), readBefore, 0) == 0);
    const ino_t before = statOf(path).st_ino;
    const qint64 modified = modifiedAt(path);
    const qint64 accessed = accessedAt(path);

    const ChildOutcome outcome = savedBy(
        saver, [&] { return roadProblem(Writer::Configuration, path, fails).isEmpty(); });
    if (outcome == ChildOutcome::NotAllowed)
        QSKIP("no user namespace can be made here");
    QCOMPARE(outcome, ChildOutcome::Held);
    QCOMPARE(statOf(path).st_ino == before, road != WriteRoad::Replaced);
    QCOMPARE(statOf(path).st_uid, uid_t(owner));
    if (fails) {
        // Before the test's own read stamps it.
        QCOMPARE(accessedAt(path), accessed);
        QCOMPARE(readAll(path), old);
        QCOMPARE(int(statOf(path).st_mode & 07777), mode);
        QCOMPARE(modifiedAt(path), modified);
        QCOMPARE(hasCapability(path), capability && saver == Saver::Root);
    } else {
        QVERIFY(holdsSave(Writer::Configuration, readAll(path), saved));
        QCOMPARE(int(statOf(path).st_mode & 07777), kept);
        QVERIFY(!hasCapability(path));
    }
    entries.sort();
    QCOMPARE(entriesOf(folder), entries);
}

void TestFileSaves::waitsForALeaseHolder_data()
{
    QTest::addColumn<LeasedRoad>("road");
    QTest::addColumn<LeaseHolder::Lease>("lease");
    QTest::addColumn<LeaseHolder::Holding>("holding");
    QTest::newRow("replaced file, read lease let go when told")
        << LeasedRoad::Replaced << LeaseHolder::Read << LeaseHolder::LetsGo;
    QTest::newRow("replaced file, read lease never let go")
        << LeasedRoad::Replaced << LeaseHolder::Read << LeaseHolder::NeverLetsGo;
    QTest::newRow("replaced file, write lease taken again after every break")
        << LeasedRoad::Replaced << LeaseHolder::Write << LeaseHolder::TakesItAgain;
    QTest::newRow("file written in place for its group, write lease never let go")
        << LeasedRoad::InPlaceForItsGroup << LeaseHolder::Write << LeaseHolder::NeverLetsGo;
    QTest::newRow("file written in place for its group, write lease taken again after every break")
        << LeasedRoad::InPlaceForItsGroup << LeaseHolder::Write << LeaseHolder::TakesItAgain;
    QTest::newRow("file with a second name, write lease never let go")
        << LeasedRoad::InPlaceForItsSecondName << LeaseHolder::Write << LeaseHolder::NeverLetsGo;
    QTest::newRow("file with a second name, read lease taken again after every break")
        << LeasedRoad::InPlaceForItsSecondName << LeaseHolder::Read << LeaseHolder::TakesItAgain;
}

// A save waits for a program that holds a lease on its file as a plain write waits: its
// holder is told, also where the file is replaced, and one that never lets go, or takes its
// lease again after every break, is waited for once, until the system takes the lease
// away; then the file is saved.
void TestFileSaves::waitsForALeaseHolder()
{
    QFETCH(LeasedRoad, road);
    QFETCH(LeaseHolder::Lease, lease);
    QFETCH(LeaseHolder::Holding, holding);
    if (geteuid() != 0)
        QSKIP("the system's lease break time can be set only by root");
    const LeaseBreakTime breakTime(1);
    QVERIFY(breakTime.isSet());
    const QString folder = scratch.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/saved.vn3");
    const QByteArray bytes = "[General]\nnew=the bytes of the save, longer than the old ones\n";
    QVERIFY(writeAll(path, "[General]\nold=1\n"));
    QStringList entries{"saved.vn3"};
    if (road == LeasedRoad::InPlaceForItsGroup) {
        // The saver's own file, open to a group it is not in, which a new file cannot get.
        QVERIFY(chownPath(folder, NobodyId, NobodyId));
        QVERIFY(chownPath(path, NobodyId, SharedGroupId));
    } else if (road == LeasedRoad::InPlaceForItsSecondName) {
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(folder + QStringLiteral("/second name")).constData()) ==
                0);
        entries.append(QStringLiteral("second name"));
    }
    const ino_t inode = statOf(path).st_ino;
    bool saved = false;
    int told = -1;
    {
        LeaseHolder holder(path, lease, holding);
        QVERIFY(holder.isHeld());
        const auto save = [&] { return saveWholeFile(path, bytes); };
        saved = road == LeasedRoad::InPlaceForItsGroup ? asUnprivilegedUser(save) : save();
        // Asked before anything here opens the file, which would break a lease taken again.
        told = holder.timesTold();
    }
    QVERIFY(saved);
    QCOMPARE(told, 1);
    QCOMPARE(readAll(path), bytes);
    QCOMPARE(statOf(path).st_ino != inode, road == LeasedRoad::Replaced);
    QCOMPARE(entriesOf(folder), entries);
}

// Where the system never takes a lease away (a break time of 0), a plain write would wait
// for as long as the holder likes; the save keeps the old file and fails at once.
void TestFileSaves::keepsAFileHeldForAsLongAsTheHolderLikes()
{
    if (geteuid() != 0)
        QSKIP("the system's lease break time can be set only by root");
    const LeaseBreakTime breakTime(0);
    QVERIFY(breakTime.isSet());
    const QString folder = scratch.filePath(QStringLiteral("lease never taken away"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/saved.vn3");
    const QByteArray old = "[General]\nold=1\n";
    QVERIFY(writeAll(path, old));
    const Identity identity = identityOf(path);
    {
        LeaseHolder holder(path, LeaseHolder::Write, LeaseHolder::NeverLetsGo);
        QVERIFY(holder.isHeld());
        QVERIFY(!saveWholeFile(path, "[General]\nnew=1\n"));
        QCOMPARE(holder.timesTold(), 1);
    }
    // Read once the holder is gone, which nothing else would make it.
    QCOMPARE(readAll(path), old);
    QCOMPARE(identityOf(path), identity);
    QCOMPARE(entriesOf(folder), QStringList{"saved.vn3"});
}

// While a save waits for another program to let go of its file, the status line says so,
// drawn before the wait; once the save is over it says neither that nor what an earlier
// action left there: the Save says nothing when it succeeds.
void TestFileSaves::tellsItWaitsOnTheStatusLine()
{
    const QString folder = scratch.filePath(QStringLiteral("status line while a save waits"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/held.vn3");
    QVERIFY(writeAll(path, oldContent(Writer::Configuration)));
    MainWindow window;
    Vorna3Device *dev = deviceOf(window);
    typicalConfiguration(*dev);
    dev->modified = 1;
    FileAnswer answer(path);
    window.askSaveFileName = answer.question();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStatusBar *bar = window.statusBar();
    const QString before = QStringLiteral("The configuration was read from the device");
    bar->showMessage(before);
    PaintCount painted(bar, [bar] { return bar->currentMessage(); });
    LeaseHolder holder(path, LeaseHolder::Read);
    if (!holder.isHeld())
        QSKIP("no lease can be taken on a file here");
    trigger(window, "actionTbtSaveFile");
    QCOMPARE(holder.timesTold(), 1);
    QVERIFY(painted.shownAtPaints.contains(
        QStringLiteral("The save waits for another program to let go of the file %1").arg(path)));
    QCOMPARE(bar->currentMessage(), QString());
    QCOMPARE(dev->modified, quint8(0));
}

void TestFileSaves::tellsNoStaleReasonForAWorkingCopy_data()
{
    QTest::addColumn<bool>("opening");
    QTest::newRow("window's Open") << true;
    QTest::newRow("window's Save over a configuration") << false;
}

// The toolkit keeps no errno of its own, and a failure of its file calls need not come
// with one from the system: a disk that takes nothing of a write and says nothing of why
// leaves whatever an earlier call left there. The status line then gives the toolkit's
// own text for the working copy in the temporary folder, not that earlier call's reason.
void TestFileSaves::tellsNoStaleReasonForAWorkingCopy()
{
    QFETCH(bool, opening);
    const QString temp = scratch.filePath(QStringLiteral("temporary folder ") +
                                          QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(temp));
    // Of its own, so that only the working copies are written there.
    const SmallFilesystem disk(temp, 1024 * 1024);
    if (!disk.isMounted())
        QSKIP("no small filesystem can be mounted here (mounting needs root)");
    const QString path = scratch.filePath(QStringLiteral("sound %1.vn3")
                                              .arg(QString::fromLatin1(QTest::currentDataTag())));
    const QByteArray old = oldContent(Writer::Configuration);
    QVERIFY(writeAll(path, old));
    MainWindow window;
    Vorna3Device *dev = deviceOf(window);
    typicalConfiguration(*dev);
    dev->modified = opening ? 0 : 1;
    FileAnswer answer(path);
    window.askOpenFileName = answer.question();
    window.askSaveFileName = answer.question();
    bool struck = false;
    qputenv("TMPDIR", QFile::encodeName(temp));
    {
        const SilentWrite silent(temp);
        // As an earlier call that failed leaves it: that call's reason is none for the copy.
        errno = EXDEV;
        trigger(window, opening ? "actionTbtOpenFile" : "actionTbtSaveFile");
        struck = silent.struck();
    }
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    QVERIFY(struck);
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("No working copy of the configuration could be made (%2): %1")
                 .arg(temp, QStringLiteral("Unknown error")));
    QCOMPARE(readAll(path), old);
    QCOMPARE(int(dev->modified), opening ? 0 : 1);
}

QTEST_MAIN(TestFileSaves)
#include "tst_filesaves.moc"
