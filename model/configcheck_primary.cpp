#include "model/configcheck.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <iterator>

// Primary channels: input types, measured quantities, the measuring inputs of the
// base unit and the sensor ranges that an input type fixes.

namespace {

enum : int { Section = KindPrimCh, InputCount = 16 };

// The findings of a primary channel, with their numbers beside them.
constexpr CheckFinding                                                    // (kind, code, param)
    TypeOutOfRange{CorrectedOrWarning, VerifyConfiguration, 0},           // (9, 60, 0)
    ModuleWithoutMaster{ErrorFinding, NotModbusMaster, 1},                // (5, 86, 1)
    ModuleInputMissing{ErrorFinding, NetworkAddressError, 2},             // (5, 61, 2)
    InputOutsideClass{ErrorFinding, NonexistentChannel, 3},               // (5, 64, 3)
    UnusualR0{CorrectedOrWarning, CheckR0, 4},                            // (9, 68, 4)
    MinimumNotZero{CorrectedOrWarning, CheckSensorMinimum, 4},            // (9, 66, 4)
    MinimumAboveMaximum{ErrorFinding, MinMaxMismatch, 4},                 // (5, 79, 4)
    BreakTooHigh{CorrectedOrWarning, CheckSensorBreak, 5},                // (9, 63, 5)
    CharacteristicOutOfRange{CorrectedOrWarning, VerifyConfiguration, 6}, // (9, 60, 6)
    InputTaken{CorrectedOrWarning, InputAlreadyInUse, 6},                 // (9, 81, 6)
    QuantityOnWrongInput{CorrectedOrWarning, TypeInputMismatch, 6},       // (9, 82, 6)
    SensorTooHigh{CorrectedOrWarning, ImpulseTubeTooHigh, 11};            // (9, 83, 11)

// Sensor characteristics: 0 and 8 make the channel a constant.
enum : int { Constant = 0, ChangedConstant = 8, LastCharacteristic = 8 };

// Input types (typesens).
enum InputType : int {
    Current0To5 = 0,
    Current0To20 = 1,
    Current4To20 = 2,
    Resistance = 3,
    Frequency = 4,
    Impulses = 5,
    PhysicalQuantity = 6,
    LastInputType = PhysicalQuantity
};

// What an input type fixes of the sensor range.
enum RangeRule : quint8 {
    RangeKept,     // the sensor range is the user's
    RangeFixed,    // the input's own range
    RangeOfR0,     // a single value, R0, of 50, 100 or 500 ohms
    RangeFromZero, // starts at 0
};

constexpr float NoBreakLimit = -1;
constexpr float standardR0[] = {50, 100, 500};

// The rules of the base unit's inputs by input type: the inputs of its class (a current
// input may also have none, a physical quantity any number below the modules'), the
// sensor range, the highest break threshold, and whether a minimum above the maximum
// is an error.
struct InputTypeRow {
    quint16 firstInput, lastInput;
    RangeRule range;
    float minsens, maxsens;
    float breakLimit;
    bool ordered;
};
constexpr InputTypeRow inputTypes[] = {
    {0, 8, RangeFixed, 0, 5, NoBreakLimit, false},                       // current 0..5 mA
    {0, 8, RangeFixed, 0, 20, NoBreakLimit, false},                      // current 0..20 mA
    {0, 8, RangeFixed, 4, 20, 4, false},                                 // current 4..20 mA
    {9, 12, RangeOfR0, 0, 0, 75, true},                                  // resistance
    {13, 16, RangeKept, 0, 0, NoBreakLimit, true},                       // frequency
    {13, 16, RangeFromZero, 0, 0, NoBreakLimit, true},                   // impulses
    {0, FirstModuleNumber - 1, RangeFromZero, 0, 0, NoBreakLimit, true}, // physical quantity
};
static_assert(std::size(inputTypes) == LastInputType + 1, "one row per input type");

// Input types that a quantity refuses, as bits by input type. A physical quantity
// fits every one.
constexpr quint8 refusedNonCurrent = 1 << Resistance | 1 << Frequency | 1 << Impulses;
constexpr quint8 refusedResistance = 1 << Resistance;
constexpr quint8 refusedPulses = 1 << Frequency | 1 << Impulses;

// What the check does with a channel's height correction (corrPfromH).
enum HeightRule : quint8 { HeightCleared, HeightKept, HeightChecked };

constexpr float HighestHeightCorrection = 50;

// The rules of a quantity: the input types it refuses and its height correction.
struct QuantityRow {
    quint8 refusedInputs;
    HeightRule height;
};
constexpr QuantityRow quantities[] = {
    {refusedPulses, HeightCleared},     // temperature
    {refusedNonCurrent, HeightChecked}, // absolute pressure
    {refusedNonCurrent, HeightChecked}, // overpressure
    {refusedNonCurrent, HeightCleared}, // pressure drop
    {refusedResistance, HeightCleared}, // volume flow
    {refusedResistance, HeightCleared}, // mass flow
    {0, HeightCleared},                 // humidity
    {0, HeightCleared},                 // concentration
    {0, HeightCleared},                 // density
    {0, HeightCleared},                 // heat content
    {0, HeightCleared},                 // heat
    {0, HeightCleared},                 // logic
    {0, HeightCleared},                 // level
    {refusedResistance, HeightKept},    // reduced flow rate
};
static_assert(std::size(quantities) == Quantity::Last + 1, "one row per quantity");

bool isConstant(const PrimCh &ch)
{
    return ch.featsens == Constant || ch.featsens == ChangedConstant;
}

// Moves a base-unit input outside the inputs of its class to the last one of them.
bool keepInputIn(quint16 &channel, int first, int last)
{
    if (channel >= first && channel <= last)
        return true;
    channel = quint16(last);
    return false;
}

} // namespace

void Vorna3Device::checkPrimChannels(QString &text)
{
    // Which channel (1-based) took each input of the base unit first.
    quint8 inputOwner[InputCount] = {};
    for (int i = 0; i < inUse(KindPrimCh); ++i)
        checkPrimCh(i, inputOwner, text);
}

void Vorna3Device::checkPrimCh(int index, quint8 *inputOwner, QString &text)
{
    PrimCh &ch = primCh[index];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, index); };

    // Signed fields are read unsigned: a negative value is out of range too. From here
    // on the input type and the quantity each name a row of their tables.
    if (quint32(ch.typesens) > LastInputType) {
        ch.typesens = LastInputType;
        report(TypeOutOfRange);
    }
    if (quint32(ch.type) > Quantity::Last) {
        ch.type = Quantity::Last;
        report(TypeOutOfRange);
    }
    endDeviceName(ch.devName);

    if (isConstant(ch)) {
        ch.breaksens = 0;
        ch.Channel = 0;
        ch.corrPfromH = 0;
        ch.cut = 0;
        ch.maxsens = 0;
        ch.minsens = 0;
        ch.discrT = 1;
        ch.typesens = Current4To20;
    } else if (ch.Channel >= FirstModuleNumber) {
        // An input of a module, reached through serial port 3 as Modbus master.
        if (ch.Channel % FirstModuleNumber == 0)
            report(ModuleInputMissing);
        else if (settingCom[ModulePort].protokol != ModbusMasterProtocol)
            report(ModuleWithoutMaster);
    } else {
        checkPrimInput(index, text);
    }

    clearNaN({&ch.data, &ch.cut, &ch.min, &ch.max, &ch.minsens, &ch.maxsens, &ch.breaksens,
              &ch.corrPfromH});

    if (!isConstant(ch) && ch.Channel >= 1 && ch.Channel <= InputCount) {
        quint8 &owner = inputOwner[ch.Channel - 1];
        if (owner == 0)
            owner = quint8(index + 1);
        else // named by the channel that took the input first
            addFinding(text, InputTaken, Section, owner - 1);
    }

    const QuantityRow &quantity = quantities[ch.type];
    if (ch.typesens != PhysicalQuantity && (quantity.refusedInputs >> ch.typesens & 1) != 0)
        report(QuantityOnWrongInput);

    if (quantity.height == HeightChecked) {
        if (ch.corrPfromH > HighestHeightCorrection)
            report(SensorTooHigh);
    } else if (quantity.height == HeightCleared) {
        ch.corrPfromH = 0;
    }
}

// A measured channel on an input of the base unit: the input its type allows and the
// sensor range that the type fixes.
void Vorna3Device::checkPrimInput(int index, QString &text)
{
    PrimCh &ch = primCh[index];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, index); };
    const InputTypeRow &row = inputTypes[ch.typesens];

    if (!keepInputIn(ch.Channel, row.firstInput, row.lastInput))
        report(InputOutsideClass);

    if (row.breakLimit != NoBreakLimit && ch.breaksens > row.breakLimit)
        report(BreakTooHigh);
    switch (row.range) {
    case RangeFixed:
        ch.minsens = row.minsens;
        ch.maxsens = row.maxsens;
        break;
    case RangeOfR0:
        ch.maxsens = ch.minsens;
        if (std::find(std::begin(standardR0), std::end(standardR0), ch.minsens) ==
            std::end(standardR0))
            report(UnusualR0);
        break;
    case RangeFromZero:
        if (ch.minsens != 0)
            report(MinimumNotZero);
        break;
    case RangeKept:
        break;
    }
    if (row.ordered && ch.minsens > ch.maxsens)
        report(MinimumAboveMaximum);
    if (quint32(ch.featsens) > LastCharacteristic) {
        ch.featsens = 0;
        report(CharacteristicOutOfRange);
    }
}
