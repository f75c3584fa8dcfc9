/*
 * Checks the field maps of Vorna3Device, which tie each numbered field of a device record to an
 * offset and a byte size in the older (V3) and newer (V4) device families. Each test builds its
 * own Vorna3Device and reads its fieldMaps array, indexed by FieldMapKind. The tests cover each
 * map's length and which numbers carry a field in each family, and the sizes that differ between
 * families. They also check that no field overruns its image or overlaps another, and that
 * fieldAddress and fieldMapOf resolve numbers and device kinds. The static helpers numbers and
 * imageSize hold the logic that several tests share.
 */
#include "model/vorna3device.h"

#include <QTest>

#include <cstring>

// The field maps are part of the device protocol: these tests pin the shape of each
// map and check that every number addresses the bytes of the field it names.
class TestFieldMaps : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void familyDifferences_data();
    void familyDifferences();
    void fieldsLieInsideTheirImage_data();
    void fieldsLieInsideTheirImage();
    void numbersAddressTheirFields_data();
    void numbersAddressTheirFields();
    void groupSignalNumbers_data();
    void groupSignalNumbers();
    void deviceKinds_data();
    void deviceKinds();

private:
    static QList<int> numbers(const FieldMap &map, bool vorna4);
    static int imageSize(FieldMapKind kind);
};

// Keeps the numbers of entries whose size in the chosen family is nonzero, in map order, so a
// field present in only one family counts for that family alone.
QList<int> TestFieldMaps::numbers(const FieldMap &map, bool vorna4)
{
    QList<int> result;
    for (const FieldMapEntry &e : map.fields)
        if (e.size(vorna4) != 0)
            result << e.number;
    return result;
}

// Byte size of the structure that a map kind describes. Any kind not named in the switch, MapGroup
// among them, falls back to gui_data_content_t.
int TestFieldMaps::imageSize(FieldMapKind kind)
{
    switch (kind) {
    case MapPrimCh:
        return int(sizeof(PrimChImage));
    case MapPipe:
        return int(sizeof(PipeChImage));
    case MapSite:
        return int(sizeof(SiteChImage));
    case MapControl:
        return int(sizeof(ControlChImage));
    case MapSettingCom:
        return int(sizeof(SettingCom));
    case MapSettingEth:
        return int(sizeof(SettingEth));
    case MapSysConf:
        return int(sizeof(SysConf));
    default:
        return int(sizeof(gui_data_content_t));
    }
}

// Each row gives the entry count and, for each family, how many entries have a size and the
// highest such number. For example, the pipeline map has 69 entries: 35 in V3 ending at 67 and 36
// in V4 ending at 68, because number 68 (archive rules) has size 0 in V3. lastV3 of -1 marks the
// screen group, which has no V3 fields.
void TestFieldMaps::shape_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("deviceKind");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("fieldsV3");
    QTest::addColumn<int>("lastV3");
    QTest::addColumn<int>("fieldsV4");
    QTest::addColumn<int>("lastV4");
    QTest::newRow("primary channel") << int(MapPrimCh) << 0 << 20 << 14 << 18 << 15 << 19;
    QTest::newRow("pipeline") << int(MapPipe) << 1 << 69 << 35 << 67 << 36 << 68;
    QTest::newRow("site") << int(MapSite) << 2 << 37 << 23 << 35 << 24 << 36;
    QTest::newRow("control channel") << int(MapControl) << 3 << 14 << 8 << 13 << 8 << 13;
    QTest::newRow("serial port") << int(MapSettingCom) << 8 << 11 << 8 << 10 << 6 << 10;
    QTest::newRow("ethernet") << int(MapSettingEth) << 8 << 13 << 8 << 12 << 8 << 12;
    QTest::newRow("system") << int(MapSysConf) << 16 << 19 << 13 << 13 << 14 << 18;
    QTest::newRow("screen group") << int(MapGroup) << 17 << 26 << 0 << -1 << 13 << 25;
}

void TestFieldMaps::shape()
{
    QFETCH(int, kind);
    QFETCH(int, deviceKind);
    QFETCH(int, length);
    QFETCH(int, fieldsV3);
    QFETCH(int, lastV3);
    QFETCH(int, fieldsV4);
    QFETCH(int, lastV4);

    Vorna3Device device;
    const FieldMap &map = device.fieldMaps[kind];
    QCOMPARE(map.deviceKind, deviceKind);
    QCOMPARE(map.length(), length);
    // Entries are stored densely, with entry n holding number n, so entry() can act as an index
    // and must return null for -1 and for the length itself.
    for (int n = 0; n < map.length(); ++n)
        QCOMPARE(int(map.fields[size_t(n)].number), n);
    QVERIFY(!map.entry(length));
    QVERIFY(!map.entry(-1));

    const QList<int> v3 = numbers(map, false);
    const QList<int> v4 = numbers(map, true);
    QCOMPARE(v3.size(), fieldsV3);
    QCOMPARE(v4.size(), fieldsV4);
    // An empty V3 list is mapped to -1 so it can be compared with the screen group row; v4.last()
    // relies on every row having at least one V4 field.
    QCOMPARE(v3.isEmpty() ? -1 : v3.last(), lastV3);
    QCOMPARE(v4.last(), lastV4);
    // Number 0 never carries a field in either family.
    QVERIFY(!v3.contains(0));
    QVERIFY(!v4.contains(0));
}

void TestFieldMaps::familyDifferences_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("sizeV3");
    QTest::addColumn<int>("sizeV4");
    QTest::newRow("primary channel name") << int(MapPrimCh) << 2 << 16 << 32;
    QTest::newRow("pipeline name") << int(MapPipe) << 2 << 16 << 32;
    QTest::newRow("site name") << int(MapSite) << 2 << 16 << 32;
    QTest::newRow("control channel name") << int(MapControl) << 2 << 16 << 32;
    QTest::newRow("primary channel archive rules") << int(MapPrimCh) << 19 << 0 << 4;
    QTest::newRow("pipeline archive rules") << int(MapPipe) << 68 << 0 << 4;
    QTest::newRow("site archive rules") << int(MapSite) << 36 << 0 << 4;
    QTest::newRow("formula") << int(MapSite) << 33 << 48 << 48;
    QTest::newRow("port nbits") << int(MapSettingCom) << 3 << 1 << 0;
    QTest::newRow("port SymTimeout") << int(MapSettingCom) << 9 << 4 << 0;
    QTest::newRow("port baudrate") << int(MapSettingCom) << 2 << 2 << 2;
    QTest::newRow("system lightT") << int(MapSysConf) << 7 << 2 << 0;
    QTest::newRow("system SlideEn") << int(MapSysConf) << 12 << 2 << 0;
    QTest::newRow("system SoundEn") << int(MapSysConf) << 16 << 0 << 2;
    QTest::newRow("system Locale") << int(MapSysConf) << 17 << 0 << 1;
    QTest::newRow("system UserArhT") << int(MapSysConf) << 18 << 0 << 2;
    QTest::newRow("system devText") << int(MapSysConf) << 2 << 20 << 20;
    QTest::newRow("one byte of featsens") << int(MapPrimCh) << 9 << 1 << 1;
    QTest::newRow("one byte of typesens") << int(MapPrimCh) << 10 << 1 << 1;
    QTest::newRow("one byte of scale") << int(MapSite) << 34 << 1 << 1;
    QTest::newRow("one byte of tmedium") << int(MapPipe) << 1 << 1 << 1;
    QTest::newRow("one byte of type_site") << int(MapSite) << 1 << 1 << 1;
    QTest::newRow("one byte of typecontrol") << int(MapControl) << 1 << 1 << 1;
    QTest::newRow("one byte of port parity") << int(MapSettingCom) << 4 << 1 << 1;
    QTest::newRow("primary number 3 has no field") << int(MapPrimCh) << 3 << 0 << 0;
    QTest::newRow("pipeline number 46 has no field") << int(MapPipe) << 46 << 0 << 0;
    QTest::newRow("site number 31 has no field") << int(MapSite) << 31 << 0 << 0;
    QTest::newRow("group levels as one field") << int(MapGroup) << 18 << 0 << 16;
}

void TestFieldMaps::familyDifferences()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(int, sizeV3);
    QFETCH(int, sizeV4);
    Vorna3Device device;
    // entry() returns an entry even when both sizes are zero, as the "has no field" rows show, so
    // the null check here only proves that the number lies within the map.
    const FieldMapEntry *e = device.fieldMaps[kind].entry(number);
    QVERIFY(e);
    QCOMPARE(int(e->sizeV3), sizeV3);
    QCOMPARE(int(e->sizeV4), sizeV4);
}

void TestFieldMaps::fieldsLieInsideTheirImage_data()
{
    QTest::addColumn<int>("kind");
    // One row per map kind, named by its index.
    for (int k = 0; k < FieldMapCount; ++k)
        QTest::newRow(qPrintable(QString::number(k))) << k;
}

// A field that reaches into its neighbour or past the image would corrupt the record.
void TestFieldMaps::fieldsLieInsideTheirImage()
{
    QFETCH(int, kind);
    Vorna3Device device;
    const FieldMap &map = device.fieldMaps[kind];
    for (const bool vorna4 : {false, true}) {
        // owner records, for each byte, the number of the field that claimed it, with -1 meaning
        // free. The vector spans the image plus one gui_data_item_t so that group signal fields
        // get their own region after the image. It is rebuilt for each family, since the two
        // layouts are checked independently.
        QVector<int> owner(imageSize(FieldMapKind(kind)) + int(sizeof(gui_data_item_t)), -1);
        for (const FieldMapEntry &e : map.fields) {
            const int size = e.size(vorna4);
            if (size == 0)
                continue;
            // In the group map, numbers from GroupSignalBase on address a field inside one signal
            // item. Their offset is therefore bounded by the item size rather than the image size,
            // and they are shifted past the image in owner so they cannot collide with the group's
            // own fields.
            const bool signal = kind == MapGroup && e.number >= GroupSignalBase;
            const int limit = signal ? int(sizeof(gui_data_item_t)) : imageSize(FieldMapKind(kind));
            QVERIFY2(e.offset + size <= limit, qPrintable(QString::number(e.number)));
            const int base = signal ? imageSize(FieldMapKind(kind)) : 0;
            for (int b = base + e.offset; b < base + e.offset + size; ++b) {
                QVERIFY2(owner[b] == -1,
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(e.number).arg(owner[b])));
                owner[b] = e.number;
            }
        }
    }
}

void TestFieldMaps::numbersAddressTheirFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("expected"); // byte offset of the named field in the device object

    Vorna3Device d;
    // Offsets are taken relative to the start of this instance; numbersAddressTheirFields compares
    // them against a different instance, which works because the offset depends only on the class
    // layout.
    auto at = [&d](const void *field) {
        return int(reinterpret_cast<const char *>(field) - reinterpret_cast<const char *>(&d));
    };
    QTest::newRow("primary maxsens") << int(MapPrimCh) << 3 << 12 << at(&d.primCh[3].maxsens);
    QTest::newRow("primary archive rules") << int(MapPrimCh) << 31 << 19 << at(&d.primCh[31].arh);
    QTest::newRow("pipeline Kkr") << int(MapPipe) << 7 << 40 << at(&d.pipeCh[7].Kkr);
    QTest::newRow("pipeline bAutoSteam") << int(MapPipe) << 0 << 67 << at(&d.pipeCh[0].bAutoSteam);
    QTest::newRow("site formula") << int(MapSite) << 15 << 33 << at(d.siteCh[15].formul);
    QTest::newRow("site type_Acc") << int(MapSite) << 2 << 35 << at(&d.siteCh[2].type_Acc);
    QTest::newRow("control teleoff") << int(MapControl) << 5 << 12 << at(&d.controlCh[5].teleoff);
    QTest::newRow("port NetAdr") << int(MapSettingCom) << 2 << 10 << at(&d.settingCom[2].NetAdr);
    QTest::newRow("ethernet IPNTP2") << int(MapSettingEth) << 0 << 12 << at(&d.settingEth.IPNTP2);
    QTest::newRow("system UserArhT") << int(MapSysConf) << 0 << 18 << at(&d.sysConf.UserArhT);
    QTest::newRow("group TKey") << int(MapGroup) << 5 << 2 << at(&d.groups[5].TKey);
}

void TestFieldMaps::numbersAddressTheirFields()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, number);
    QFETCH(int, expected);
    Vorna3Device d;
    const FieldMapEntry *e = nullptr;
    // fieldAddress resolves kind, array index and field number to an address inside d and reports
    // the matching entry through the last argument.
    const char *field = d.fieldAddress(FieldMapKind(kind), index, number, &e);
    QVERIFY(field);
    QCOMPARE(int(field - reinterpret_cast<const char *>(&d)), expected);
    QCOMPARE(int(e->number), number);
}

// In the rows, a signal number's high nibble minus one selects the signal, and its low nibble
// selects the field. For example, 34 is 0x22, which gives signal 1 and field 2 (levels, 16 bytes),
// and 249 is 0xF9, which gives signal 14 and field 9 (idUnits). The low nibbles 10 and 15 (26, 47,
// 250) and header number 4 have no field.
void TestFieldMaps::groupSignalNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("signal"); // -1: no field
    QTest::addColumn<int>("size");
    QTest::newRow("count") << 1 << -1 << 2;
    QTest::newRow("signal 0 min") << 16 << 0 << 4;
    QTest::newRow("signal 0 idUnits") << 25 << 0 << 2;
    QTest::newRow("signal 1 min") << 32 << 1 << 4;
    QTest::newRow("signal 1 levels") << 34 << 1 << 16;
    QTest::newRow("signal 14 min") << 240 << 14 << 4;
    QTest::newRow("signal 14 idUnits") << 249 << 14 << 2;
    QTest::newRow("low nibble 10 is no field") << 26 << -1 << 0;
    QTest::newRow("low nibble 15 is no field") << 47 << -1 << 0;
    QTest::newRow("number 250") << 250 << -1 << 0;
    QTest::newRow("number 4 has no field") << 4 << -1 << 0;
}

void TestFieldMaps::groupSignalNumbers()
{
    QFETCH(int, number);
    QFETCH(int, signal);
    QFETCH(int, size);
    Vorna3Device d;
    const FieldMapEntry *e = nullptr;
    const char *field = d.fieldAddress(MapGroup, 2, number, &e);
    // A size of 0 means fieldAddress must return null for that number.
    if (size == 0) {
        QVERIFY(!field);
        return;
    }
    QVERIFY(field);
    QCOMPARE(int(e->sizeV4), size);
    if (signal >= 0) {
        const char *item = reinterpret_cast<const char *>(&d.groups[2].items[signal]);
        QVERIFY(field >= item && field < item + sizeof(gui_data_item_t));
        // Every signal number resolves to the shared entry GroupSignalBase plus its low nibble,
        // and the returned address must lie inside the addressed item of group 2.
        QCOMPARE(int(e->number), GroupSignalBase + (number & 15));
    }
}

// Device kind 8 serves both maps, and the index tells them apart: index 2 gives a serial port map,
// index 3 the ethernet map. Kind 112 returns FieldMapCount, which here stands for "no map".
void TestFieldMaps::deviceKinds_data()
{
    QTest::addColumn<int>("deviceKind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("map");
    QTest::newRow("primary") << 0 << 31 << int(MapPrimCh);
    QTest::newRow("control") << 3 << 0 << int(MapControl);
    QTest::newRow("port 3") << 8 << 2 << int(MapSettingCom);
    QTest::newRow("ethernet") << 8 << 3 << int(MapSettingEth);
    QTest::newRow("system") << 16 << 0 << int(MapSysConf);
    QTest::newRow("group") << 17 << 5 << int(MapGroup);
    QTest::newRow("commands have no map") << 112 << 0 << int(FieldMapCount);
}

void TestFieldMaps::deviceKinds()
{
    QFETCH(int, deviceKind);
    QFETCH(int, index);
    QFETCH(int, map);
    QCOMPARE(int(Vorna3Device::fieldMapOf(deviceKind, index)), map);
    Vorna3Device d;
    // imageOf yields null for an index past the last primary channel used here (31), for a
    // negative group index, and for the FieldMapCount kind.
    QVERIFY(!d.imageOf(MapPrimCh, 32));
    QVERIFY(!d.imageOf(MapGroup, -1));
    QVERIFY(!d.imageOf(FieldMapCount, 0));
}

QTEST_MAIN(TestFieldMaps)
#include "tst_fieldmaps.moc"
