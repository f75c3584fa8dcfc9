#ifndef VALUEHELPERS_H
#define VALUEHELPERS_H

#include <QChar>
#include <QString>

// Numbers from text: "," or "." as decimal point; the fallback for anything else.
float textToFloat(QString text, float fallback);
// Numbers to text: 'g' format, 6 significant digits, "." as decimal point.
QString floatToText(float value);
// Unit text of a primary channel's measured quantity (PrimCh::type).
QString unitName(int type);
// Unit text of a measuring-input type (PrimCh::typesens).
QString inputUnitName(int type);
// Character time-out of a serial-port speed index (SettingCom::SymTimeout).
int baudTimeout(int speedIndex);
// Ratio of the flow-element area to the pipe area.
float areaRatio(float d, float D);
// Appends the fill character until the text is `length` long.
QString &padText(QString &text, int length, QChar fill);

#endif // VALUEHELPERS_H
