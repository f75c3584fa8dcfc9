#ifndef TEMPLATEREADS_H
#define TEMPLATEREADS_H

#include "model/archiverecords.h"

#include <QString>

#include <optional>

class Vorna3Device;

// The device reads a report template asks for. Numbers are the template's own: pipelines
// 1 to 8, sites 1 to 16. A read that failed gives no value.
class TemplateReads
{
public:
    virtual ~TemplateReads() = default;

    struct FirstEvent {
        QString status;
        std::optional<EventRecord> record; // none when the device delivered none
    };
    virtual FirstEvent readFirstEvent(int archive, int zoneMinutes) = 0;
    // kind 1 pipeline (which 0 or 1), kind 2 site.
    virtual std::optional<double> readTotal(int kind, int number, int which) = 0;
    virtual std::optional<float> readWorkTime() = 0;

    // What an archive service gives back: its status text, and whether the read stopped
    // short of the window (a failure, or its room full) rather than at the end of the
    // window or of the archive.
    struct TableRead {
        QString status;
        bool cut = false;
    };
    // The archive services: the records go to the array (room for MaxArchiveRecords) from
    // its start, each adding 1 to the count.
    virtual TableRead readEventArchive(int archive, int zoneMinutes, quint32 start,
                                       quint32 stop, EventRecord *records, int *count) = 0;
    virtual TableRead readChannelArchive(int archive, int channelKind, int channel,
                                         int zoneMinutes, quint32 start, quint32 stop,
                                         ChannelArchiveRecord *records, int *count) = 0;
    virtual TableRead readArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                                  ArchiveRecord *records, int *count) = 0;
};

// The reads of the connected device, through the device object.
class DeviceTemplateReads : public TemplateReads
{
public:
    explicit DeviceTemplateReads(Vorna3Device &device) : device(device) {}

    FirstEvent readFirstEvent(int archive, int zoneMinutes) override;
    std::optional<double> readTotal(int kind, int number, int which) override;
    std::optional<float> readWorkTime() override;
    TableRead readEventArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                               EventRecord *records, int *count) override;
    TableRead readChannelArchive(int archive, int channelKind, int channel, int zoneMinutes,
                                 quint32 start, quint32 stop, ChannelArchiveRecord *records,
                                 int *count) override;
    TableRead readArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                          ArchiveRecord *records, int *count) override;

private:
    Vorna3Device &device;
};

#endif // TEMPLATEREADS_H
