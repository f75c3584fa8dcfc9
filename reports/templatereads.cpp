#include "reports/templatereads.h"

#include "model/vorna3device.h"

#include <cmath>

// The device object answers a failed read with NaN, and fills the first event only when
// the device delivered one; its success text says which.
TemplateReads::FirstEvent DeviceTemplateReads::readFirstEvent(int archive, int zoneMinutes)
{
    EventRecord record;
    FirstEvent result;
    result.status = device.readFirstEvent(archive, zoneMinutes, &record);
    if (result.status == Vorna3Device::tr("The operation completed successfully"))
        result.record = record;
    return result;
}

// The device object counts its pipelines and sites from 0.
std::optional<double> DeviceTemplateReads::readTotal(int kind, int number, int which)
{
    const double total = device.readTotal(kind, number - 1, which);
    if (std::isnan(total))
        return std::nullopt;
    return total;
}

std::optional<float> DeviceTemplateReads::readWorkTime()
{
    const float hours = device.readWorkTime();
    if (std::isnan(hours))
        return std::nullopt;
    return hours;
}

// Whether a window read stopped short is the device object's word on its last one.
TemplateReads::TableRead DeviceTemplateReads::readEventArchive(int archive, int zoneMinutes,
                                                               quint32 start, quint32 stop,
                                                               EventRecord *records, int *count)
{
    TableRead read;
    read.status = device.readEventArchive(archive, zoneMinutes, start, stop, records, count);
    read.cut = device.archiveReadCut;
    return read;
}

TemplateReads::TableRead DeviceTemplateReads::readChannelArchive(
    int archive, int channelKind, int channel, int zoneMinutes, quint32 start, quint32 stop,
    ChannelArchiveRecord *records, int *count)
{
    TableRead read;
    read.status = device.readChannelArchive(archive, channelKind, channel, zoneMinutes, start,
                                            stop, records, count);
    read.cut = device.archiveReadCut;
    return read;
}

TemplateReads::TableRead DeviceTemplateReads::readArchive(int archive, int zoneMinutes,
                                                          quint32 start, quint32 stop,
                                                          ArchiveRecord *records, int *count)
{
    TableRead read;
    read.status = device.readArchive(archive, zoneMinutes, start, stop, records, count);
    read.cut = device.archiveReadCut;
    return read;
}
