#ifndef ARCHIVERECORDS_H
#define ARCHIVERECORDS_H

#include <QtGlobal>

// The records that the archive services fill for the reports and dialogs. Times are
// seconds since 1970 as the device counts them, shifted by the caller's zone difference;
// the values are the device's f32 bit patterns, passed on as they arrive.

enum : int {
    MaxArchiveRecords = 1024, // room the caller provides in every record array
    MaxActiveErrors = 16,
    FullRecordValues = 57
};

// One event-archive or active-error record. word[0] is the event kind with its flag in
// bit 15, word[1] the message code, word[2..4] the references or counts.
struct EventRecord {
    quint32 time = 0;
    quint16 word[6] = {};
    float value[2] = {}; // old and new value of a parameter change
};

// One record of a channel archive: for a pipeline consumption, heat, pressure and
// temperature; for a primary channel or a site value[0] is the object's value.
struct ChannelArchiveRecord {
    quint32 time = 0;
    float value[4] = {};
};

// One full record of the main archive: the primary channels' values, four per pipeline,
// then the sites' values.
struct ArchiveRecord {
    quint32 time = 0;
    float value[FullRecordValues] = {};
};

static_assert(sizeof(EventRecord) == 24, "an event record is 24 bytes");
static_assert(sizeof(ChannelArchiveRecord) == 20, "a channel record is 20 bytes");
static_assert(sizeof(ArchiveRecord) == 232, "a full record is 232 bytes");

// The last main-archive answer: its record number and status, the echoes of the request
// (counter, request kind, archive, channel kind, channel), the time and four values.
struct ArchiveAnswer {
    quint16 recordNo = 0;
    quint16 status = 0;
    quint16 counter = 0;
    quint16 requestKind = 0;
    quint16 archive = 0;
    quint16 channelKind = 0;
    quint16 channel = 0;
    quint32 time = 0;
    float value[4] = {};
};

// The last event-archive answer: record number, status, the echoes of counter, request
// kind and archive, the time, six words and two values.
struct EventAnswer {
    quint16 recordNo = 0;
    quint16 status = 0;
    quint16 counter = 0;
    quint16 requestKind = 0;
    quint16 archive = 0;
    quint32 time = 0;
    quint16 word[6] = {};
    float value[2] = {};
};

#endif // ARCHIVERECORDS_H
