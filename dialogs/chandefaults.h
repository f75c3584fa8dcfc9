#ifndef CHANDEFAULTS_H
#define CHANDEFAULTS_H

#include <QString>

// The rules of the primary channel dialog that need no widget: what a channel type, a
// sensor characteristic and an input type imply for the rows shown and the defaults
// written when the user chooses them.
namespace ChanDefaults
{

// The row under the range: none, the pulse-tube height correction (kPa), or the
// conversion factor of the volume flow with correction (no unit).
enum Correction { NoCorrection, HeightCorrection, ConversionFactor };

struct ChannelTypeRule {
    int characteristic; // chosen with the type
    bool pulsed;        // the type also chooses the pulsed input (5)
    Correction correction;
};
ChannelTypeRule channelTypeRule(int type);

// What a characteristic chooses as input type: -1 for the constants (0 and 8), the
// thermistor (3) for the resistance curves (3 to 7), the 4..20 mA current (2) else.
enum CharacteristicKind { ConstantValue, ResistanceCurve, MeasuredSignal };
CharacteristicKind characteristicKind(int feat);
int inputTypeOf(CharacteristicKind kind);

// The sensor rows an input type shows and the defaults it writes.
enum SensorRow : unsigned {
    MinSensRow = 1,
    MaxSensRow = 2,
    CutRow = 4,
    BreakRow = 8,
    IntegrationRow = 16
};
struct InputTypeRule {
    unsigned rows;  // SensorRow bits
    bool listed;    // an item of the type-of-sensor list (0 to 6, though 6 has no item)
    bool writesCut; // the thermistor leaves the cut-off alone
    float minsens, maxsens, cut, breaksens;
};
InputTypeRule inputTypeRule(int typeInp);

// The name as the device field keeps it: the longest start of whole characters that
// Vorna3Device::toDeviceString writes without cutting (15 bytes of Windows-1251 for the
// Vorna 3 family, 31 bytes of UTF-8 for the Vorna 4 family, model code above 63).
QString deviceName(const QString &name, int model);

} // namespace ChanDefaults

#endif // CHANDEFAULTS_H
