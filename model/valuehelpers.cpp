/*
 * Converts user text to and from floats, names measurement and input units, derives a serial
 * timeout and a flow-element area ratio, and moves names between QString and fixed-size device
 * fields. Both string conversions pick UTF-8 or the device codec by hasUtf8Names, so a field
 * written by toDeviceString reads back the same through fromDeviceString.
 */
#include "model/valuehelpers.h"
#include "model/vorna3device.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

float textToFloat(QString text, float fallback)
{
    // A comma is accepted as the decimal separator: "1,5" gives 1.5; empty or invalid text gives
    // fallback.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok ? value : fallback;
}

QString floatToText(float value)
{
    // Six significant digits: 1234567 becomes "1.23457e+06".
    return QStringLiteral("%1").arg(double(value), 0, 'g', 6);
}

QString unitName(int type)
{
    switch (type) {
    case 0:
        return QString(QChar(0x00B0)) + QLatin1Char('C');
    case 1: case 2: case 3:
        return QCoreApplication::translate("naV3", "kPa");
    case 4: case 13:
        return QCoreApplication::translate("naV3", "m3/h");
    case 5:
        return QCoreApplication::translate("naV3", "kg/h");
    case 6:
        return QStringLiteral("%");
    case 8:
        return QCoreApplication::translate("naV3", "kg/m3");
    case 9:
        return QCoreApplication::translate("naV3", "kJ/kg");
    case 10:
        return QCoreApplication::translate("naV3", "kJ");
    case 12:
        return QCoreApplication::translate("naV3", "sm");
    default:
        return QString();
    }
}

QString inputUnitName(int type)
{
    switch (type) {
    case 0: case 1: case 2:
        return QCoreApplication::translate("naV3", "mA");
    case 3:
        return QCoreApplication::translate("naV3", "Om");
    case 4:
        return QCoreApplication::translate("naV3", "Hz");
    default:
        return QString();
    }
}

int baudTimeout(int speedIndex)
{
    // The timeout halves with each speed index: 0 gives 30, 1 gives 15, 2 gives 7, 3 gives 3, and
    // 4 gives 1, which is raised to 3; a negative index wraps to a large shift and also gives 3.
    const int t = 30 >> (unsigned(speedIndex) % 32);
    return t < 3 ? 3 : t;
}

float areaRatio(float d, float D)
{
    // The pi/4 factor cancels, so the result is (d/D) squared: d 50 and D 100 give 0.25.
    const float pi4 = 0.7853981625f;
    const float element = pi4 * d * d;
    const float pipe = pi4 * D * D;
    return element / pipe;
}

QString &padText(QString &text, int length, QChar fill)
{
    // Longer text is never cut, only shorter text padded.
    if (text.length() < length)
        text.append(QString(length - text.length(), fill));
    return text;
}

int Vorna3Device::baudByIndex(int index)
{
    static constexpr int speeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};
    // Any index outside the table falls back to 1200.
    return index >= 0 && index < int(std::size(speeds)) ? speeds[index] : 1200;
}

// A Vorna 4 name longer than its field is cut at the last whole character: a cut
// inside a multi-byte sequence would reach the device as invalid UTF-8.
QString Vorna3Device::fromDeviceString(const char *field, int length) const
{
    // qstrnlen stops at a NUL or at length, so a field with no NUL is read in full; a negative
    // length reads nothing.
    const int size = int(qstrnlen(field, uint(std::max(length, 0))));
    return hasUtf8Names() ? QString::fromUtf8(field, size) : codec->toUnicode(field, size);
}

void Vorna3Device::toDeviceString(const QString &text, char *dest, int length) const
{
    // A length of 0 selects the default name field size.
    if (length == 0)
        length = nameLength;
    if (length <= 1) {
        dest[0] = '\0';
        return;
    }
    const bool utf8 = hasUtf8Names();
    const QByteArray bytes = utf8 ? text.toUtf8() : codec->fromUnicode(text);
    // One byte is kept for the NUL: a length of 32 allows at most 31 bytes.
    int n = std::min(bytes.size(), length - 1);
    // Example: two 2-byte characters with length 4 give n 3, which points at a continuation byte,
    // so n drops to 2 and only the first character is kept.
    if (utf8 && n < bytes.size()) {
        // Step back over continuation bytes to the start of the cut character.
        while (n > 0 && (quint8(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(dest, bytes.constData(), size_t(n));
    dest[n] = '\0';
}
