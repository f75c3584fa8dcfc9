#ifndef IOBUFFER_H
#define IOBUFFER_H

#include <QtGlobal>

// Register encodings of the device's request and answer data: a word is one register
// high byte first; a 32-bit value is two registers, the low 16 bits first; a 64-bit
// value is four registers, the lowest 16 bits first.
namespace IoCodec
{

quint16 word(const char *p);
void setWord(char *p, quint16 value);
quint32 dword(const char *p);
void setDword(char *p, quint32 value);
quint64 qword(const char *p);
void setQword(char *p, quint64 value);

// Device times as OLE dates: days since 30 December 1899.
double oleFromSeconds(quint32 seconds);
// The nearest whole second, so that a date that lies a hair below a whole hour in
// floating point still gives that hour; dates outside the u32 range are clamped.
quint32 secondsFromOle(double date);

} // namespace IoCodec

#endif // IOBUFFER_H
