#ifndef REGISTERMAP_H
#define REGISTERMAP_H

#include <QtGlobal>

// The holding registers of a Vorna device and the record kinds its requests name.
namespace RegisterMap
{

// Largest register count of one read or write request.
constexpr int MaxRegisters = 125;

// Current values, totals and constants.
constexpr quint16 SecondValues = 0x0002; // 16 f32: value2 of primary channels 1 to 16
constexpr quint16 RecordCounts = 0x0140; // 4 words: primary channels, pipelines, sites, control
constexpr quint16 PrimValues = 0x1400;   // f32 per primary channel; written: constant value
constexpr quint16 PipeValues = 0x1600;   // seven f32 per pipeline
constexpr int PipeValueRegisters = 14;
constexpr quint16 SiteValues = 0x1800; // two f32 per site
constexpr int SiteValueRegisters = 4;
constexpr quint16 ControlValues = 0x1880; // 4 registers per control channel
constexpr int ControlValueRegisters = 4;
constexpr quint16 pipeTotal(int pipe, int which)
{
    return quint16(492 + 20 * pipe + 10 * which);
}
constexpr quint16 siteTotal(int site)
{
    return quint16(1014 + 10 * site);
}
constexpr quint16 primValue(int channel)
{
    return quint16(PrimValues + 2 * (channel - 1));
}

// Archives, events and active errors.
constexpr quint16 ArchiveAnswer = 0xE000;
constexpr quint16 ArchiveRequest = 0xE002;
constexpr quint16 ArchiveOldData = 0xE007;
constexpr quint16 EventAnswer = 0xE0A0;
constexpr quint16 EventRequest = 0xE0A2;
constexpr quint16 ActiveErrorCount = 0xE300;
constexpr quint16 ActiveErrorIndex = 0xE301;
constexpr quint16 ActiveError = 0xE302;
constexpr quint16 WorkTime = 0xE320;

// Vorna 3 configuration: configuration mode, field window and user area.
constexpr quint16 ConfigMode = 0xE100;  // 0 written enters it; non-zero read: a problem
constexpr quint16 FieldHeader = 0xE101; // kind, record number, field number, size (+ data)
constexpr int FieldHeaderRegisters = 4;
constexpr quint16 FieldData = 0xE105;
constexpr quint16 UserAreaWords = 0xE200;
constexpr quint16 UserAreaCount = 0xE230;

// Vorna 4 configuration: block size, record request or image write, image window. A
// screen-group image continues over three more windows of MaxRegisters registers each.
constexpr quint16 BlockSize = 0xE400;
constexpr quint16 RecordRequest = 0xE401;
constexpr quint16 RecordImage = 0xE403;
constexpr int ImagePieces = 4;
constexpr quint16 imageWritePiece(int piece)
{
    return quint16(RecordRequest + MaxRegisters * piece);
}
constexpr quint16 imageReadPiece(int piece)
{
    return quint16(RecordImage + MaxRegisters * piece);
}

// Identification, clock and commands.
constexpr quint16 Identification = 0xEF00; // 6 registers
constexpr int IdentificationRegisters = 6;
constexpr quint16 ConfigSignature = 0xEF04; // u32, low register first
constexpr quint16 Clock = 0xEF50;
constexpr quint16 TimeZone = 0xEF58; // device zone in minutes, signed
constexpr quint16 TimeForm = 0xEF5A; // 0 seconds, otherwise OLE dates
constexpr quint16 PressConfig = 0xEF60;
// The device takes a pressure-configuration command only with its check byte: the
// command byte with this mask, which must match the device's.
constexpr quint8 PressConfigCheckMask = 0x5A;
constexpr quint8 pressConfigCheck(quint8 command)
{
    return quint8(command ^ PressConfigCheckMask);
}

} // namespace RegisterMap

// The record kinds of the device, sent with every field, record request and image.
enum DeviceKind : int {
    DevPrimCh = 0,
    DevPipe = 1,
    DevSite = 2,
    DevControl = 3,
    DevPort = 8, // serial ports 0 to 2, Ethernet 3
    DevSystem = 16,
    DevGroup = 17,
    DevCommand = 112
};

#endif // REGISTERMAP_H
