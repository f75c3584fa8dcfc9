// Reading a time window of a main, channel or event archive, and the first event.
#include "model/vorna3device.h"

#include <algorithm>

namespace
{

enum ArchiveStatus : int {
    StatusSuccess = 1,
    StatusBeginning = 2,
    StatusEnd = 3,
    StatusEmpty = 4,
    StatusTooMany = 6,
    StatusLastKnown = 9 // above: the device asks to be positioned again
};

constexpr int FullRecordKind = 127;
constexpr int FullRecordChannel = 1;
// Positioning again that brings no new record: after this many in a row the device is
// taken to be failing, so that a read always ends.
constexpr int MaxFruitlessRepositions = 5;

QString accessErrorText()
{
    return Vorna3Device::tr("Error when accessing the device archive");
}

QString statusText(int status)
{
    switch (status) {
    case StatusSuccess:
        return Vorna3Device::tr("The operation completed successfully");
    case StatusBeginning:
        return Vorna3Device::tr("Have reached the beginning of the archive");
    case StatusEnd:
        return Vorna3Device::tr("Reached the end of the archive");
    case StatusEmpty:
        return Vorna3Device::tr("Archive is empty");
    case StatusTooMany:
        return Vorna3Device::tr("Too many entries requested");
    default:
        return accessErrorText();
    }
}

// The answers that end a read where the archive ends, rather than on a failure.
bool archiveEnds(int answer, bool events)
{
    return answer == StatusBeginning || answer == StatusEnd || answer == StatusEmpty ||
           (events && answer == 0);
}

// The status of a read that stored no record, from the answer that ended it: the
// archive holds nothing in the window unless the device failed to answer properly.
QString noRecordText(int answer, bool events)
{
    return statusText(archiveEnds(answer, events) ? StatusEmpty : answer);
}

// Percent of the window done at a record's time; the window may be empty or reversed
// and the record outside it.
int windowProgress(quint32 time, quint32 start, quint32 stop)
{
    const qint64 span = qint64(stop) - qint64(start);
    if (span <= 0)
        return 100;
    const qint64 done = qint64(time) - qint64(start);
    return int(std::clamp<qint64>(done * 100 / span, 0, 100));
}

// The steps of one archive kind for the window walk.
struct MainArchive {
    Vorna3Device &d;
    int archive, channelKind, channel;
    static constexpr bool events = false;
    bool seek(quint32 time) { return d.seekArchive(archive, channelKind, channel, time); }
    bool next() { return d.requestNextRecord(archive, channelKind, channel); }
    int take(ArchiveRecord *r) const { return d.takeArchiveRecord(r); }
    int take(ChannelArchiveRecord *r) const { return d.takeChannelRecord(r); }
};

struct EventArchive {
    Vorna3Device &d;
    int archive;
    static constexpr bool events = true;
    bool seek(quint32 time) { return d.seekEventArchive(archive, time); }
    bool next() { return d.requestNextEvent(archive); }
    int take(EventRecord *r) const { return d.takeEventRecord(r); }
};

// Walks the archive from the start of the window record by record until the window, the
// archive or the room ends. A stale or failed answer, or a status above 9, positions the
// archive again: the main archives at the last stored record's time, skipping what is not
// after it; the event archives at the window's start, skipping what is already stored.
//
// The window, the bounds and the records' times are all in the caller's frame: the times
// read carry the zone correction, so the device is positioned at a time less it.
template <class Archive, class Record>
QString readWindow(Vorna3Device &d, Archive archive, int zoneMinutes, quint32 start, quint32 stop,
                   Record *records, int *count)
{
    d.archiveReadCut = true; // until the read reaches the end of its window or the archive's
    if (!d.openLink()) {
        d.closeLink();
        return d.noLinkText();
    }
    d.readZoneCorrection(zoneMinutes);
    const quint32 shift = quint32(qint32(d.zoneDiff) * 60);
    quint32 position = start;
    quint32 lowerBound = start;
    int stored = 0;
    int fruitless = 0;
    QString status;

    for (bool repositioned = false;; repositioned = true) {
        if (!archive.seek(position - shift)) {
            status = accessErrorText();
            break;
        }
        if (repositioned && ++fruitless > MaxFruitlessRepositions) {
            status = accessErrorText();
            break;
        }
        int toSkip = repositioned && Archive::events ? stored : 0;
        bool skipNotAfterLast = repositioned && !Archive::events;
        bool ended = false;
        for (bool fromSeek = true;; fromSeek = false) {
            if (!fromSeek && !archive.next())
                break;
            Record record;
            const int answer = archive.take(&record);
            if (!fromSeek && answer > StatusLastKnown)
                break;
            if (answer != StatusSuccess) {
                status = stored ? (Archive::events && answer == 0 ? statusText(StatusSuccess)
                                                                  : statusText(answer))
                                : noRecordText(answer, Archive::events);
                d.archiveReadCut = !archiveEnds(answer, Archive::events);
                ended = true;
                break;
            }
            if (toSkip > 0) {
                --toSkip;
                continue;
            }
            if (skipNotAfterLast && record.time <= records[stored - 1].time)
                continue;
            if (record.time > stop || record.time < lowerBound) {
                status = statusText(stored ? StatusSuccess : StatusEmpty);
                d.archiveReadCut = false;
                ended = true;
                break;
            }
            records[stored++] = record;
            ++*count;
            fruitless = 0;
            skipNotAfterLast = false;
            if (!fromSeek)
                emit d.setProgress(windowProgress(record.time, start, stop));
            if (!Archive::events)
                lowerBound = position = record.time;
            if (stored == MaxArchiveRecords) {
                status = statusText(StatusTooMany);
                ended = true;
                break;
            }
        }
        if (ended)
            break;
    }
    d.closeLink();
    return status;
}

} // namespace

QString Vorna3Device::readArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                                  ArchiveRecord *records, int *count)
{
    return readWindow(*this, MainArchive{*this, archive, FullRecordKind, FullRecordChannel},
                      zoneMinutes, start, stop, records, count);
}

QString Vorna3Device::readChannelArchive(int archive, int channelKind, int channel, int zoneMinutes,
                                         quint32 start, quint32 stop, ChannelArchiveRecord *records,
                                         int *count)
{
    return readWindow(*this, MainArchive{*this, archive, channelKind, channel}, zoneMinutes, start,
                      stop, records, count);
}

QString Vorna3Device::readEventArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                                       EventRecord *records, int *count)
{
    return readWindow(*this, EventArchive{*this, archive}, zoneMinutes, start, stop, records,
                      count);
}

QString Vorna3Device::readFirstEvent(int archive, int zoneMinutes, EventRecord *record)
{
    if (!openLink()) {
        closeLink();
        return noLinkText();
    }
    readZoneCorrection(zoneMinutes);
    QString status = accessErrorText();
    if (requestFirstEvent(archive))
        status = statusText(takeEventRecord(record));
    closeLink();
    return status;
}
