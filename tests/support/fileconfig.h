/*
 * Writes every field straight into the device's tables, with values derived from each row's index
 * so that rows differ and a value landing in the wrong row or field shows. fill() sets the model,
 * the name length and full counts, runs one filler per table row, then fillBlocks() for the port,
 * network, system, user area and screen group settings. setName() must run after the name is
 * chosen, since it derives the device field from it.
 */
#ifndef FILECONFIG_H
#define FILECONFIG_H

// A configuration with every table full and every field that a configuration file
// carries set off its file default, for round trips and measurements of the files.
// Fields no file carries keep what the constructor gave them. Header-only, so that the
// benchmarks, which do not link the test support library, can use it too.

#include "model/records.h"
#include "model/vorna3device.h"

#include <QString>

namespace FileConfig
{

// Display names that test the file's text escapes and the device name fields: longer
// than any field, Cyrillic, INI punctuation, blanks at the edges, a control character.
inline QString recordName(const char *prefix, int index)
{
    // Indexes 0 to 4 take the special names; later ones number from 1, so ("Pipe ", 5) gives "Pipe
    // 6".
    switch (index) {
    case 0:
        return QStringLiteral("A name much longer than any device name field can hold");
    case 1:
        return QString::fromUtf8("Давление, кПа");
    case 2:
        return QStringLiteral("say \"hi\"; a=b, c\\d");
    case 3:
        return QStringLiteral(" blanks at both ends ");
    case 4:
        return QStringLiteral("tab\there");
    default:
        return QLatin1String(prefix) + QString::number(index + 1);
    }
}

// A packed source reference that names an existing record of kind 0, 1 or 2.
inline quint16 sourceOf(int i)
{
    // i = 10 gives packSource(1, 3, 3); the three parts cycle with periods 3, 7 and 8.
    return packSource(i % 3, i % 7, 1 + i % 8);
}

template <class Record>
void setName(Vorna3Device &dev, Record &record, const char *prefix, int index)
{
    record.name = recordName(prefix, index);
    // The device form is made from the name just set, through the device's own conversion, so the
    // two fields stay consistent.
    dev.toDeviceString(record.name, record.devName);
}

inline void fillPrimCh(Vorna3Device &dev, int i)
{
    PrimCh &r = dev.primCh[i];
    setName(dev, r, "Primary ", i);
    // type cycles through 1 to 13 and the two sensor codes through 1 to 8 and 1 to 6, all from the
    // row index.
    r.type = 1 + i % 13;
    r.Channel = quint16(101 + i);
    r.min = -2.5f - float(i);
    r.max = 250.5f + float(i);
    r.data = 0.75f + float(i);
    r.featsens = 1 + i % 8;
    r.typesens = 1 + i % 6;
    r.cut = 0.125f * float(i + 1);
    r.minsens = 4.5f + float(i);
    r.maxsens = 20.25f + float(i);
    r.breaksens = 3.75f + float(i);
    r.corrPfromH = 1.5f + float(i);
    r.discrT = quint8(2 + i % 5);
    r.arh.arhFlags = ArhSaveSec;
    r.arh.setArhType(1 + i % 3);
}

inline void fillPipe(Vorna3Device &dev, int i)
{
    PipeCh &r = dev.pipeCh[i];
    setName(dev, r, "Pipe ", i);
    // These are one-based primary channel numbers, 11 apart from row to row and 1 apart from field
    // to field, wrapped to stay within 1..MaxPrimCh; row 0, field 0 gives 1.
    auto ref = [i](int k) { return quint8((i * 11 + k) % MaxPrimCh + 1); };
    r.tmedium = 1 + i;
    r.chT = ref(0);
    r.chP = ref(1);
    r.chQ1 = ref(2);
    r.chQ2 = ref(3);
    r.chQ3 = ref(4);
    r.chPatm = ref(5);
    r.ch_h = ref(6);
    r.chPnom = ref(7);
    r.chN2 = ref(8);
    r.chCO2 = ref(9);
    r.chFi = ref(10);
    const float f = float(i);
    r.TRange_min = -100.5f - f;
    r.TRange_max = 600.25f + f;
    r.TRange_dog = 150.5f + f;
    r.PRange_min = 1.5f + f;
    r.PRange_max = 16000 + f;
    r.PRange_dog = 1000.75f + f;
    r.QRange_min = 0.5f + f;
    r.QRange_max = 25000 + f;
    r.QRange_dog = 12.5f + f;
    r.PatmDog = 101.325f;
    r.metod = quint8(1 + i);
    r.mat_pl = quint8(11 + i);
    r.mat_d = quint8(21 + i);
    r.dia__D20 = 150.5f + f;
    r.dia_d20 = 60.125f + f;
    r.Ksh = 0.25f + f;
    r.Kan = 0.627569f;
    r.Kkr = 1.001f;
    r.LeadSens = 1;
    r.calced = quint8(2 + i);
    r.varErr = 1;
    r.bAutoSteam = 1;
    r.arh.arhFlags = ArhSaveSec;
    r.arh.setArhType(1 + i % 3);
}

inline void fillSite(Vorna3Device &dev, int i)
{
    SiteCh &r = dev.siteCh[i];
    setName(dev, r, "Site ", i);
    // These are one-based pipeline numbers within 1..MaxPipeCh, shifted by one per row and per
    // field.
    auto pipe = [i](int k) { return quint8((i + k) % MaxPipeCh + 1); };
    r.type_site = 1 + i % 6;
    r.TrGive1 = pipe(0);
    r.TrGive2 = pipe(1);
    r.TrFeed1 = pipe(2);
    r.TrFeed2 = pipe(3);
    r.TrReturn1 = pipe(4);
    r.TrReturn2 = pipe(5);
    // These are one-based primary channels offset 3, 4 and 5 from the row, wrapped like the
    // pipelines.
    r.chPCh_xb = quint8(1 + (i + 3) % MaxPrimCh);
    r.chTCh_xb = quint8(1 + (i + 4) % MaxPrimCh);
    r.chLost = quint8(1 + (i + 5) % MaxPrimCh);
    r.typeerr_AVARTR = 1;
    r.typeerr_DTLMIN = 2;
    r.typeerr_ABSW = 1;
    r.typeerr_REVW = 2;
    r.dog_AVARTR = 10.5f + float(i);
    r.dog_DTLMIN = 2.25f + float(i);
    r.dog_ABSW = 0.5f + float(i);
    r.dog_REVW = 7.75f + float(i);
    r.mindT = 4.5f + float(i);
    // Row 0 gives "K1+T1Q*U16-C4" and row 9 gives "K10+T2Q*U7-C4"; FormulaSize bounds what reaches
    // formul.
    const QString formula = QStringLiteral("K%1+T%2Q*U%3-C4").arg(1 + i).arg(1 + i % 8).arg(16 - i);
    dev.toDeviceString(formula, r.formul, FormulaSize);
    r.scale = 1 + i % 6;
    r.type_Acc = 1;
    r.arh.arhFlags = ArhSaveSec;
    r.arh.setArhType(1 + i % 3);
}

inline void fillControl(Vorna3Device &dev, int i)
{
    ControlCh &r = dev.controlCh[i];
    setName(dev, r, "Output ", i);
    r.typecontrol = 1 + i % 3;
    r.Channel = quint16(201 + i);
    // Even rows get polarity -1 and odd rows 1.
    r.polar = qint8(i % 2 ? 1 : -1);
    r.packch = sourceOf(i);
    r.teleon = 4.5f + float(i);
    r.teleoff = 20.25f + float(i);
    r.light = 1;
}

inline void fillBlocks(Vorna3Device &dev)
{
    // There is one speed code per port, indexed by p, so MaxSettingCom must not exceed three.
    static constexpr quint16 speeds[] = {8, 0, 6};
    for (int p = 0; p < MaxSettingCom; ++p) {
        SettingCom &s = dev.settingCom[p];
        s.NetAdr = quint8(10 + p);
        s.baudrate = speeds[p];
        s.nbits = 1;
        s.stopbits = 1;
        s.parity = 2;
        s.protokol = 1 + p;
        s.responseDelay = quint8(9 + p);
        s.SymTimeout = quint32(40 + p);
    }

    SettingEth &e = dev.settingEth;
    e.NetAdr = 7;
    // Addresses are stored with the first octet in the low byte: 0x010200C0 holds C0, 02, 00, 01
    // from low to high.
    e.IPadr = 0x010200C0u;   // 192.0.2.1
    e.IPgtw = 0xFE0200C0u;   // 192.0.2.254
    e.NetMask = 0x0000FFFFu; // 255.255.0.0
    e.protokol = 0x0F;
    e.DHCP = 1;

    SysConf &s = dev.sysConf;
    s.contract = -3;
    s.SlideEn = -2;
    s.t_on_dogovor = 1800;
    s.cyclT = 3;
    s.timezone = -5;
    s.daylight = 1;
    s.lightT = 45;
    s.ndigaftercomma = 5;
    s.unitP = 2;
    s.unitV = 1;
    s.unitW = 1;
    s.frmtTime = 1;

    // The user area starts at sourceOf(1), so its entries are offset from the control outputs',
    // which start at sourceOf(0).
    dev.userArea.cnt = MaxUserArea;
    for (int j = 0; j < MaxUserArea; ++j)
        dev.userArea.UsData[j] = sourceOf(j + 1);

    for (int j = 0; j < MaxGroups; ++j) {
        gui_data_content_t &g = dev.groups[j];
        g.count = MaxGroupItems;
        g.isChart = 1;
        g.TKey = qint16(20 + j);
        for (int k = 0; k < MaxGroupItems; ++k) {
            gui_data_item_t &item = g.items[k];
            // Typed floats come back exactly, digits beyond six included.
            item.min = -10.5f - float(k);
            item.max = 1234567.0f + float(j);
            item.lvl_LL = 0.1f;
            item.lvl_LH = 0.2f + float(k);
            item.lvl_HL = 900.7f;
            item.lvl_HH = 1e-7f;
            item.color = quint16(0xF800 + k);
            item.row = quint8(2 + k % 3);
            item.row_span = 2;
            item.column = quint8(3 + k % 2);
            item.column_span = 2;
            // k + j shifts each group's sources by the group's own index.
            item.packch = sourceOf(k + j);
            item.idUnits = quint16(5 + k);
        }
    }
}

// Every table full for the model code; both the user area and the screen groups are
// filled, whichever of them the model's files carry.
inline void fill(Vorna3Device &dev, quint16 model)
{
    dev.model = model;
    // Codes 64 and above get a name length of 32, the rest 16.
    dev.nameLength = model >= 64 ? 32 : 16;
    dev.CntPrimCh = MaxPrimCh;
    dev.CntPipeCh = MaxPipeCh;
    dev.CntSiteCh = MaxSiteCh;
    dev.CntControlCh = MaxControlCh;
    for (int i = 0; i < MaxPrimCh; ++i)
        fillPrimCh(dev, i);
    for (int i = 0; i < MaxPipeCh; ++i)
        fillPipe(dev, i);
    for (int i = 0; i < MaxSiteCh; ++i)
        fillSite(dev, i);
    for (int i = 0; i < MaxControlCh; ++i)
        fillControl(dev, i);
    // fillBlocks runs last; it touches none of the row tables.
    fillBlocks(dev);
}

} // namespace FileConfig

#endif // FILECONFIG_H
