// The errors that are active in the device now, read one by one through an index.
#include "comm/registermap.h"
#include "model/vorna3device.h"

#include <algorithm>

namespace
{

constexpr int ActiveErrorRegisters = 6;
constexpr int ActiveErrorTime = 4;

// The packed error word: kind in bits 0-3, code in bits 18-31, section in bits 4-7, row
// in bits 8-13 and parameter in bits 14-17.
void unpackActiveError(quint32 v, EventRecord &record)
{
    record.word[0] = quint16(v & 0x0F);
    record.word[1] = quint16(v >> 18);
    record.word[2] = quint16(v >> 4 & 0x0F);
    record.word[3] = quint16(v >> 8 & 0x3F);
    record.word[4] = quint16(v >> 14 & 0x0F);
}

} // namespace

// An entry is listed only when both its index write and its read succeeded, and nothing
// is listed when the count could not be read: a failed read leaves the buffer with the
// bytes of another request.
QString Vorna3Device::readActiveErrors(int zoneMinutes, EventRecord *records, int *count)
{
    *count = 0;
    if (!openLink()) {
        closeLink();
        return noLinkText();
    }
    readZoneCorrection(zoneMinutes);
    QString status;
    if (!readRegisters(RegisterMap::ActiveErrorCount, 1)) {
        status = tr("Error when accessing the device archive");
    } else if (bufferWord(0) == 0) {
        status = tr("There are no active errors");
    } else {
        const int errors = std::min<int>(bufferWord(0), MaxActiveErrors);
        bool failed = false;
        for (int i = 0; i < errors; ++i) {
            if (writeWord(RegisterMap::ActiveErrorIndex, quint16(i)) &&
                readRegisters(RegisterMap::ActiveError, ActiveErrorRegisters)) {
                EventRecord &record = records[(*count)++];
                record = EventRecord();
                unpackActiveError(bufferDword(0), record);
                record.time = bufferTime(ActiveErrorTime) + quint32(zoneDiff * 60);
            } else {
                failed = true;
            }
            emit setProgress(i * 100 / errors);
        }
        status = failed ? tr("Error when accessing the device archive")
                        : tr("The operation completed successfully");
    }
    closeLink();
    return status;
}
