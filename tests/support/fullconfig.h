#ifndef FULLCONFIG_H
#define FULLCONFIG_H

// A configuration with every table full and every setting block away from its default,
// built through the model's own operations, for the exchange tests and benchmarks.
// Header-only, so that a benchmark can use it without the test support library.

#include "model/vorna3device.h"

#include <QString>

namespace FullConfig
{

// A 47-character formula: the most its 48-byte field holds.
inline QString longFormula()
{
    return QStringLiteral("K1+K2*K3-T1q/U1+C1+K4*K5+K6-K7+K8*K9-K10+K11+K1");
}

// Fills `d` for a device of the given model code (3 for a Vorna 3, 64 to 79 for a Vorna 4).
inline void fill(Vorna3Device &d, quint16 model)
{
    const bool vorna4 = model >= 64;
    d.model = model;
    d.nameLength = vorna4 ? 32 : 16;
    d.CntPrimCh = d.CntPipeCh = d.CntSiteCh = d.CntControlCh = 0;

    // Four heat sites with a supply and a return pipeline each fill the pipelines and
    // the primary channels; formula nodes fill the rest of the sites.
    for (int s = 0; s < 4; ++s) {
        QString name = QStringLiteral("Узел %1").arg(s + 1);
        d.addHeatSite(0, name, 1, 1, 0);
    }
    for (int s = d.CntSiteCh; s < MaxSiteCh; ++s) {
        QString name = QStringLiteral("Формула %1").arg(s + 1);
        QString formula = s == MaxSiteCh - 1 ? longFormula() : QStringLiteral("K%1+C2").arg(s);
        d.addFormulaSite(name, formula);
    }
    for (int c = 0; c < MaxControlCh; ++c) {
        QString name = QStringLiteral("Выход %1").arg(c + 1);
        d.addControl(c % 4, name);
    }

    for (int i = 0; i < d.CntPrimCh; ++i) {
        PrimCh &p = d.primCh[i];
        p.name = QStringLiteral("Канал %1").arg(i + 1);
        p.cut = 0.25f * i;
        p.max = 100.0f + i;
        p.data = 1.5f * i;
        p.corrPfromH = 0.125f * i;
        p.discrT = quint8(1 + i % 3);
        p.arh.setWord(vorna4 ? 0x00000107u + quint32(i) : 0);
        d.setPrimCh(i, nullptr);
    }
    for (int i = 0; i < d.CntPipeCh; ++i) {
        PipeCh &p = d.pipeCh[i];
        p.name = QStringLiteral("Труба %1").arg(i + 1);
        p.dia__D20 = 50.0f + i;
        p.PatmDog = 101.325f;
        p.QRange_dog = 2.5f * i;
        p.arh.setWord(vorna4 ? 0x00000207u : 0);
        d.setPipe(i, nullptr, false);
    }
    for (int i = 0; i < d.CntSiteCh; ++i) {
        SiteCh &s = d.siteCh[i];
        s.mindT = 0.5f * i;
        if (!vorna4)
            s.arh.setWord(0);
    }
    for (int i = 0; i < d.CntControlCh; ++i) {
        ControlCh &c = d.controlCh[i];
        c.teleon = 4.0f + i;
        c.teleoff = 20.0f + i;
        c.packch = packSource(i % 3, i % 7, 1 + i % 8);
        c.light = quint8(i % 2);
        d.setControl(i, nullptr);
    }

    for (int p = 0; p < MaxSettingCom; ++p) {
        SettingCom &s = d.settingCom[p];
        s.NetAdr = quint8(10 + p);
        s.responseDelay = quint8(7 + p);
        s.baudrate = quint16(3 + p);
        s.parity = p % 3;
        s.stopbits = p % 2;
        s.protokol = p;
        // A Vorna 4 device does not carry these two.
        s.nbits = vorna4 ? 0 : p % 2;
        s.SymTimeout = vorna4 ? 3 : quint32(5 + p);
    }
    d.settingEth.NetAdr = 7;
    d.settingEth.IPadr = 0x2A01A8C0u; // 192.168.1.42
    d.settingEth.NetMask = 0x00FFFFFFu;
    d.settingEth.IPgtw = 0xFE01A8C0u;
    d.settingEth.DHCP = 1;
    d.settingEth.protokol = 0x0B;
    d.settingEth.IPNTP1 = 0x0101A8C0u;
    d.settingEth.IPNTP2 = 0x0201A8C0u;

    SysConf &c = d.sysConf;
    c.t_on_dogovor = 900;
    c.ndigaftercomma = 4;
    c.unitW = 1;
    c.unitV = 1;
    c.unitP = 2;
    c.frmtTime = 1;
    c.timezone = 5;
    c.daylight = 1;
    c.cyclT = 3;
    c.contract = 8;
    // Each family carries its own part of the block; the other part reads back as the
    // device family leaves it.
    c.lightT = vorna4 ? 6 : 4;
    c.SlideEn = vorna4 ? 1 : 0;
    c.SoundEn = 0;
    c.Locale = vorna4 ? 2 : 0;
    c.UserArhT = vorna4 ? 600 : 0;

    d.userArea.cnt = 5;
    for (int i = 0; i < MaxUserArea; ++i)
        d.userArea.UsData[i] = packSource(i % 3, i % 7, 1 + i % 8);

    const int signalCounts[MaxGroups] = {15, 14, 4, 1, 0, 0};
    for (int g = 0; g < MaxGroups; ++g) {
        gui_data_content_t &group = d.groups[g];
        group.count = qint16(vorna4 ? signalCounts[g] : 0);
        group.TKey = qint16(g + 2);
        group.isChart = quint8(g % 2);
        for (int k = 0; k < group.count; ++k) {
            gui_data_item_t &item = group.items[k];
            item.min = -1.0f * k;
            item.max = 100.0f + k;
            item.lvl_LL = 1;
            item.lvl_LH = 2;
            item.lvl_HL = 90;
            item.lvl_HH = 95;
            item.color = quint16(0xF800 >> (k % 11));
            item.row = quint8(1 + k % 4);
            item.column = quint8(1 + k / 4);
            item.row_span = 1;
            item.column_span = 1;
            item.packch = packSource(k % 3, k % 5, 1 + k % 8);
            item.idUnits = quint16(k);
        }
    }
}

} // namespace FullConfig

#endif // FULLCONFIG_H
