#include "model/vorna3device.h"
#include "support/devicerig.h"
#include "support/findings.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// Record references past their tables, as a damaged or hand-edited configuration file
// gives them: kept as they stand, reported by the check, and never followed out of a
// table by anything that reads them.

namespace
{

using namespace Findings;

QString fixture(const QString &name)
{
    return QStringLiteral(VX_FIXTURES_DIR "/") + name;
}

template <class Image> QByteArray bytesOf(const Image &image)
{
    return QByteArray(reinterpret_cast<const char *>(&image), int(sizeof(Image)));
}

// The device images of the records in use and the user area or the screen groups that
// hold signals: what both the file and the exchange carry. The Vorna 3 exchange carries
// no archive rules, and an empty screen group is never written to the device.
QByteArray recordMemory(const Vorna3Device &d)
{
    const bool vorna3 = d.model == 3;
    auto image = [vorna3](auto record) {
        if (vorna3)
            record.arh = ArchiveRules{};
        return bytesOf(record);
    };
    QByteArray out;
    for (int i = 0; i < d.CntPrimCh; ++i)
        out += image(static_cast<const PrimChImage &>(d.primCh[i]));
    for (int i = 0; i < d.CntPipeCh; ++i)
        out += image(static_cast<const PipeChImage &>(d.pipeCh[i]));
    for (int i = 0; i < d.CntSiteCh; ++i)
        out += image(static_cast<const SiteChImage &>(d.siteCh[i]));
    for (int i = 0; i < d.CntControlCh; ++i)
        out += bytesOf(static_cast<const ControlChImage &>(d.controlCh[i]));
    if (vorna3)
        return out + bytesOf(d.userArea);
    for (const gui_data_content_t &group : d.groups)
        out += group.count > 0 ? bytesOf(group) : bytesOf(group.count);
    return out;
}

void moveMouse(Vorna3Device &dev, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, dev.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&dev, &e);
}

void paint(Vorna3Device &dev)
{
    QImage image(dev.size(), QImage::Format_ARGB32_Premultiplied);
    dev.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
}

const RecordHeader &header(const Vorna3Device &dev, int kind, int index)
{
    switch (kind) {
    case KindPrimCh:
        return dev.primCh[index];
    case KindPipe:
        return dev.pipeCh[index];
    case KindSite:
        return dev.siteCh[index];
    default:
        return dev.controlCh[index];
    }
}

} // namespace

class TestReferences : public QObject
{
    Q_OBJECT

private slots:
    void keptAsTheFileGivesThem_data() { fixtures(); }
    void keptAsTheFileGivesThem();
    void checkReportsEach_data() { fixtures(); }
    void checkReportsEach();
    void readersStayInTheirTables_data() { fixtures(); }
    void readersStayInTheirTables();
    void deviceAndFileGiveSameMemory_data() { fixtures(); }
    void deviceAndFileGiveSameMemory();

private:
    void fixtures()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("model");
        QTest::newRow("vorna 3 with a user area") << "bad_references_vorna3.vn3" << 3;
        QTest::newRow("vorna 4 with screen signals") << "bad_references_vorna4.vn3" << 65;
    }
};

// Open keeps every reference as the file holds it, and a save writes them back.
void TestReferences::keptAsTheFileGivesThem()
{
    QFETCH(QString, file);
    QFETCH(int, model);
    Vorna3Device dev;
    QVERIFY(dev.loadConfigIni(fixture(file)));
    QCOMPARE(int(dev.pipeCh[0].chT), 40);
    QCOMPARE(int(dev.pipeCh[0].chP), 255);
    QCOMPARE(int(dev.pipeCh[0].chQ2), 200);
    QCOMPARE(int(dev.pipeCh[1].chCO2), 250);
    QCOMPARE(int(dev.siteCh[0].TrGive1), 12);
    QCOMPARE(int(dev.siteCh[0].chLost), 200);
    QCOMPARE(dev.controlCh[0].packch, packSource(KindPipe, 2, 12));
    QCOMPARE(dev.controlCh[1].packch, packSource(KindSite, 3, 200));
    if (model == 3) {
        QCOMPARE(dev.userArea.UsData[0], packSource(KindPrimCh, 0, 40));
        QCOMPARE(dev.userArea.UsData[1], packSource(KindPipe, 9, 12));
        QCOMPARE(dev.userArea.UsData[2], packSource(7, 0, 255));
    } else {
        QCOMPARE(dev.groups[0].items[0].packch, packSource(KindPipe, 2, 12));
        QCOMPARE(dev.groups[0].items[1].packch, packSource(KindPrimCh, 0, 255));
    }

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.vn3"));
    QVERIFY(dev.saveConfigIni(saved));
    const QSettings original(fixture(file), QSettings::IniFormat);
    const QSettings written(saved, QSettings::IniFormat);
    const QStringList keys = original.allKeys();
    QVERIFY(keys.contains(QStringLiteral("PipeCh1/chP")));
    for (const QString &key : keys) {
        const QVariant a = original.value(key);
        const QVariant b = written.value(key);
        // The signal limits are typed floats in a written file.
        if (b.userType() == QMetaType::Float)
            QVERIFY2(a.toFloat() == b.toFloat(), qPrintable(key));
        else
            QVERIFY2(a.toString() == b.toString(), qPrintable(key));
    }
}

// The check names each reference that leads nowhere, with its finding.
void TestReferences::checkReportsEach()
{
    QFETCH(QString, file);
    Vorna3Device dev;
    QVERIFY(dev.loadConfigIni(fixture(file)));
    QString text;
    dev.testConfig(text);
    QCOMPARE(text, lines({
                       {9, 69, Pipe, 0, 1},  // chT 40
                       {9, 70, Pipe, 0, 2},  // chP 255
                       {9, 72, Pipe, 0, 3},  // chFi 99, cleared
                       {5, 76, Pipe, 0, 7},  // chQ1 33
                       {5, 76, Pipe, 0, 7},  // chQ1 again, beside chQ2
                       {5, 76, Pipe, 0, 7},  // chQ2 200
                       {5, 76, Pipe, 0, 7},  // chQ3 3, past the count
                       {9, 71, Pipe, 1, 2},  // chPatm 77
                       {9, 72, Pipe, 1, 3},  // chFi 50, cleared
                       {9, 73, Pipe, 1, 5},  // ch_h 40
                       {9, 74, Pipe, 1, 5},  // chPnom 41
                       {9, 75, Pipe, 1, 6},  // chN2 42, cleared
                       {9, 75, Pipe, 1, 6},  // chCO2 250, cleared
                       {9, 84, Site, 0, 0},  // chLost 200
                       {5, 85, Site, 0, 3},  // TrFeed1 9
                       {5, 85, Site, 0, 3},  // TrFeed2 255
                       {5, 85, Site, 0, 4},  // TrGive1 12
                       {5, 85, Site, 0, 4},  // TrGive2 9
                       {5, 85, Site, 0, 5},  // TrReturn1 200
                       {5, 90, Site, 0, 0},  // chPCh_xb 40
                       {5, 91, Site, 0, 0},  // chTCh_xb 33
                       {5, 96, Site, 1, 0},  // K40 in the formula
                       {9, 105, Ctrl, 0, 7}, // pipeline 12
                       {9, 105, Ctrl, 1, 7}, // site 200
                   }));
    // The control sources name the last record of their kind in use now.
    QCOMPARE(dev.controlCh[0].packch, packSource(KindPipe, 2, 2));
    QCOMPARE(dev.controlCh[1].packch, packSource(KindSite, 3, 2));
}

// Painting with the pointer over every record, describing and comparing read every
// reference; the sanitizers watch that none leads out of its table.
void TestReferences::readersStayInTheirTables()
{
    QFETCH(QString, file);
    Vorna3Device dev;
    QVERIFY(dev.loadConfigIni(fixture(file)));
    dev.resize(900, 600);
    paint(dev);
    const int counts[] = {dev.CntPrimCh, dev.CntPipeCh, dev.CntSiteCh, dev.CntControlCh};
    int hovered = 0;
    for (int kind = KindPrimCh; kind <= KindControl; ++kind) {
        for (int i = 0; i < counts[kind]; ++i) {
            // A record that waits for a record past its table finds no column.
            const RecordHeader &h = header(dev, kind, i);
            if (h.shown) {
                moveMouse(dev, QPoint(h.x + 19, h.y + 19));
                QCOMPARE(dev.hoverKind, kind);
                QCOMPARE(dev.hoverIndex, i);
                ++hovered;
            } else {
                dev.hoverKind = kind;
                dev.hoverIndex = i;
            }
            paint(dev);
        }
    }
    QVERIFY(hovered >= 5);

    QTemporaryDir dir;
    const QString description = dir.filePath(QStringLiteral("description.txt"));
    QVERIFY(dev.saveConfigText(description));
    QFile text(description);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QByteArray content = text.readAll();
    QVERIFY(content.contains("number channel temperature = 40\n"));
    QVERIFY(content.contains("give pipe number 1 = 12\n"));
    QVERIFY(content.contains("analyzed = Site 200"));

    QStringList differences;
    dev.compareWithIni(fixture(file), &differences, true, true, true, true, true, true);
    QCOMPARE(differences, QStringList());
}

// Written to the device and read back, the configuration is in memory what the file
// gives, byte for byte.
void TestReferences::deviceAndFileGiveSameMemory()
{
    QFETCH(QString, file);
    QFETCH(int, model);
    DeviceRig rig(model, DeviceRig::Tcp);
    QVERIFY2(rig.start(), qPrintable(rig.errorString()));

    Vorna3Device written;
    QVERIFY(written.loadConfigIni(fixture(file)));
    rig.attach(written);
    QSignalSpy writeErrors(&written, &Vorna3Device::setErr);
    written.writeConfigToDevice(true, true, true, true, true, true);
    QCOMPARE(writeErrors.count(), 0);

    Vorna3Device read;
    rig.attach(read);
    QSignalSpy readErrors(&read, &Vorna3Device::setErr);
    read.readConfigFromDevice(true, true, true, true, true, true);
    QCOMPARE(readErrors.count(), 0);

    Vorna3Device opened;
    QVERIFY(opened.loadConfigIni(fixture(file)));
    QCOMPARE(read.CntPipeCh, opened.CntPipeCh);
    QCOMPARE(int(read.pipeCh[0].chP), 255);
    QVERIFY(recordMemory(read) == recordMemory(opened));
}

QTEST_MAIN(TestReferences)
#include "tst_references.moc"
