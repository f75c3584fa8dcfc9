#include "model/configcheck.h"
#include "model/vorna3device.h"

// Control channels: the output each drives and the source of its value.

namespace {

enum : int { Section = KindControl };

// The findings of a control channel, with their numbers beside them.
constexpr CheckFinding                                            // (kind, code, param)
    AnalogOnBaseUnit{CorrectedOrWarning, AlarmLinkError, 1},      // (9, 104, 1)
    ModuleWithoutMaster{CorrectedOrWarning, NotModbusMaster, 2},  // (9, 86, 2)
    OutputOutsideBaseUnit{CorrectedOrWarning, AlarmLinkError, 4}, // (9, 104, 4)
    SourceOutOfRange{CorrectedOrWarning, NonexistentLink, 7};     // (9, 105, 7)

// Output types.
enum : int {
    RemoteSignalling = 0,
    AnalogOutput0To20 = 1,
    AnalogOutput4To20 = 2,
    LastOutputType = 3
};

// The base unit's own outputs are 0 and 1; a pipeline source has the parameters 0 to 8.
enum : int { LastBaseOutput = 1, LastPipeParameter = 8 };

} // namespace

void Vorna3Device::checkControlChannels(QString &text)
{
    const int count = inUse(KindControl);
    for (int i = 0; i < count; ++i)
        checkControl(i, text);
}

void Vorna3Device::checkControl(int index, QString &text)
{
    ControlCh &c = controlCh[index];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, index); };

    // Signed fields are read unsigned: a negative value is out of range too.
    if (quint32(c.typecontrol) > LastOutputType)
        c.typecontrol = RemoteSignalling;
    if (quint8(c.polar) > 1)
        c.polar = 0;
    int kind = sourceKind(c.packch);
    if (kind > KindSite) {
        kind = KindPrimCh;
        c.packch = packSource(kind, sourceParam(c.packch), sourceNumber(c.packch));
    }

    if (c.Channel >= FirstModuleNumber) {
        // An output of a module, reached through serial port 3 as Modbus master.
        if (settingCom[ModulePort].protokol != ModbusMasterProtocol)
            report(ModuleWithoutMaster);
    } else {
        // The base unit has only the outputs 0 and 1, and neither is analog.
        if (c.typecontrol == AnalogOutput0To20 || c.typecontrol == AnalogOutput4To20)
            report(AnalogOnBaseUnit);
        if (c.Channel > LastBaseOutput) {
            c.Channel = LastBaseOutput;
            report(OutputOutsideBaseUnit);
        }
    }

    if (c.typecontrol > RemoteSignalling) {
        const int records = inUse(kind);
        int number = sourceNumber(c.packch);
        int param = sourceParam(c.packch);
        if (number > records) {
            number = records;
            report(SourceOutOfRange);
        }
        if (kind == KindPipe && param > LastPipeParameter) {
            param = 0;
            report(SourceOutOfRange);
        }
        c.packch = packSource(kind, param, number);
    }

    clearNaN({&c.teleon, &c.teleoff});
    if (c.light > 1)
        c.light = 0;
}
