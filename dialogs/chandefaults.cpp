/*
 * Holds the primary channel dialog's rules as constant tables and small mappings, with no widget
 * involved. A channel type picks its characteristic, pulsed flag and correction row from
 * typeRules. The characteristic then maps through characteristicKind and inputTypeOf to an input
 * type, whose rule in inputRules gives the rows shown and the defaults written. deviceName trims a
 * name to what fits the model's name field.
 */
#include "dialogs/chandefaults.h"

#include "model/family.h"

#include <QTextCodec>

#include <iterator>

namespace ChanDefaults
{

namespace
{

// Characteristic codes: through characteristicKind, Linear (1) is a measured signal and gives
// input type 2, and Tcp3850 (4) is a resistance curve and gives the thermistor (3).
constexpr int Constant = 0, Linear = 1, Tcp3850 = 4;

// Indexed by channel type 0 to 13.
constexpr ChannelTypeRule typeRules[] = {
    {Tcp3850, false, NoCorrection},    // 0 temperature
    {Linear, false, HeightCorrection}, // 1 absolute pressure
    {Linear, false, HeightCorrection}, // 2 overpressure
    {Linear, false, NoCorrection},     // 3 pressure drop
    {Linear, true, NoCorrection},      // 4 flow volume
    {Linear, true, NoCorrection},      // 5 mass flow
    {Constant, false, NoCorrection},   // 6 humidity
    {Constant, false, NoCorrection},   // 7 concentration
    {Constant, false, NoCorrection},   // 8 density
    {Constant, false, NoCorrection},   // 9 heat of combustion
    {Constant, false, NoCorrection},   // 10 heat
    {Linear, true, NoCorrection},      // 11 logic
    {Linear, false, NoCorrection},     // 12 level
    {Linear, false, ConversionFactor}, // 13 volume flow with correction
};
// The rule for any type outside 0 to 13.
constexpr ChannelTypeRule otherType{Constant, false, NoCorrection};

// Indexed by input type 0 to 6. The 4..20 mA breakage default of 3.5 is the dialog's;
// a channel the model adds on its own gets 3.75.
constexpr InputTypeRule inputRules[] = {
    {CutRow | BreakRow, true, true, 0, 5, 0, 0},                        // 0 current 0..5
    {CutRow | BreakRow, true, true, 0, 20, 0, 0},                       // 1 current 0..20
    {CutRow | BreakRow, true, true, 4, 20, 4, 3.5f},                    // 2 current 4..20
    {MinSensRow | BreakRow, true, false, 100, 100, 0, 30},              // 3 thermistor
    {MinSensRow | MaxSensRow | CutRow | BreakRow, true, true, 0, 1000, 0, 0}, // 4 frequency
    {MaxSensRow | IntegrationRow, true, true, 0, 1000, 0, 0},           // 5 pulsed
    {MaxSensRow, true, true, 0, 1000, 0, 0},                            // 6
};
// The rule for any input type outside the table, including -1: no rows and no list item.
constexpr InputTypeRule noInput{0, false, true, 0, 1000, 0, 0};

} // namespace

ChannelTypeRule channelTypeRule(int type)
{
    return type >= 0 && type < int(std::size(typeRules)) ? typeRules[type] : otherType;
}

CharacteristicKind characteristicKind(int feat)
{
    if (feat == 0 || feat == 8)
        return ConstantValue;
    if (feat >= 3 && feat <= 7)
        return ResistanceCurve;
    return MeasuredSignal;
}

int inputTypeOf(CharacteristicKind kind)
{
    switch (kind) {
    case ConstantValue:
        return -1;
    case ResistanceCurve:
        return 3;
    case MeasuredSignal:
        break;
    }
    return 2;
}

InputTypeRule inputTypeRule(int typeInp)
{
    return typeInp >= 0 && typeInp < int(std::size(inputRules)) ? inputRules[typeInp] : noInput;
}

QString deviceName(const QString &name, int model)
{
    const bool utf8 = ModelFamily::hasUtf8Names(model);
    static QTextCodec *const cp1251 = QTextCodec::codecForName("Windows-1251");
    // One byte of the model's name length is kept back from the text.
    const int room = ModelFamily::nameLength(model) - 1;
    int used = 0;
    int end = 0;
    while (end < name.size()) {
        // A surrogate pair is taken as one character so that it is never split; an unpaired
        // surrogate counts on its own.
        const bool pair = name.at(end).isHighSurrogate() && end + 1 < name.size() &&
                          name.at(end + 1).isLowSurrogate();
        const int units = pair ? 2 : 1;
        const QString character = name.mid(end, units);
        // Bytes in the device's encoding: a Cyrillic letter takes 2 in UTF-8 and 1 in
        // Windows-1251. So 15 such letters fit in 31 bytes of UTF-8, and 15 fit in 15 bytes of
        // Windows-1251.
        const int bytes = utf8 ? character.toUtf8().size() : int(cp1251->fromUnicode(character).size());
        // Stops at the first character that would overflow, even if a shorter later one would fit.
        if (used + bytes > room)
            break;
        used += bytes;
        end += units;
    }
    return name.left(end);
}

} // namespace ChanDefaults
