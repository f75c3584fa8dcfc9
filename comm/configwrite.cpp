#include "comm/registermap.h"
#include "comm/transferprogress.h"
#include "model/vorna3device.h"

#include <algorithm>

namespace
{

QString familyName(int model)
{
    if (ModelFamily::isVorna3(model))
        return Vorna3Device::tr("Vorna 3");
    if (ModelFamily::isVorna4(model))
        return Vorna3Device::tr("Vorna 4");
    return Vorna3Device::tr("model %1 device").arg(model);
}

} // namespace

QString Vorna3Device::writeConfigToDevice(bool channels, bool ports, bool ethernet, bool system,
                                          bool userArea, bool groups)
{
    QString status;
    if (!openLink()) {
        closeLink();
        return noLinkText();
    }
    // Every request that follows takes its road from the configuration: written into a
    // device of the other family, the records are refused one by one while the counts
    // are taken, and the device is left counting records it does not hold. So nothing
    // goes out before the device has said that it is of the configuration's family.
    if (!readIdentificationBlock()) {
        writeRefusal = identificationFailure(lastLinkRefused, lastLinkError);
    } else {
        const int deviceModel = identifiedModel();
        if (ModelFamily::isVorna3(deviceModel) != isVorna3() ||
            ModelFamily::isVorna4(deviceModel) != isVorna4())
            writeRefusal = tr("The device is a %1 and the configuration is for a %2: nothing "
                              "was written")
                               .arg(familyName(deviceModel), familyName(model));
    }
    if (!writeRefusal.isEmpty()) {
        closeLink();
        return writeRefusal;
    }
    nameLength = ModelFamily::nameLength(model);
    emit setProgress(0);
    TransferProgress progress(*this, 1 + (ports ? 3 : 0) + ethernet + system + userArea + groups);
    const bool vorna4 = isVorna4();
    if (isVorna3()) {
        readRegisters(RegisterMap::ConfigSignature, 1); // only its answer matters
        writeWord(RegisterMap::ConfigMode, 0);
    }
    readConfigSignature();

    auto writeOne = [this, vorna4](int kind, int index) {
        if (vorna4)
            writeRecordImage(kind, index);
        else
            writeRecordFields(kind, index);
    };

    if (channels) {
        const int counts[] = {inUse(KindPrimCh), inUse(KindPipe), inUse(KindSite),
                              inUse(KindControl)};
        progress.add(counts[0] + counts[1] + counts[2] + counts[3]);
        progress.report();
        for (int kind = DevPrimCh; kind <= DevControl; ++kind) {
            for (int index = 0; index < counts[kind]; ++index) {
                writeOne(kind, index);
                progress.step();
            }
        }
        // The counts follow the records, so that the device never counts a record
        // it does not have yet.
        ioLength = 0;
        for (const int count : counts)
            putWord(quint16(count));
        writeRegisters(RegisterMap::RecordCounts, 4);
    }
    if (ports) {
        for (int port = 0; port < MaxSettingCom; ++port) {
            writeOne(DevPort, port);
            progress.step();
        }
    }
    if (ethernet) {
        writeOne(DevPort, MaxSettingCom);
        progress.step();
    }
    if (system) {
        writeOne(DevSystem, 0);
        progress.step();
    }
    if (userArea && isVorna3()) {
        const int count = std::clamp<int>(this->userArea.cnt, 0, MaxUserArea);
        ioLength = 0;
        for (int i = 0; i < count; ++i)
            putWord(this->userArea.UsData[i]);
        writeRegisters(RegisterMap::UserAreaWords, count);
        writeWord(RegisterMap::UserAreaCount, quint16(count));
        progress.step();
    }
    if (groups && vorna4) {
        for (int group = 0; group < MaxGroups; ++group)
            if (this->groups[group].count != 0)
                writeGroup(group);
    }

    if (isVorna3()) {
        const bool modeRead = readRegisters(RegisterMap::ConfigMode, 1);
        status = modeRead && bufferWord(0) != 0
                     ? tr("The device has detected a configuration error")
                     : transferSummary();
    }
    closeLink();
    return status;
}

QString Vorna3Device::sendDeviceCommands(bool channels, bool ports, bool ethernet, bool system)
{
    if (!openLink()) {
        closeLink();
        return noLinkText();
    }
    const char apply = 0;
    if (channels)
        writeField(DevCommand, 0, 0, 1, &apply);
    if (ports || ethernet)
        writeField(DevCommand, 0, 8, 1, &apply);
    if (system)
        writeField(DevCommand, 0, 16, 1, &apply);
    closeLink();
    // A command that failed is told in the text too, not only in its own message.
    return transferSummary();
}
