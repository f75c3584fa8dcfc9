#ifndef SIGNALCOLOR_H
#define SIGNALCOLOR_H

#include <QColor>

// A signal's colour is stored as 16-bit RGB565: red in bits 11 to 15, green in 5 to 10,
// blue in 0 to 4. Widening multiplies each channel up without filling the low bits, so
// white shows as (248, 252, 248); narrowing drops the low bits.
inline QColor rgb565ToColor(quint16 color)
{
    return QColor((color >> 11) * 8, ((color >> 5) & 63) * 4, (color & 31) * 8);
}

inline quint16 colorToRgb565(const QColor &color)
{
    return quint16((color.red() >> 3) << 11 | (color.green() >> 2) << 5 | (color.blue() >> 3));
}

#endif // SIGNALCOLOR_H
