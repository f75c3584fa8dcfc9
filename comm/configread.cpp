#include "comm/registermap.h"
#include "comm/transferprogress.h"
#include "model/vorna3device.h"

#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace
{

constexpr int FormulaNodeType = 4;

// The identification of the device; left as it was when the read failed.
bool readIdentification(Vorna3Device &d)
{
    if (!d.readIdentificationBlock())
        return false;
    const auto byte = [&d](int i) { return quint8(d.ioBuffer[i]); };
    d.firmwareVersion = quint16(byte(0) | byte(1) << 8); // the one word sent low byte first
    // Records the read does not replace (a request refused, a table not chosen) keep
    // their names, in the family of the device.
    d.setFamily(quint16(d.identifiedModel()));
    d.serialNumber = quint32(byte(4) << 8 | byte(5));
    d.madeDate = quint16(byte(6) << 8 | byte(7));
    return true;
}

// Record counts as the device gives them, cut to the tables.
void readRecordCounts(Vorna3Device &d)
{
    if (!d.readRegisters(RegisterMap::RecordCounts, 4))
        return;
    d.CntPrimCh = std::min<int>(d.bufferWord(0), MaxPrimCh);
    d.CntPipeCh = std::min<int>(d.bufferWord(2), MaxPipeCh);
    d.CntSiteCh = std::min<int>(d.bufferWord(4), MaxSiteCh);
    d.CntControlCh = std::min<int>(d.bufferWord(6), MaxControlCh);
}

void readUserArea(Vorna3Device &d)
{
    if (!d.readRegisters(RegisterMap::UserAreaCount, 1))
        return;
    const int count = std::min<int>(d.bufferWord(0), MaxUserArea);
    if (count != 0) {
        if (!d.readRegisters(RegisterMap::UserAreaWords, count))
            return;
        for (int i = 0; i < count; ++i)
            d.userArea.UsData[i] = d.bufferWord(2 * i);
    }
    d.userArea.cnt = quint16(count);
}

} // namespace

bool Vorna3Device::readIdentificationBlock()
{
    return readRegisters(RegisterMap::Identification, RegisterMap::IdentificationRegisters);
}

int Vorna3Device::identifiedModel() const
{
    return quint8(ioBuffer[2]);
}

// A device that refused is there, on its cable: the text must not send the user to look
// for a broken line.
QString Vorna3Device::identificationFailure(bool refused, const QString &error)
{
    const QString text = refused ? tr("The device refused the identification request (%1); "
                                      "the configuration in memory is unchanged")
                                 : tr("The device did not answer the identification request "
                                      "(%1); the configuration in memory is unchanged");
    return text.arg(error);
}

void Vorna3Device::readConfigSignature()
{
    if (readRegisters(RegisterMap::ConfigSignature, 2))
        configSignature = bufferDword(0);
}

void Vorna3Device::takeDeviceNames(int kind, int index)
{
    const bool utf8 = isVorna4();
    auto decode = [this, utf8](const char *bytes, int size) {
        const int length = int(qstrnlen(bytes, uint(size)));
        return utf8 ? QString::fromUtf8(bytes, length) : codec->toUnicode(bytes, length);
    };
    const int nameBytes = std::min<int>(nameLength, DevNameSize);
    switch (kind) {
    case DevPrimCh:
        primCh[index].name = decode(primCh[index].devName, nameBytes);
        break;
    case DevPipe:
        pipeCh[index].name = decode(pipeCh[index].devName, nameBytes);
        break;
    case DevControl:
        controlCh[index].name = decode(controlCh[index].devName, nameBytes);
        break;
    case DevSite: {
        SiteCh &site = siteCh[index];
        site.name = decode(site.devName, nameBytes);
        if (site.type_site != FormulaNodeType) {
            site.formul[0] = 0;
            break;
        }
        // The formula is kept one byte per character; the field holds 47 and the NUL.
        const QString formula = decode(site.formul, FormulaSize).left(FormulaSize - 1);
        std::memset(site.formul, 0, sizeof site.formul);
        for (int i = 0; i < formula.size(); ++i) {
            const ushort c = formula.at(i).unicode();
            site.formul[i] = char(c <= 0xFF ? c : 0);
        }
        break;
    }
    default:
        break;
    }
}

QString Vorna3Device::readConfigFromDevice(bool channels, bool ports, bool ethernet, bool system,
                                           bool userArea, bool groups)
{
    QString status;
    configReadIdentified = false;
    if (!openLink()) {
        closeLink();
        // The probe asks the device who it is too: its refusal is the identification's.
        return probeRefusal.isEmpty() ? noLinkText() : identificationFailure(true, probeRefusal);
    }
    emit setProgress(0);
    TransferProgress progress(*this, 1 + (ports ? 3 : 0) + ethernet + system + userArea);

    // The family decides every request that follows; a device that did not say what it
    // is is not read as whatever configuration happens to be in memory.
    if (!readIdentification(*this)) {
        closeLink();
        return identificationFailure(lastLinkRefused, lastLinkError);
    }
    configReadIdentified = true;
    const bool vorna4 = isVorna4();
    if (!vorna4)
        writeWord(RegisterMap::ConfigMode, 0);
    readConfigSignature();

    auto readOne = [this, vorna4](int kind, int index) {
        if (!vorna4) {
            readRecordFields(kind, index);
            return true;
        }
        return readRecordImage(kind, index);
    };

    if (channels) {
        readRecordCounts(*this);
        const int counts[] = {inUse(KindPrimCh), inUse(KindPipe), inUse(KindSite),
                              inUse(KindControl)};
        progress.add(counts[0] + counts[1] + counts[2] + counts[3]);
        progress.report();
        for (int kind = DevPrimCh; kind <= DevControl; ++kind) {
            for (int index = 0; index < counts[kind]; ++index) {
                // A Vorna 4 record whose request failed is passed over without a step.
                const bool requested = readOne(kind, index);
                takeDeviceNames(kind, index);
                if (requested)
                    progress.step();
            }
        }
    }
    if (ports) {
        for (int port = 0; port < MaxSettingCom; ++port)
            readOne(DevPort, port);
        progress.step(3);
    }
    if (ethernet) {
        readOne(DevPort, MaxSettingCom);
        progress.step();
    }
    if (system) {
        readOne(DevSystem, 0);
        progress.step();
    }
    if (userArea && isVorna3()) {
        readUserArea(*this);
        progress.step();
    }
    if (groups && vorna4) {
        for (int group = 0; group < MaxGroups; ++group)
            readGroup(group);
    }

    if (isVorna3()) {
        const bool modeRead = readRegisters(RegisterMap::ConfigMode, 1);
        status = modeRead && bufferWord(0) != 0 ? tr("Configuration mismatch (version)")
                                                : transferSummary();
    } else if (errorCount > 0) {
        // A Vorna 4 reports no state of its own, but a read with failed requests must
        // not pass for a whole one.
        status = transferSummary();
    }
    closeLink();
    return status;
}
