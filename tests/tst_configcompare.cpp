/*
 * Checks how a device configuration in memory is compared with a configuration file that was saved
 * earlier. Each case fills a Vorna3Device for a model code and saves it. It may then edit the
 * saved file through QSettings and change memory, and it checks the differences that
 * compareWithIni lists for a chosen set of sections. compare() spreads a bit mask over the six
 * section arguments of compareWithIni. Expected entries follow the order of the comparison.
 * Records and ports are numbered from 1, while screen groups, their signals and user-area words
 * are numbered from 0, as the rows show.
 */
#include "model/records.h"
#include "model/vorna3device.h"
#include "support/fileconfig.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

// A change of the configuration in memory, and of the file written from it.
using Change = std::function<void(Vorna3Device &)>;
using FileEdit = std::function<void(QSettings &)>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(FileEdit)

namespace
{

// The six exchange flags of the main window.
enum Section { Records = 1, Ports = 2, Ethernet = 4, System = 8, User = 16, Groups = 32, All = 63 };

// Gives back the list that compareWithIni produced. It starts from the given entries, which lets a
// caller check that the comparison appends to the list rather than clearing it.
QStringList compare(Vorna3Device &dev, const QString &path, int sections,
                    QStringList differences = QStringList())
{
    // Each bit of the mask selects one section. For example, Ports (2) makes only the second flag
    // true, and All (63) makes every flag true.
    dev.compareWithIni(path, &differences, sections & Records, sections & Ports,
                       sections & Ethernet, sections & System, sections & User, sections & Groups);
    return differences;
}

} // namespace

class TestConfigCompare : public QObject
{
    Q_OBJECT

private:
    // Holds every file a test writes; the directory and its contents are removed with the test
    // object.
    QTemporaryDir dir;
    int files = 0;
    // The counter only grows, so every call gives a new name (c1.vn3, c2.vn3, ...) and no case
    // reuses the file of another.
    QString newPath() { return dir.filePath(QStringLiteral("c%1.vn3").arg(++files)); }

private slots:
    void differences_data();
    void differences();
    void keepsEarlierEntries();
    void userAreaCountAboveCapacity();
    void unreadableFile_data();
    void unreadableFile();
};

void TestConfigCompare::differences_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<Change>("beforeSave");
    QTest::addColumn<FileEdit>("fileEdit");
    QTest::addColumn<Change>("afterSave");
    QTest::addColumn<int>("sections");
    QTest::addColumn<QStringList>("expected");

    // Empty std::function values; differences() tests each one before calling it, so an empty
    // value means the step is skipped.
    const Change none;
    const FileEdit noEdit;
    QTest::newRow("same Vorna 3 configuration")
        << 3 << none << noEdit << none << int(All) << QStringList();
    QTest::newRow("same Vorna 4 configuration")
        << 64 << none << noEdit << none << int(All) << QStringList();
    // Memory is changed, but with a mask of 0 no section is looked at, so nothing is listed.
    QTest::newRow("no section chosen") << 3 << none << noEdit << Change([](Vorna3Device &d) {
        d.CntPrimCh = 3;
        d.settingCom[0].baudrate = 1;
    }) << 0 << QStringList();
    // The pipeline change is outside the chosen section and goes unlisted. settingCom[1] is listed
    // as SettingCom2 because ports are named from 1.
    QTest::newRow("ports alone") << 3 << none << noEdit << Change([](Vorna3Device &d) {
        d.pipeCh[0].Ksh += 1;
        d.settingCom[1].baudrate = 2;
    }) << int(Ports) << QStringList{"SettingCom2.baudrate"};
    QTest::newRow("ports never compare the time-out")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.settingCom[0].SymTimeout = 99; })
        << int(All) << QStringList();
    QTest::newRow("a count in memory")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.CntControlCh = 15; })
        << int(Records) << QStringList{"STRUCT.CntControlCh"};
    // The file text keeps only six significant digits, so 0.1234567 saved and compared against the
    // unchanged memory value still differs.
    QTest::newRow("more than six significant digits")
        << 3 << Change([](Vorna3Device &d) { d.pipeCh[0].Ksh = 0.1234567f; }) << noEdit << none
        << int(Records) << QStringList{"PipeCh1.Ksh"};
    QTest::newRow("NaN never compares equal") << 3 << Change([](Vorna3Device &d) {
        d.pipeCh[1].dia__D20 = std::numeric_limits<float>::quiet_NaN();
    }) << noEdit << none << int(Records) << QStringList{"PipeCh2.dia__D20"};
    // featsens 8 makes the first primary channel a constant, and the comparison then includes its
    // data. The next row shows that a measured channel skips it.
    QTest::newRow("a constant channel compares its value")
        << 3 << Change([](Vorna3Device &d) { d.primCh[0].featsens = 8; }) << noEdit
        << Change([](Vorna3Device &d) { d.primCh[0].data += 1; }) << int(Records)
        << QStringList{"PrimCh1.data"};
    QTest::newRow("a measured channel skips its value")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.primCh[0].data += 1; })
        << int(Records) << QStringList();
    // The file's featsens is edited and listed. The data change in memory goes unlisted, because
    // whether data is compared follows the featsens held in memory.
    QTest::newRow("memory decides what is a constant")
        << 3 << none << FileEdit([](QSettings &s) { s.setValue("PrimCh1/featsens", 0); })
        << Change([](Vorna3Device &d) { d.primCh[0].data += 1; }) << int(Records)
        << QStringList{"PrimCh1.featsens"};
    QTest::newRow("Vorna 3 skips the archive flags")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.primCh[0].arh.arhFlags = 0x07; })
        << int(Records) << QStringList();
    // Setting the flags to 0x07 changes all four archive flags against the filled configuration,
    // and a Vorna 4 model lists each one under its own key.
    QTest::newRow("Vorna 4 compares the archive flags")
        << 64 << none << noEdit << Change([](Vorna3Device &d) { d.primCh[0].arh.arhFlags = 0x07; })
        << int(Records)
        << QStringList{"PrimCh1.ArhSaveSec", "PrimCh1.ArhSaveHour", "PrimCh1.ArhSaveDay",
                       "PrimCh1.ArhSaveMonth"};
    QTest::newRow("archive kind is never compared")
        << 64 << none << noEdit << Change([](Vorna3Device &d) { d.siteCh[3].arh.setArhType(0); })
        << int(Records) << QStringList();
    // The file has lost its hour flag, and memory sets it; the absent key is read as cleared, so
    // the difference is listed.
    QTest::newRow("a missing archive flag compares as cleared")
        << 64 << none << FileEdit([](QSettings &s) { s.remove("PipeCh2/ArhSaveHour"); })
        << Change([](Vorna3Device &d) { d.pipeCh[1].arh.arhFlags |= ArhSaveHour; }) << int(Records)
        << QStringList{"PipeCh2.ArhSaveHour"};
    // The name in memory is replaced by its device-field form, and no difference is listed; the
    // name comparison therefore goes by that form.
    QTest::newRow("a long name verifies in its device form")
        << 3 << none << noEdit << Change([](Vorna3Device &d) {
               // What a device read gives back: the name as the device field holds it.
               d.primCh[0].name = QString::fromLatin1(d.primCh[0].devName);
           })
        << int(Records) << QStringList();
    QTest::newRow("a name within its field") << 64 << none << noEdit << Change([](Vorna3Device &d) {
        d.controlCh[2].name = QStringLiteral("Other");
    }) << int(Records) << QStringList{"ControlCh3.name"};
    QTest::newRow("a formula") << 64 << none << noEdit << Change([](Vorna3Device &d) {
        std::strcpy(d.siteCh[4].formul, "K1+K2");
    }) << int(Records) << QStringList{"SiteCh5.formul"};
    // Both changes are listed with the primary channel first, even though the control change is
    // made first: entries follow the order of the sections in the comparison, not the order of the
    // edits.
    QTest::newRow("two differences in their order")
        << 3 << none << noEdit << Change([](Vorna3Device &d) {
               d.controlCh[0].light = 0;
               d.primCh[31].Channel = 7;
           })
        << int(Records) << QStringList{"PrimCh32.Channel", "ControlCh1.light"};
    QTest::newRow("Ethernet") << 3 << none << noEdit
                              << Change([](Vorna3Device &d) { d.settingEth.IPgtw = 1; })
                              << int(Ethernet) << QStringList{"SettingEth.IPgtw"};
    QTest::newRow("system settings")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.sysConf.timezone = 0; })
        << int(System) << QStringList{"SysConf.timezone"};
    QTest::newRow("user-area word")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.userArea.UsData[4] ^= 1; })
        << int(User) << QStringList{"UserArea.UsData4"};
    // Adding 65536 changes the file's value but not its low 16 bits, so the word still compares
    // equal.
    QTest::newRow("user-area words compare in 16 bits") << 3 << none << FileEdit([](QSettings &s) {
        s.setValue("UserArea/UsData1", 65536 + s.value("UserArea/UsData1").toInt());
    }) << none << int(User) << QStringList();
    QTest::newRow("Vorna 4 never compares the user area")
        << 64 << none << noEdit << Change([](Vorna3Device &d) { d.userArea.UsData[0] ^= 1; })
        << int(All) << QStringList();
    QTest::newRow("Vorna 3 never compares the screen groups")
        << 3 << none << noEdit << Change([](Vorna3Device &d) { d.groups[0].count = 1; }) << int(All)
        << QStringList();
    // groups[2] is listed as Group2: screen groups are named from 0.
    QTest::newRow("an empty screen group against a filled one")
        << 64 << none << noEdit << Change([](Vorna3Device &d) { d.groups[2].count = 0; })
        << int(Groups) << QStringList{"Group2.cnt"};
    // Model 65 with a count of 3 in memory: Group1.Item1 differs, but item 3 lies past that count
    // and is not compared.
    QTest::newRow("a screen group with fewer signals in memory")
        << 65 << none << noEdit << Change([](Vorna3Device &d) {
               d.groups[1].count = 3;
               d.groups[1].items[1].max = 5;
               d.groups[1].items[3].max = 5; // beyond the count in memory
           })
        << int(Groups) << QStringList{"Group1.cnt", "Group1.Item1.max"};
    QTest::newRow("screen-group keys and signal keys")
        << 64 << none << noEdit << Change([](Vorna3Device &d) {
               d.groups[5].isChart = 0;
               d.groups[5].items[14].idUnits = 0;
           })
        << int(Groups) << QStringList{"Group5.isChart", "Group5.Item14.idUnits"};
    // Memory is set to 0 and 1 and no difference is listed, so in this comparison an absent max is
    // treated as 0 and an absent idUnits as 1.
    QTest::newRow("missing signal maximum and units compare as 0 and 1")
        << 64 << none << FileEdit([](QSettings &s) {
               s.remove("Groupes/Group0/Item0/max");
               s.remove("Groupes/Group0/Item0/idUnits");
           })
        << Change([](Vorna3Device &d) {
               d.groups[0].items[0].max = 0;
               d.groups[0].items[0].idUnits = 1;
           })
        << int(Groups) << QStringList();
}

void TestConfigCompare::differences()
{
    QFETCH(int, model);
    QFETCH(Change, beforeSave);
    QFETCH(FileEdit, fileEdit);
    QFETCH(Change, afterSave);
    QFETCH(int, sections);
    QFETCH(QStringList, expected);

    Vorna3Device dev;
    // The fill depends on the model code, so Vorna 3 and Vorna 4 rows start from different
    // configurations.
    FileConfig::fill(dev, quint16(model));
    // Changes made here are saved into the file, so the file and memory still agree until a later
    // step changes one of them.
    if (beforeSave)
        beforeSave(dev);
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));
    if (fileEdit) {
        QSettings ini(path, QSettings::IniFormat);
        // Edits go through QSettings so the file stays in the INI form. sync() writes them out
        // before the status is checked.
        fileEdit(ini);
        ini.sync();
        QCOMPARE(ini.status(), QSettings::NoError);
    }
    // Changes made here are in memory only, so they become the differences.
    if (afterSave)
        afterSave(dev);
    // Joined, a failure shows the entries themselves.
    QCOMPARE(compare(dev, path, sections).join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

void TestConfigCompare::keepsEarlierEntries()
{
    Vorna3Device dev;
    FileConfig::fill(dev, 3);
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));
    // The unchanged "earlier" entry must come first, followed by the single difference this change
    // makes.
    dev.sysConf.unitW = 0;
    QCOMPARE(compare(dev, path, All, QStringList{"earlier"}),
             (QStringList{"earlier", "SysConf.unitW"}));
}

// The count is listed as it stands; then the words within the area are compared.
void TestConfigCompare::userAreaCountAboveCapacity()
{
    Vorna3Device dev;
    FileConfig::fill(dev, 3);
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));
    // 40 is above the capacity of the user area.
    dev.userArea.cnt = 40;
    QCOMPARE(compare(dev, path, User).join(QLatin1Char(' ')), QStringLiteral("UserArea.cnt"));
    // The comparison itself cuts the count in memory down to MaxUserArea.
    QCOMPARE(dev.userArea.cnt, quint16(MaxUserArea));
}

void TestConfigCompare::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("sections");
    // With no file at all, both the full mask and a mask with a single section yield the path
    // alone.
    QTest::newRow("missing file") << QByteArray() << "missing" << int(All);
    QTest::newRow("missing file, ports alone") << QByteArray() << "missing" << int(Ports);
    QTest::newRow("directory") << QByteArray() << "directory" << int(Records);
    // A line without '=' makes the file unreadable, although it lies in a section that Records
    // does not compare.
    QTest::newRow("faulty line") << QByteArray("[STRUCT]\nCntPrimCh=0\n[SysConf]\nno key\n")
                                 << "file" << int(Records);
    // A file with no configuration group is reported as unreadable as well.
    QTest::newRow("no configuration") << QByteArray("[Other]\nkey=1\n") << "file" << int(All);
}

// A file that cannot be read never verifies: it is listed by its path.
void TestConfigCompare::unreadableFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    QFETCH(int, sections);
    const QString path = newPath();
    if (place == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (place == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    }
    Vorna3Device dev;
    // The check is run twice, so the second run, which may take the file from the settings cache,
    // must also list the path.
    QCOMPARE(compare(dev, path, sections), QStringList{path});
    QCOMPARE(compare(dev, path, sections), QStringList{path});
    // With no section chosen, the file is not reported, even when it cannot be read.
    QCOMPARE(compare(dev, path, 0), QStringList());
}

QTEST_MAIN(TestConfigCompare)
#include "tst_configcompare.moc"
