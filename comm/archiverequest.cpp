// The request/answer pair of the archive register blocks. The program writes a request
// (position at a time, next record, first record) and reads the answer, which echoes the
// request and carries a record number that the device advances with every answer, so
// that a stale answer can be told from a fresh one.
#include "comm/registermap.h"
#include "model/vorna3device.h"

#include <limits>

namespace
{

enum RequestKind : int { FirstRecord = 2, NextRecord = 4, PositionAtTime = 16 };

constexpr int SeekTries = 5;
constexpr int FirstEventTries = 3;
constexpr int SeekWriteTimeoutFactor = 3;

// Firmware from which the device answers a channel record in one block of 19 registers.
constexpr int NewLayoutFirmware = 316;
constexpr int LastChannelKind = 125; // above: full records
constexpr int AnswerHeadRegisters = 7;
constexpr int NewAnswerRegisters = 19;
constexpr int OldChannelDataRegisters = 12;
constexpr int OldFullDataRegisters = 116;
constexpr int EventAnswerRegisters = 19;

// Answer offsets in the I/O buffer. The old layout's data are read in behind its head,
// so that both layouts decode from the same places.
constexpr int AnswerTime = 14;
constexpr int AnswerValues = 22;
constexpr int EventTime = 10;
constexpr int EventWords = 18;
constexpr int EventValues = 30;
// The device sends 56 values of a full record; the record has room for one more.
constexpr int FullRecordDeviceValues = 56;

// A positioning write may wait three times the link's time-out, which comes from
// outside: bounded so that the product never overflows.
int seekWriteTimeout(int timeout)
{
    return int(qBound<qint64>(0, qint64(SeekWriteTimeoutFactor) * timeout,
                              std::numeric_limits<int>::max()));
}

// A positioning answer must be new; any other must be the next one. The record number
// does not wrap here: after 65535 only a positioning request is valid again.
bool freshNumber(bool positioning, quint16 number, quint16 last)
{
    return positioning ? number != last : int(number) == int(last) + 1;
}

} // namespace

bool Vorna3Device::archiveRequest(int requestKind, int archive, int channelKind, int channel,
                                  quint32 time)
{
    const bool positioning = requestKind == PositionAtTime;
    ++requestCounter;
    ioLength = 0;
    putWord(requestCounter);
    putWord(quint16(requestKind));
    putWord(quint16(archive));
    putWord(quint16(channelKind));
    putWord(quint16(channel));
    if (positioning)
        appendTime(time);
    // The answer is read even when the write was not acknowledged: the device may have
    // taken the request, and the record number tells whether it did.
    writeRegisters(RegisterMap::ArchiveRequest, ioLength / 2, 0,
                   positioning ? seekWriteTimeout(timeout) : 0);

    const bool full = channelKind > LastChannelKind;
    const bool read =
        firmwareVersion >= NewLayoutFirmware && !full
            ? readRegisters(RegisterMap::ArchiveAnswer, NewAnswerRegisters)
            : readRegisters(RegisterMap::ArchiveAnswer, AnswerHeadRegisters) &&
                  readRegisters(RegisterMap::ArchiveOldData,
                                full ? OldFullDataRegisters : OldChannelDataRegisters, AnswerTime);
    if (!read)
        return false; // the buffer holds no answer but the request

    ArchiveAnswer &a = archiveAnswer;
    a.recordNo = bufferWord(0);
    a.status = bufferWord(2);
    a.counter = bufferWord(4);
    a.requestKind = bufferWord(6);
    a.archive = bufferWord(8);
    a.channelKind = bufferWord(10);
    a.channel = bufferWord(12);
    a.time = bufferTime(AnswerTime) + quint32(qint32(zoneDiff) * 60);
    for (int i = 0; i < 4; ++i)
        a.value[i] = bufferFloat(AnswerValues + 4 * i);

    const bool valid = a.requestKind == quint16(requestKind) && a.counter == requestCounter &&
                       a.archive == quint16(archive) && a.channelKind == quint16(channelKind) &&
                       a.channel == quint16(channel) &&
                       freshNumber(positioning, a.recordNo, lastRecordNo);
    lastRecordNo = a.recordNo;
    return valid;
}

bool Vorna3Device::eventArchiveRequest(int requestKind, int archive, quint32 time)
{
    const bool positioning = requestKind == PositionAtTime;
    ++requestCounter;
    ioLength = 0;
    putWord(requestCounter);
    putWord(quint16(requestKind));
    putWord(quint16(archive));
    if (positioning)
        appendTime(time);
    writeRegisters(RegisterMap::EventRequest, ioLength / 2, 0,
                   positioning ? seekWriteTimeout(timeout) : 0);
    if (!readRegisters(RegisterMap::EventAnswer, EventAnswerRegisters))
        return false;

    EventAnswer &a = eventAnswer;
    a.recordNo = bufferWord(0);
    a.status = bufferWord(2);
    a.counter = bufferWord(4);
    a.requestKind = bufferWord(6);
    a.archive = bufferWord(8);
    a.time = bufferTime(EventTime) + quint32(qint32(zoneDiff) * 60);
    for (int i = 0; i < 6; ++i)
        a.word[i] = bufferWord(EventWords + 2 * i);
    for (int i = 0; i < 2; ++i)
        a.value[i] = bufferFloat(EventValues + 4 * i);

    const bool valid = a.requestKind == quint16(requestKind) && a.counter == requestCounter &&
                       a.archive == quint16(archive) &&
                       freshNumber(positioning, a.recordNo, lastRecordNo);
    lastRecordNo = a.recordNo;
    return valid;
}

bool Vorna3Device::seekArchive(int archive, int channelKind, int channel, quint32 time)
{
    for (int i = 0; i < SeekTries; ++i)
        if (archiveRequest(PositionAtTime, archive, channelKind, channel, time))
            return true;
    return false;
}

bool Vorna3Device::seekEventArchive(int archive, quint32 time)
{
    for (int i = 0; i < SeekTries; ++i)
        if (eventArchiveRequest(PositionAtTime, archive, time))
            return true;
    return false;
}

bool Vorna3Device::requestFirstEvent(int archive)
{
    for (int i = 0; i < FirstEventTries; ++i)
        if (eventArchiveRequest(FirstRecord, archive, 0))
            return true;
    return false;
}

bool Vorna3Device::requestNextRecord(int archive, int channelKind, int channel)
{
    return archiveRequest(NextRecord, archive, channelKind, channel, 0);
}

bool Vorna3Device::requestNextEvent(int archive)
{
    return eventArchiveRequest(NextRecord, archive, 0);
}

int Vorna3Device::takeArchiveRecord(ArchiveRecord *record) const
{
    record->time = archiveAnswer.time;
    // The full record's values are still in the buffer, behind the answer's head.
    for (int i = 0; i < FullRecordDeviceValues; ++i)
        record->value[i] = bufferFloat(AnswerValues + 4 * i);
    for (int i = FullRecordDeviceValues; i < FullRecordValues; ++i)
        record->value[i] = 0;
    return archiveAnswer.status;
}

int Vorna3Device::takeChannelRecord(ChannelArchiveRecord *record) const
{
    record->time = archiveAnswer.time;
    for (int i = 0; i < 4; ++i)
        record->value[i] = archiveAnswer.value[i];
    return archiveAnswer.status;
}

int Vorna3Device::takeEventRecord(EventRecord *record) const
{
    record->time = eventAnswer.time;
    for (int i = 0; i < 6; ++i)
        record->word[i] = eventAnswer.word[i];
    for (int i = 0; i < 2; ++i)
        record->value[i] = eventAnswer.value[i];
    return eventAnswer.status;
}
