/*
 * Checks the saving and loading of a device configuration file in INI form through saveConfigIni
 * and loadConfigIni. Round trips compare loaded records with the source byte by byte, through
 * their image base types, and then verify the result with compareWithIni. Handwritten fixture
 * files pin down key names and value forms. Data-driven rows pin the reader's defaults, value
 * limits and truncations. Further cases cover how a failed load or save affects the configuration
 * and the file. Every file gets a fresh path in a temporary directory, and fingerprint() captures
 * everything a load may change so that a failed load can be shown to change nothing.
 */
#include "model/records.h"
#include "model/vorna3device.h"
#include "support/fileconfig.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <cmath>
#include <cstring>
#include <functional>

// A value of the configuration that a test looks at after a load.
using Probe = std::function<double(const Vorna3Device &)>;
// Lets a Probe be stored in a QTest data column.
Q_DECLARE_METATYPE(Probe)

namespace
{

// memcmp covers every byte of the object, padding included, so two images compare equal only if
// all of their bytes match.
template <class Image> bool sameImage(const Image &a, const Image &b)
{
    return std::memcmp(&a, &b, sizeof(Image)) == 0;
}

// The raw bytes of an object, used to build the fingerprint.
template <class Image> QByteArray bytesOf(const Image &image)
{
    return QByteArray(reinterpret_cast<const char *>(&image), int(sizeof(Image)));
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    int files = 0;

    // Every test file gets a name of its own: the settings class caches files by path.
    QString newPath() { return dir.filePath(QStringLiteral("f%1.vn3").arg(++files)); }
    // Any failure to create or fully write the file stops the whole test run through qFatal, not
    // just the current test.
    QString writeFile(const QByteArray &content);
    // Everything of the configuration that a load may change, as bytes.
    QByteArray fingerprint(const Vorna3Device &dev);

private slots:
    void roundTrip_data();
    void roundTrip();
    void writerMatchesHandwrittenFile_data();
    void writerMatchesHandwrittenFile();
    void handwrittenValues();
    void readerRules_data();
    void readerRules();
    void deviceNames_data();
    void deviceNames();
    void loadIsNoReset();
    void badFiles_data();
    void badFiles();
    void writerGroups_data();
    void writerGroups();
    void saveKeepsOlderGroups();
    void saveRefusesFaultyFile_data();
    void saveRefusesFaultyFile();
    void saveToUnwritablePath();
    void textForms();
};

QString TestConfigFile::writeFile(const QByteArray &content)
{
    const QString path = newPath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write a test file");
    return path;
}

// The fingerprint holds the model and the name length, then the text of a fresh save, then the
// image part of each record and the raw screen groups and user area. Saving to a new path leaves
// every earlier file alone.
QByteArray TestConfigFile::fingerprint(const Vorna3Device &dev)
{
    QByteArray bytes = bytesOf(dev.model) + bytesOf(dev.nameLength);
    const QString path = newPath();
    if (!dev.saveConfigIni(path))
        qFatal("cannot save a fingerprint");
    bytes += readAll(path);
    // The device fields that no key carries but a load makes.
    for (const PrimCh &r : dev.primCh)
        bytes += bytesOf(static_cast<const PrimChImage &>(r));
    for (const PipeCh &r : dev.pipeCh)
        bytes += bytesOf(static_cast<const PipeChImage &>(r));
    for (const SiteCh &r : dev.siteCh)
        bytes += bytesOf(static_cast<const SiteChImage &>(r));
    for (const ControlCh &r : dev.controlCh)
        bytes += bytesOf(static_cast<const ControlChImage &>(r));
    for (const gui_data_content_t &g : dev.groups)
        bytes += bytesOf(g);
    return bytes + bytesOf(dev.userArea);
}

void TestConfigFile::roundTrip_data()
{
    QTest::addColumn<int>("model");
    // Model 3 is saved with a user area, while 64 and 5 are saved with screen groups, matching the
    // groups that writerGroups expects for each model.
    QTest::newRow("Vorna 3, user area") << 3;
    QTest::newRow("Vorna 4, screen groups") << 64;
    QTest::newRow("Vorna 3 family code 5, screen groups") << 5;
}

// Every field a file carries comes back; the device name fields are made again from the
// names, which the full configuration made the same way.
void TestConfigFile::roundTrip()
{
    QFETCH(int, model);
    Vorna3Device source;
    // The fill is full: after the load, every table count is expected at its maximum.
    FileConfig::fill(source, quint16(model));
    const QString path = newPath();
    QVERIFY(source.saveConfigIni(path));

    Vorna3Device loaded;
    QVERIFY(loaded.loadConfigIni(path));
    QCOMPARE(loaded.model, source.model);
    QCOMPARE(loaded.nameLength, source.nameLength);
    QCOMPARE(loaded.CntPrimCh, MaxPrimCh);
    QCOMPARE(loaded.CntPipeCh, MaxPipeCh);
    QCOMPARE(loaded.CntSiteCh, MaxSiteCh);
    QCOMPARE(loaded.CntControlCh, MaxControlCh);
    // Gives an empty string when the images match, and otherwise a message naming the record kind
    // and index for QVERIFY2.
    auto check = [](bool same, const char *what, int index) {
        return same ? QString() : QStringLiteral("%1 %2 differs").arg(what).arg(index);
    };
    for (int i = 0; i < MaxPrimCh; ++i) {
        // The name is a QString outside the image, so it is compared by itself; the image
        // comparison then covers the remaining bytes, device name included.
        QCOMPARE(loaded.primCh[i].name, source.primCh[i].name);
        const QString e =
            check(sameImage<PrimChImage>(loaded.primCh[i], source.primCh[i]), "primary channel", i);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    for (int i = 0; i < MaxPipeCh; ++i) {
        QCOMPARE(loaded.pipeCh[i].name, source.pipeCh[i].name);
        const QString e =
            check(sameImage<PipeChImage>(loaded.pipeCh[i], source.pipeCh[i]), "pipeline", i);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    for (int i = 0; i < MaxSiteCh; ++i) {
        QCOMPARE(loaded.siteCh[i].name, source.siteCh[i].name);
        const QString e =
            check(sameImage<SiteChImage>(loaded.siteCh[i], source.siteCh[i]), "site", i);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    for (int i = 0; i < MaxControlCh; ++i) {
        QCOMPARE(loaded.controlCh[i].name, source.controlCh[i].name);
        const QString e = check(sameImage<ControlChImage>(loaded.controlCh[i], source.controlCh[i]),
                                "control", i);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    for (int p = 0; p < MaxSettingCom; ++p)
        QVERIFY(sameImage(loaded.settingCom[p], source.settingCom[p]));
    QVERIFY(sameImage(loaded.settingEth, source.settingEth));
    QVERIFY(sameImage(loaded.sysConf, source.sysConf));
    // Only model 3 carries a user area in its file; the other models carry screen groups.
    if (model == 3) {
        QVERIFY(sameImage(loaded.userArea, source.userArea));
    } else {
        for (int j = 0; j < MaxGroups; ++j)
            QVERIFY2(sameImage(loaded.groups[j], source.groups[j]), qPrintable(QString::number(j)));
    }

    // What was read back verifies against the file, in every section.
    QStringList differences;
    loaded.compareWithIni(path, &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList());
}

void TestConfigFile::writerMatchesHandwrittenFile_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("Vorna 3") << "handwritten_vorna3.vn3";
    QTest::newRow("Vorna 4") << "handwritten_vorna4.vn3";
}

// The file written from what a handwritten file held has the same keys with the same
// values: a writer and reader that agreed on a wrong key name or form would fail here.
void TestConfigFile::writerMatchesHandwrittenFile()
{
    QFETCH(QString, fixture);
    // VX_FIXTURES_DIR must be defined when the test is built; it names the directory of the
    // handwritten files.
    const QString source = QStringLiteral(VX_FIXTURES_DIR "/") + fixture;
    Vorna3Device dev;
    QVERIFY(dev.loadConfigIni(source));
    const QString written = newPath();
    QVERIFY(dev.saveConfigIni(written));

    QSettings expected(source, QSettings::IniFormat);
    QSettings actual(written, QSettings::IniFormat);
    // Same key set first, then each value compared as a QVariant, with the failing key named.
    QCOMPARE(actual.allKeys(), expected.allKeys());
    for (const QString &key : expected.allKeys())
        QVERIFY2(actual.value(key) == expected.value(key), qPrintable(key));
}

void TestConfigFile::handwrittenValues()
{
    Vorna3Device v3;
    // The expected values are whatever the handwritten Vorna 3 fixture holds, read through the
    // normal loader.
    QVERIFY(v3.loadConfigIni(QStringLiteral(VX_FIXTURES_DIR "/handwritten_vorna3.vn3")));
    QCOMPARE(v3.model, quint16(3));
    QCOMPARE(v3.primCh[0].name, QStringLiteral("Pressure, inlet"));
    QCOMPARE(v3.primCh[0].arh.arhFlags, quint8(ArhSaveHour | ArhSaveDay));
    QCOMPARE(v3.primCh[0].arh.ArhType(), 2);
    QCOMPARE(v3.pipeCh[0].name, QString::fromUtf8("Пар 1"));
    QCOMPARE(v3.pipeCh[0].QRange_max, 1e6f);
    QCOMPARE(v3.pipeCh[0].PatmDog, 101.325f);
    QCOMPARE(v3.pipeCh[0].arh.arhFlags, quint8(ArhSaveSec | ArhSaveHour | ArhSaveMonth));
    QCOMPARE(QByteArray(v3.siteCh[0].formul), QByteArray("K1+T1Q*2"));
    QCOMPARE(v3.controlCh[0].polar, qint8(-1));
    QCOMPARE(v3.controlCh[0].packch, packSource(1, 0, 1));
    QCOMPARE(v3.settingCom[2].SymTimeout, 15u);
    QCOMPARE(v3.settingCom[2].parity, 2);
    // Addresses hold the first octet in the low byte: 192.0.2.1 and 192.0.2.254.
    QCOMPARE(v3.settingEth.IPadr, 0x010200C0u);
    QCOMPARE(v3.settingEth.IPgtw, 0xFE0200C0u);
    QCOMPARE(v3.sysConf.timezone, qint8(-3));
    QCOMPARE(v3.userArea.cnt, quint16(2));
    QCOMPARE(v3.userArea.UsData[1], packSource(1, 1, 2));

    Vorna3Device v4;
    // For model 64, nameLength comes out as 32, against the 16 bytes used for Vorna 3 names.
    QVERIFY(v4.loadConfigIni(QStringLiteral(VX_FIXTURES_DIR "/handwritten_vorna4.vn3")));
    QCOMPARE(v4.model, quint16(64));
    QCOMPARE(v4.nameLength, quint16(32));
    QCOMPARE(v4.primCh[0].name, QString::fromUtf8("Температура наружного воздуха"));
    QCOMPARE(v4.groups[0].count, qint16(1));
    QCOMPARE(v4.groups[0].isChart, quint8(1));
    QCOMPARE(v4.groups[0].TKey, qint16(5));
    const gui_data_item_t &item = v4.groups[0].items[0];
    QCOMPARE(item.min, 100.0f);
    QCOMPARE(item.max, 1234567.0f);
    QCOMPARE(item.lvl_LH, 1.0f);
    QCOMPARE(item.lvl_HL, -100.0f);
    QCOMPARE(item.lvl_HH, 1000.0f);
    QCOMPARE(item.color, quint16(0xF800));
    QCOMPARE(item.column, quint8(3));
    QCOMPARE(item.column_span, quint8(2));
    QCOMPARE(item.packch, packSource(2, 0, 1));
    QCOMPARE(item.idUnits, quint16(4));
    QCOMPARE(v4.groups[5].TKey, qint16(7));
}

void TestConfigFile::readerRules_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<double>("expected");

    // A file that holds only the model, so every other value comes from the reader's defaults.
    const QByteArray bare = "[STRUCT]\nDevice=3\n";
    QTest::newRow("missing model is 3")
        << QByteArray("[STRUCT]\nCntPrimCh=0\n")
        << Probe([](const Vorna3Device &d) { return d.model; }) << 3.0;
    QTest::newRow("port 3 address defaults to 3")
        << bare << Probe([](const Vorna3Device &d) { return d.settingCom[2].NetAdr; }) << 3.0;
    QTest::newRow("speed index defaults to 3")
        << bare << Probe([](const Vorna3Device &d) { return d.settingCom[0].baudrate; }) << 3.0;
    QTest::newRow("response delay defaults to 5")
        << bare << Probe([](const Vorna3Device &d) { return d.settingCom[1].responseDelay; })
        << 5.0;
    // With no time-out stored, the value depends on the speed index. The rows give 30, 15, 7 and 3
    // for indexes 0 to 3, and a stored 0 counts as missing.
    QTest::newRow("no time-out at speed index 3 gives 3")
        << bare << Probe([](const Vorna3Device &d) { return d.settingCom[0].SymTimeout; }) << 3.0;
    QTest::newRow("Ethernet address defaults")
        << bare << Probe([](const Vorna3Device &d) { return d.settingEth.IPadr; })
        << double(DeviceDefaults::ethAddress);
    QTest::newRow("backlight defaults to 300")
        << bare << Probe([](const Vorna3Device &d) { return d.sysConf.lightT; }) << 300.0;
    QTest::newRow("time zone defaults to 2")
        << bare << Probe([](const Vorna3Device &d) { return d.sysConf.timezone; }) << 2.0;

    auto port = [](const char *keys) {
        return QByteArray("[STRUCT]\nDevice=3\n[SettingCom1]\n") + keys + "\n";
    };
    auto timeout = Probe([](const Vorna3Device &d) { return d.settingCom[0].SymTimeout; });
    QTest::newRow("no time-out at speed index 1 gives 15") << port("baudrate=1") << timeout << 15.0;
    QTest::newRow("no time-out at speed index 0 gives 30") << port("baudrate=0") << timeout << 30.0;
    QTest::newRow("a zero time-out takes the fallback")
        << port("baudrate=2\nSymTimeout=0") << timeout << 7.0;
    // Index 40 gives 3, the same as index 3, and not the result of shifting by 40 bits.
    QTest::newRow("a huge speed index never shifts by its width")
        << port("baudrate=40") << timeout << 3.0;
    QTest::newRow("a stored time-out is kept")
        << port("baudrate=1\nSymTimeout=12") << timeout << 12.0;

    auto prim = [](const char *keys) {
        return QByteArray("[STRUCT]\nDevice=3\nCntPrimCh=1\n[PrimCh1]\n") + keys + "\n";
    };
    // 70000 - 65536 = 4464: only the low 16 bits are kept.
    QTest::newRow("an int keeps its low 16 bits")
        << prim("Channel=70000") << Probe([](const Vorna3Device &d) { return d.primCh[0].Channel; })
        << 4464.0;
    QTest::newRow("an int that is no integer reads 0")
        << prim("type=1.5") << Probe([](const Vorna3Device &d) { return d.primCh[0].type; }) << 0.0;
    QTest::newRow("a float that is no number takes its default")
        << prim("min=abc") << Probe([](const Vorna3Device &d) { return d.primCh[0].min; }) << 0.0;
    // Unquoted, QSettings reads 1,5 as a list of two strings, and the reader still makes 1.5 of
    // it.
    QTest::newRow("a float with an unquoted decimal comma")
        << prim("min=1,5") << Probe([](const Vorna3Device &d) { return d.primCh[0].min; }) << 1.5;
    QTest::newRow("a missing discretisation is 1")
        << prim("type=2") << Probe([](const Vorna3Device &d) { return d.primCh[0].discrT; }) << 1.0;
    QTest::newRow("bool FALSE in capitals")
        << prim("ArhSaveHour=FALSE")
        << Probe([](const Vorna3Device &d) { return d.primCh[0].arh.arhFlags & ArhSaveHour; })
        << 0.0;
    QTest::newRow("bool 0") << prim("ArhSaveDay=0") << Probe([](const Vorna3Device &d) {
        return d.primCh[0].arh.arhFlags & ArhSaveDay;
    }) << 0.0;
    QTest::newRow("bool of any other text is true")
        << prim("ArhSaveSec=yes")
        << Probe([](const Vorna3Device &d) { return d.primCh[0].arh.arhFlags & ArhSaveSec; })
        << double(ArhSaveSec);
    // 19 = 16 + 3, and the low 4 bits give 3.
    QTest::newRow("archive kind keeps its low 4 bits")
        << prim("ArhType=19")
        << Probe([](const Vorna3Device &d) { return d.primCh[0].arh.ArhType(); }) << 3.0;
    // A file with no ServiceVer whose constant channel has featsens 8 takes max (12.5) as its
    // value, in place of data (3).
    QTest::newRow("old constant takes its maximum")
        << prim("featsens=8\nmax=12.5\ndata=3")
        << Probe([](const Vorna3Device &d) { return d.primCh[0].data; }) << 12.5;
    QTest::newRow("constant of a versioned file keeps its value")
        << QByteArray("[STRUCT]\nServiceVer=1\nDevice=3\nCntPrimCh=1\n[PrimCh1]\nfeatsens=8\n"
                      "max=12.5\ndata=3\n")
        << Probe([](const Vorna3Device &d) { return d.primCh[0].data; }) << 3.0;
    // A Vorna 4 file with featsens 0 and the same max and data keeps data as its value.
    QTest::newRow("constant of a Vorna 4 file keeps its value")
        << QByteArray("[STRUCT]\nDevice=64\nCntPrimCh=1\n[PrimCh1]\nfeatsens=0\nmax=12.5\n"
                      "data=3\n")
        << Probe([](const Vorna3Device &d) { return d.primCh[0].data; }) << 3.0;

    auto site = Probe([](const Vorna3Device &d) { return d.siteCh[0].mindT; });
    QTest::newRow("a minimum difference that is no number is 3")
        << QByteArray("[STRUCT]\nCntSiteCh=1\n[SiteCh1]\nmindT=abc\n") << site << 3.0;
    // 255 stored in a signed byte reads back as -1.
    QTest::newRow("a signed byte keeps its sign")
        << QByteArray("[STRUCT]\nCntControlCh=1\n[ControlCh1]\npolar=255\n")
        << Probe([](const Vorna3Device &d) { return d.controlCh[0].polar; }) << -1.0;
    // -1 keeps its 32-bit pattern and reads as 4294967295.
    QTest::newRow("a uint keeps its 32-bit pattern")
        << QByteArray("[STRUCT]\nDevice=3\n[SettingEth]\nIPgtw=4261544128\nIPadr=-1\n")
        << Probe([](const Vorna3Device &d) { return d.settingEth.IPadr; }) << 4294967295.0;

    auto v4 = [](const char *keys) {
        // In QSettings INI text, a backslash in a key stands for the '/' between subgroups, so
        // Group0\count is Groupes/Group0/count.
        return QByteArray("[STRUCT]\nDevice=64\n[Groupes]\nGroup0\\count=1\n") + keys + "\n";
    };
    auto itemMin = Probe([](const Vorna3Device &d) { return d.groups[0].items[0].min; });
    QTest::newRow("typed float")
        << v4("Group0\\Item0\\min=@Variant(\\0\\0\\0\\x87\\x42\\xc8\\0\\0)") << itemMin << 100.0;
    QTest::newRow("typed float given as plain text")
        << v4("Group0\\Item0\\min=1.5") << itemMin << 1.5;
    QTest::newRow("typed float given as other text")
        << v4("Group0\\Item0\\min=abc") << itemMin << 0.0;
    // Here the reader makes an absent signal maximum 100, while the comparison in the other test
    // treats an absent maximum as 0.
    QTest::newRow("a missing signal maximum is 100")
        << v4("") << Probe([](const Vorna3Device &d) { return d.groups[0].items[0].max; }) << 100.0;
    QTest::newRow("a missing signal colour is 65535")
        << v4("") << Probe([](const Vorna3Device &d) { return d.groups[0].items[0].color; })
        << 65535.0;

    // Nothing from a file leaves a table.
    QTest::newRow("huge count is cut to the table")
        << QByteArray("[STRUCT]\nCntPrimCh=1000\n")
        << Probe([](const Vorna3Device &d) { return d.CntPrimCh; }) << 32.0;
    QTest::newRow("negative count is none")
        << QByteArray("[STRUCT]\nCntPipeCh=-5\n")
        << Probe([](const Vorna3Device &d) { return d.CntPipeCh; }) << 0.0;
    // 4294967313 = 2^32 + 17, so the low 32 bits give 17, and the table cuts that to 16.
    QTest::newRow("count beyond 32 bits keeps its low bits, then is cut")
        << QByteArray("[STRUCT]\nCntSiteCh=4294967313\n")
        << Probe([](const Vorna3Device &d) { return d.CntSiteCh; }) << 16.0;
    QTest::newRow("count that is no number is none")
        << QByteArray("[STRUCT]\nCntControlCh=many\n")
        << Probe([](const Vorna3Device &d) { return d.CntControlCh; }) << 0.0;
    QTest::newRow("screen-group count is cut to 15")
        << QByteArray("[STRUCT]\nDevice=64\n[Groupes]\nGroup3\\count=99\n")
        << Probe([](const Vorna3Device &d) { return d.groups[3].count; }) << 15.0;
    QTest::newRow("negative screen-group count is none")
        << QByteArray("[STRUCT]\nDevice=64\n[Groupes]\nGroup3\\count=-1\n")
        << Probe([](const Vorna3Device &d) { return d.groups[3].count; }) << 0.0;
    // The count is cut to 32, yet the next row shows that word 31 is still read.
    QTest::newRow("user-area count above 32 is 32")
        << QByteArray("[STRUCT]\nDevice=3\n[UserArea]\ncnt=40\nUsData31=7\n")
        << Probe([](const Vorna3Device &d) { return d.userArea.cnt; }) << 32.0;
    QTest::newRow("user-area word 31 of a count above 32")
        << QByteArray("[STRUCT]\nDevice=3\n[UserArea]\ncnt=40\nUsData31=7\n")
        << Probe([](const Vorna3Device &d) { return d.userArea.UsData[31]; }) << 7.0;
    // A reference to a record that does not exist is kept for the check to report.
    QTest::newRow("channel reference past the table is kept")
        << QByteArray("[STRUCT]\nCntPipeCh=1\n[PipeCh1]\nchT=200\n")
        << Probe([](const Vorna3Device &d) { return d.pipeCh[0].chT; }) << 200.0;
    QTest::newRow("pipeline reference past the table is kept")
        << QByteArray("[STRUCT]\nCntSiteCh=1\n[SiteCh1]\nTrGive1=9\n")
        << Probe([](const Vorna3Device &d) { return d.siteCh[0].TrGive1; }) << 9.0;
    // 257 = 256 + 1, and only the low byte, 1, is kept.
    QTest::newRow("a reference keeps the low byte of a larger number")
        << QByteArray("[STRUCT]\nCntPipeCh=1\n[PipeCh1]\nchP=257\n")
        << Probe([](const Vorna3Device &d) { return d.pipeCh[0].chP; }) << 1.0;
    QTest::newRow("packed reference past its table is kept")
        << QByteArray("[STRUCT]\nCntControlCh=1\n[ControlCh1]\npackch=65280\n")
        << Probe([](const Vorna3Device &d) { return d.controlCh[0].packch; }) << 65280.0;
    QTest::newRow("packed reference of another kind is kept")
        << QByteArray("[STRUCT]\nCntControlCh=1\n[ControlCh1]\npackch=65283\n")
        << Probe([](const Vorna3Device &d) { return d.controlCh[0].packch; }) << 65283.0;
    QTest::newRow("user-area word past its table is kept")
        << QByteArray("[STRUCT]\nDevice=3\n[UserArea]\ncnt=1\nUsData0=65281\n")
        << Probe([](const Vorna3Device &d) { return d.userArea.UsData[0]; }) << 65281.0;
    QTest::newRow("screen signal past its table is kept")
        << QByteArray("[STRUCT]\nDevice=64\n[Groupes]\nGroup0\\count=1\nGroup0\\Item0\\packch=3073\n")
        << Probe([](const Vorna3Device &d) { return d.groups[0].items[0].packch; }) << 3073.0;
}

void TestConfigFile::readerRules()
{
    QFETCH(QByteArray, ini);
    QFETCH(Probe, probe);
    QFETCH(double, expected);
    Vorna3Device dev;
    // Each row gets its own file, so the settings cache never serves a file from an earlier row.
    QVERIFY(dev.loadConfigIni(writeFile(ini)));
    QCOMPARE(probe(dev), expected);
}

void TestConfigFile::deviceNames_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("devName");
    QTest::addColumn<int>("nameLength");
    const QString cyrillic = QString::fromUtf8("Расход газа на котельную");
    QTest::newRow("Vorna 3: Windows-1251 in 16 bytes")
        << QByteArray("3") << cyrillic
        << QTextCodec::codecForName("Windows-1251")->fromUnicode(cyrillic).left(15) << 16;
    QTest::newRow("Vorna 4: UTF-8 in 32 bytes")
        << QByteArray("64") << cyrillic << cyrillic.toUtf8().left(31) << 32;
    QTest::newRow("Vorna 4: a short name whole")
        << QByteArray("65") << QStringLiteral("T1") << QByteArray("T1") << 32;
}

void TestConfigFile::deviceNames()
{
    QFETCH(QByteArray, device);
    QFETCH(QString, name);
    QFETCH(QByteArray, devName);
    QFETCH(int, nameLength);
    Vorna3Device source;
    // Only the model is given; the load is expected to derive nameLength from it.
    source.model = quint16(device.toInt());
    source.CntPrimCh = 1;
    source.primCh[0].name = name;
    source.CntSiteCh = 1;
    source.siteCh[0].name = name;
    // The site channel shares the name, so both device name fields are checked. The formula's
    // letter case must survive the round trip.
    std::strcpy(source.siteCh[0].formul, "k1*t2q+U3");
    const QString path = newPath();
    QVERIFY(source.saveConfigIni(path));

    Vorna3Device dev;
    QVERIFY(dev.loadConfigIni(path));
    QCOMPARE(dev.nameLength, quint16(nameLength));
    QCOMPARE(dev.primCh[0].name, name);
    QCOMPARE(QByteArray(dev.primCh[0].devName), devName);
    QCOMPARE(QByteArray(dev.siteCh[0].devName), devName);
    QCOMPARE(QByteArray(dev.siteCh[0].formul), QByteArray("k1*t2q+U3"));
}

// A load writes what the file carries and nothing else.
void TestConfigFile::loadIsNoReset()
{
    Vorna3Device dev;
    FileConfig::fill(dev, 64);
    PrimCh &first = dev.primCh[0];
    // value2 and the high archive bits are not carried by any key, so after the load they must be
    // unchanged.
    first.value2 = 42;
    first.arh.arhFlags = 0xF0 | ArhSaveSec;
    // 0xA0 leaves the low 4 bits, where ArhType is stored, at zero.
    first.arh.arhKind = 0xA0;
    first.arh.carried[0] = 0x5A;
    const PrimCh second = dev.primCh[1];
    const gui_data_item_t laterItem = dev.groups[0].items[1];
    const UserArea area = dev.userArea;
    const SysConf sys = dev.sysConf;

    QVERIFY(dev.loadConfigIni(writeFile("[STRUCT]\nDevice=64\nCntPrimCh=1\n[PrimCh1]\ntype=2\n"
                                        "ArhType=2\n[Groupes]\nGroup0\\count=1\n")));
    QCOMPARE(dev.CntPrimCh, 1);
    // The file carries no pipeline count, and the count reads as 0, not as the filled value.
    QCOMPARE(dev.CntPipeCh, 0);
    QCOMPARE(first.type, 2);
    QCOMPARE(first.value2, 42.0f);
    // Each archive bit follows its own key or default; the other bits stay.
    QCOMPARE(first.arh.arhFlags, quint8(0xF0 | ArhSaveHour | ArhSaveDay | ArhSaveMonth));
    // ArhType=2 fills the low 4 bits and the high bits stay, so 0xA0 becomes 0xA2.
    QCOMPARE(first.arh.arhKind, quint8(0xA2));
    QCOMPARE(first.arh.carried[0], quint8(0x5A));
    // The file's count is 1, so the second record is never touched, its name included.
    QVERIFY(sameImage<PrimChImage>(dev.primCh[1], second));
    QCOMPARE(dev.primCh[1].name, second.name);
    // Group 0 has a count of 1 in the file, so item 1 is past it and stays as filled.
    QVERIFY(sameImage(dev.groups[0].items[1], laterItem));
    QVERIFY(sameImage(dev.userArea, area));
    // Keys the file does not carry in a block it does.
    QCOMPARE(dev.sysConf.SoundEn, sys.SoundEn);
    QCOMPARE(dev.sysConf.UserArhT, sys.UserArhT);
}

void TestConfigFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("place");
    QByteArray junk;
    // 4096 bytes of fixed pseudo-random content; the same bytes are built on every run.
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919 + 13) % 256));
    QTest::newRow("empty") << QByteArray() << "file";
    QTest::newRow("binary junk") << junk << "file";
    QTest::newRow("truncated group line")
        << QByteArray("[STRUCT]\nDevice=64\nCntPrimCh=1\n[PrimCh1\ntype=2\n") << "file";
    QTest::newRow("line without an equals sign in a group read last")
        << QByteArray("[STRUCT]\nDevice=64\nCntPrimCh=1\n[PrimCh1]\ntype=2\n[SysConf]\n"
                      "timezone=5\nnot a key\n")
        << "file";
    // The faulty line is in a group the loader never reads, and the file still fails.
    QTest::newRow("line without an equals sign in a group never read")
        << QByteArray("[STRUCT]\nDevice=64\n[UserArea]\nnot a key\n") << "file";
    QTest::newRow("no STRUCT group") << QByteArray("[PrimCh1]\ntype=2\n") << "file";
    QTest::newRow("missing file") << QByteArray() << "missing";
    QTest::newRow("directory in the file's place") << QByteArray() << "directory";
}

// A failed read leaves the configuration exactly as it was, also on a second try, when
// the settings class would take the file from its cache.
void TestConfigFile::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, place);
    QString path;
    if (place == QLatin1String("file")) {
        path = writeFile(content);
    } else {
        path = newPath();
        if (place == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(path));
    }
    Vorna3Device dev;
    // Model 65 with a full fill, so all records and screen groups carry values that a partial load
    // could overwrite.
    FileConfig::fill(dev, 65);
    const QByteArray before = fingerprint(dev);
    QVERIFY(!dev.loadConfigIni(path));
    QVERIFY(fingerprint(dev) == before);
    // The second load of the same path must fail again and still leave the fingerprint unchanged.
    QVERIFY(!dev.loadConfigIni(path));
    QVERIFY(fingerprint(dev) == before);
}

void TestConfigFile::writerGroups_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("groups");
    const QStringList common = {"STRUCT",      "SettingCom1", "SettingCom2",
                                "SettingCom3", "SettingEth",  "SysConf"};
    QTest::newRow("model 3: user area") << 3 << (common + QStringList{"UserArea"});
    QTest::newRow("model 5: screen groups") << 5 << (common + QStringList{"Groupes"});
    QTest::newRow("model 65: screen groups") << 65 << (common + QStringList{"Groupes"});
}

void TestConfigFile::writerGroups()
{
    QFETCH(int, model);
    QFETCH(QStringList, groups);
    Vorna3Device dev;
    // Only the model is set, so every count stays 0 and no record groups are written.
    dev.model = quint16(model);
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));

    QSettings ini(path, QSettings::IniFormat);
    QStringList actual = ini.childGroups();
    actual.sort();
    groups.sort();
    QCOMPARE(actual, groups);
    // Every save writes ServiceVer 1, which the reader uses to tell current files from old ones,
    // as the constant rows show.
    QCOMPARE(ini.value("STRUCT/ServiceVer").toString(), QStringLiteral("1"));
    QCOMPARE(ini.value("STRUCT/Device").toInt(), model);
    QCOMPARE(ini.value("STRUCT/CntPrimCh").toString(), QStringLiteral("0"));
    if (model == 3) {
        ini.beginGroup("UserArea");
        QCOMPARE(ini.childKeys(), QStringList{"cnt"});
        QCOMPARE(ini.value("cnt").toString(), QStringLiteral("0"));
    } else {
        ini.beginGroup("Groupes");
        QCOMPARE(ini.childGroups(),
                 (QStringList{"Group0", "Group1", "Group2", "Group3", "Group4", "Group5"}));
        ini.beginGroup("Group0");
        QStringList keys = ini.childKeys();
        keys.sort();
        // With a count of 0, each group holds only its three keys and no item subgroups.
        QCOMPARE(keys, (QStringList{"TKey", "count", "isChart"}));
        QCOMPARE(ini.childGroups(), QStringList());
    }
}

// Saving never clears the file: groups of an older save stay, and the count decides.
void TestConfigFile::saveKeepsOlderGroups()
{
    Vorna3Device dev;
    dev.CntPrimCh = 5;
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));
    // The second save to the same path writes a smaller count over the first.
    dev.CntPrimCh = 2;
    QVERIFY(dev.saveConfigIni(path));

    QSettings ini(path, QSettings::IniFormat);
    // The PrimCh5 group of the first save is still in the file, but the stored count of 2 limits
    // what a load reads.
    QVERIFY(ini.childGroups().contains("PrimCh5"));
    QCOMPARE(ini.value("STRUCT/CntPrimCh").toInt(), 2);
    Vorna3Device loaded;
    QVERIFY(loaded.loadConfigIni(path));
    QCOMPARE(loaded.CntPrimCh, 2);
}

void TestConfigFile::saveRefusesFaultyFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("section line without its bracket") << QByteArray("[STRUCT\nDevice=3\n");
    QTest::newRow("line without an equals sign") << QByteArray("[STRUCT]\nDevice=3\nnot a key\n");
}

// A save over a file the settings class rejects leaves that file as it was.
void TestConfigFile::saveRefusesFaultyFile()
{
    QFETCH(QByteArray, content);
    const QString path = writeFile(content);
    Vorna3Device dev;
    // The save is tried twice, to cover the cached file as well; the file's bytes must stay
    // exactly as written.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY(!dev.saveConfigIni(path));
        QCOMPARE(readAll(path), content);
    }
}

void TestConfigFile::saveToUnwritablePath()
{
    Vorna3Device dev;
    const QString plainFile = writeFile("not a folder");
    // The path runs through a plain file, so no folder can be made for it.
    QVERIFY(!dev.saveConfigIni(plainFile + QStringLiteral("/inside/config.vn3")));
    const QString folder = newPath();
    QVERIFY(QDir().mkpath(folder));
    // The target path is an existing directory.
    QVERIFY(!dev.saveConfigIni(folder));
}

// The text the file holds for the value forms.
void TestConfigFile::textForms()
{
    Vorna3Device dev;
    dev.model = 64;
    dev.CntPipeCh = 1;
    dev.pipeCh[0].name = QStringLiteral("a,b");
    // 1234567 is written as 1.23457e+06 (six significant digits) and read back as 1234570.
    dev.pipeCh[0].Ksh = 1234567;
    dev.pipeCh[0].arh.arhFlags = ArhSaveHour;
    dev.CntSiteCh = 1;
    std::memset(dev.siteCh[0].formul, 'K', FormulaSize); // a field without its zero byte
    // scale gets a value that has no zero byte, and the written line must still hold exactly
    // FormulaSize letters.
    dev.siteCh[0].scale = 0x41414141;
    dev.settingEth.IPadr = 0x010200C0u;
    dev.groups[0].count = 1;
    dev.groups[0].items[0].min = 100;
    // The signal maximum keeps all seven digits on reload, unlike Ksh, since screen-group floats
    // are written in their typed form.
    dev.groups[0].items[0].max = 1234567;
    const QString path = newPath();
    QVERIFY(dev.saveConfigIni(path));

    const QByteArray text = readAll(path);
    QVERIFY(text.contains("\nKsh=1.23457e+06\n"));
    // The comma makes the writer quote the name, and the quoted name reads back whole.
    QVERIFY(text.contains("\nname=\"a,b\"\n"));
    QVERIFY(text.contains("\nArhSaveHour=true\n"));
    QVERIFY(text.contains("\nArhSaveDay=false\n"));
    // 16908480 is 0x010200C0 written as an unsigned decimal.
    QVERIFY(text.contains("\nIPadr=16908480\n"));
    QVERIFY(text.contains("\nformul=" + QByteArray(FormulaSize, 'K') + "\n"));
    QVERIFY(text.contains("\nGroup0\\Item0\\min=@Variant(\\0\\0\\0\\x87\\x42\\xc8\\0\\0)\n"));

    Vorna3Device loaded;
    QVERIFY(loaded.loadConfigIni(path));
    QCOMPARE(loaded.pipeCh[0].name, QStringLiteral("a,b"));
    QCOMPARE(loaded.pipeCh[0].Ksh, 1234570.0f);
    QCOMPARE(loaded.groups[0].items[0].max, 1234567.0f);
    // The loaded formula is one letter shorter, which leaves room for the field's terminating
    // zero.
    QCOMPARE(QByteArray(loaded.siteCh[0].formul), QByteArray(FormulaSize - 1, 'K'));
}

QTEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
