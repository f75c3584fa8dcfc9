#include "model/vorna3device.h"

#include <algorithm>

// Control channels: the output each drives and the source of its value.

namespace {

enum : int { Section = KindControl };

} // namespace

void Vorna3Device::checkControlChannels(QString &text)
{
    const int count = std::clamp(CntControlCh, 0, int(MaxControlCh));
    for (int i = 0; i < count; ++i)
        checkControl(i, text);
}

void Vorna3Device::checkControl(int index, QString &text)
{
    ControlCh &c = controlCh[index];
    auto finding = [&](int kind, int code, int param) {
        addFinding(text, kind, code, Section, index, param);
    };

    // Signed fields are read unsigned: a negative value is out of range too.
    if (quint32(c.typecontrol) > 3)
        c.typecontrol = 0;
    if (quint8(c.polar) > 1)
        c.polar = 0;
    int kind = sourceKind(c.packch);
    if (kind > KindSite) {
        kind = KindPrimCh;
        c.packch = packSource(kind, sourceParam(c.packch), sourceNumber(c.packch));
    }

    if (c.Channel > 99) {
        // An output of a module, reached through serial port 3 as Modbus master.
        if (settingCom[2].protokol != 1)
            finding(9, 86, 2);
    } else {
        // The base unit has only the outputs 0 and 1, and neither is analog.
        if (c.typecontrol == 1 || c.typecontrol == 2)
            finding(9, 104, 1);
        if (c.Channel > 1) {
            c.Channel = 1;
            finding(9, 104, 4);
        }
    }

    if (c.typecontrol > 0) {
        const int inUse[] = {primChInUse(), pipesInUse(), sitesInUse()};
        int number = sourceNumber(c.packch);
        int param = sourceParam(c.packch);
        if (number > inUse[kind]) {
            number = inUse[kind];
            finding(9, 105, 7);
        }
        if (kind == KindPipe && param > 8) {
            param = 0;
            finding(9, 105, 7);
        }
        c.packch = packSource(kind, param, number);
    }

    clearNaN({&c.teleon, &c.teleoff});
    if (c.light > 1)
        c.light = 0;
}
