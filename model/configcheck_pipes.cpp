#include "model/configcheck.h"
#include "model/vorna3device.h"

#include <iterator>

// Pipelines: the medium, the channel references by the quantity each must measure,
// the flow method and the flow element.

namespace {

enum : int { Section = KindPipe };

// The findings of a pipeline, with their numbers beside them.
constexpr CheckFinding                                                        // (kind, code, param)
    MediumOutOfRange{CorrectedOrWarning, VerifyConfiguration, 0},             // (9, 60, 0)
    TemperatureChannelWrong{CorrectedOrWarning, TemperatureLinkError, 1},     // (9, 69, 1)
    LevelChannelWrong{CorrectedOrWarning, LevelLinkError, 1},                 // (9, 102, 1)
    PressureChannelWrong{CorrectedOrWarning, PressureLinkError, 2},           // (9, 70, 2)
    AtmosphericChannelWrong{CorrectedOrWarning, AtmosphericLinkError, 2},     // (9, 71, 2)
    ComponentsNotWhole{ErrorFinding, GasCompositionOutside, 2},               // (5, 5, 2)
    HumidityChannelNotInUse{CorrectedOrWarning, HumidityLinkError, 3},        // (9, 72, 3)
    HumidityChannelWrong{ErrorFinding, HumidityLinkError, 3},                 // (5, 72, 3)
    LeadSensorOutOfRange{CorrectedOrWarning, VerifyConfiguration, 4},         // (9, 60, 4)
    HeatContentChannelWrong{CorrectedOrWarning, SpecificHeatLinkError, 5},    // (9, 73, 5)
    DensityChannelWrong{CorrectedOrWarning, DensityLinkError, 5},             // (9, 74, 5)
    ConcentrationChannelWrong{CorrectedOrWarning, ConcentrationLinkError, 6}, // (9, 75, 6)
    ComponentChannelWrong{ErrorFinding, ConcentrationLinkError, 6},           // (5, 75, 6)
    NotAFlowMeter{ErrorFinding, RawFlowMethod, 6},                            // (5, 108, 6)
    FlowChannelWrong{ErrorFinding, ConsumptionLinkError, 7},                  // (5, 76, 7)
    SecondFlowWider{ErrorFinding, MainFlowBelowAdditional, 7},                // (5, 80, 7)
    ThirdFlowWider{ErrorFinding, AdditionalFlowsOutOfOrder, 7},               // (5, 106, 7)
    ErrorVariantOutOfRange{CorrectedOrWarning, VerifyConfiguration, 8},       // (9, 60, 8)
    PipeDiameterWrong{ErrorFinding, PipeDiameterOutside, 8},                  // (5, 77, 8)
    ElementDiameterWrong{ErrorFinding, ElementDiameterOutside, 8},            // (5, 78, 8)
    NoSizeClass{ErrorFinding, ApertureDimensions, 8},                         // (5, 107, 8)
    DiameterRatioWrong{ErrorFinding, RoughnessOutside, 8};                    // (5, 88, 8)
// DiameterRatioWrong is an orifice's d/D outside 0.1 to 0.75, which the check reports with
// code 88; its line reads the catalogue's text for 88, "Roughness value outside the
// calculation method".

// The rules that differ by medium.
enum MediumRule : quint8 {
    // An open tray: a level channel in place of the temperature, no pressure, no
    // humidity and no flow channel; without a flow channel it keeps its sizes.
    Tray = 0x01,
    // The leading sensor says whether the temperature or the pressure is needed.
    LeadSensorDecides = 0x02,
    NeedsHumidity = 0x04,
    // The N2 and CO2 shares are concentration channels of their own.
    ShareChannels = 0x08,
    // Only a flow meter measures the flow.
    FlowMeterOnly = 0x10,
};

// Media 0 to 21: their rules, and for a gas mixture the number of its component
// channels, from chN2 on.
struct MediumRow {
    quint8 rules;
    quint8 components;
};
constexpr MediumRow media[] = {
    {LeadSensorDecides, 0},             // saturated steam
    {NeedsHumidity, 0},                 // superheated steam
    {0, 0},                             // water
    {NeedsHumidity | ShareChannels, 0}, // natural gas
    {NeedsHumidity, 0},                 // air
    {0, 0},                             // nitrogen
    {0, 0},                             // acetylene
    {0, 0},                             // oxygen
    {0, 0},                             // carbon dioxide
    {0, 0},                             // ammonia
    {0, 0},                             // argon
    {0, 0},                             // hydrogen
    {FlowMeterOnly, 0},                 // nitric acid
    {FlowMeterOnly, 0},                 // carbamide
    {Tray, 0},                          // wastewater in an open tray
    {FlowMeterOnly, 0},                 // thermal oil
    {0, 18},                            // gas mixtures
    {0, 12},                            // natural gas extended
    {0, 15},                            // wet gas mixture
    {0, 0},                             // CG 501
    {0, 0},                             // CG 502
    {0, 0},                             // CG 503
};
static_assert(std::size(media) == MediumCount, "one row per medium");

// Which constants a medium takes: bits 2 and 3 of its medium flags.
enum : quint32 { ConstantsShift = 2, ConstantsMask = 3 };
enum : quint32 { GasConstants = 0, SolutionConstants = 3 };

// The flow methods 0 to 23 by their flow element. (A tray keeps its type in the same
// field, but never has a flow channel, so its type is never read as a method.)
enum FlowElement : quint8 {
    NoElement,    // no element coefficients
    FlowMeter,    // a flow meter: one flow channel and no element
    Orifice,      // its diameters are checked against the orifice's limits
    NominalSize,  // a nozzle or venturi: its diameters follow the pipe's size class
    OtherElement, // an element whose sizes are not checked
};
enum : quint8 { FlowMeterMethod = 9, LastMethod = 23, TrayType = 1 };
constexpr FlowElement flowElements[] = {
    NoElement,                                            // 0
    Orifice,      Orifice,      Orifice,                  // 1 to 3
    OtherElement,                                         // 4
    NominalSize,  NominalSize,  NominalSize, NominalSize, // 5 to 8
    FlowMeter,    FlowMeter,                              // 9, 10
    NoElement,    NoElement,    NoElement,   NoElement,
    NoElement,    NoElement,    NoElement,                // 11 to 17
    OtherElement, OtherElement, OtherElement,
    OtherElement, OtherElement, OtherElement,             // 18 to 23
};
static_assert(std::size(flowElements) == LastMethod + 1, "one row per flow method");

FlowElement flowElementOf(int metod)
{
    return metod >= 0 && metod <= LastMethod ? flowElements[metod] : OtherElement;
}

enum : quint8 { LastMaterial = 60, LastFlag = 1 };

// The orifice's limits, in mm.
constexpr float MinPipeDiameter = 50, MaxPipeDiameter = 1000, MinElementDiameter = 12.5f;
constexpr float MinDiameterRatio = 0.1f, MaxDiameterRatio = 0.75f;

// The shares of a gas mixture's components add up to 100 % within 1 %.
constexpr float MinShareSum = 99, MaxShareSum = 101;

} // namespace

void Vorna3Device::checkPipelines(QString &text)
{
    for (int i = 0; i < inUse(KindPipe); ++i)
        checkPipe(i, text);
}

void Vorna3Device::checkPipe(int pipe, QString &text)
{
    PipeCh &p = pipeCh[pipe];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, pipe); };

    // A negative medium is out of range too: it must never index the medium tables.
    if (quint32(p.tmedium) > Medium::Last) {
        p.tmedium = Medium::Last;
        report(MediumOutOfRange);
    }
    checkPipeSensors(pipe, text);

    endDeviceName(p.devName);
    if (p.chFi > inUse(KindPrimCh)) {
        p.chFi = 0;
        report(HumidityChannelNotInUse);
    }
    if (p.LeadSens > LastFlag) {
        p.LeadSens = 0;
        report(LeadSensorOutOfRange);
    }
    if ((media[p.tmedium].rules & NeedsHumidity) && wrongReference(p.chFi, {Quantity::Humidity}))
        report(HumidityChannelWrong);

    checkPipeConstants(pipe, text);

    if (p.metod > LastMethod)
        p.metod = FlowMeterMethod;
    if (p.mat_d > LastMaterial)
        p.mat_d = 0;
    if (p.mat_pl > LastMaterial)
        p.mat_pl = 0;
    checkPipeFlow(pipe, text);

    if (p.calced > LastFlag)
        p.calced = 1;
    if (p.varErr > LastFlag) {
        p.varErr = 0;
        report(ErrorVariantOutOfRange);
    }
    if (p.bAutoSteam > LastFlag)
        p.bAutoSteam = 1;

    clearNaN({&p.current[0], &p.current[1], &p.current[2], &p.current[3], &p.current[4],
              &p.TRange_min, &p.TRange_max, &p.TRange_dog, &p.PRange_min, &p.PRange_max,
              &p.PRange_dog, &p.QRange_min, &p.QRange_max, &p.QRange_dog, &p.PatmDog,
              &p.dia__D20, &p.dia_d20, &p.Ksh, &p.Kan, &p.Kkr});
}

// The temperature (for a tray the level) and the pressure channels.
void Vorna3Device::checkPipeSensors(int pipe, QString &text)
{
    PipeCh &p = pipeCh[pipe];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, pipe); };
    const quint8 rules = media[p.tmedium].rules;
    const bool tray = rules & Tray;
    const bool ledBySensor = rules & LeadSensorDecides;

    if (tray) {
        p.chQ1 = p.chPatm = p.chFi = p.chP = 0;
        p.metod = TrayType;
        if (wrongReference(p.chT, {Quantity::Level}))
            report(LevelChannelWrong);
        else if (p.chT == 0)
            report(TemperatureChannelWrong);
    } else if (wrongReference(p.chT, {Quantity::Temperature}) ||
               (p.chT == 0 && !(ledBySensor && p.LeadSens != 0))) {
        report(TemperatureChannelWrong);
    }

    if (p.chP != 0) {
        const int type = primTypeOf(p.chP);
        if (type != Quantity::AbsolutePressure && type != Quantity::Overpressure)
            report(PressureChannelWrong);
        if (type == Quantity::Overpressure &&
            (p.chPatm == 0 || !primTypeIn(p.chPatm, {Quantity::AbsolutePressure})))
            report(AtmosphericChannelWrong);
        if (type == Quantity::AbsolutePressure)
            p.chPatm = 0; // an absolute pressure needs no atmospheric pressure
    } else if (!tray && (!ledBySensor || p.LeadSens == 1)) {
        report(PressureChannelWrong);
    }
}

// The constants of the medium: heat of combustion, density and the gas composition.
void Vorna3Device::checkPipeConstants(int pipe, QString &text)
{
    PipeCh &p = pipeCh[pipe];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, pipe); };
    const MediumRow &medium = media[p.tmedium];

    switch ((mediumFlags[p.tmedium] >> ConstantsShift) & ConstantsMask) {
    case GasConstants:
        if (wrongReference(p.ch_h, {Quantity::HeatContent}))
            report(HeatContentChannelWrong);
        if (wrongReference(p.chPnom, {Quantity::Density}))
            report(DensityChannelWrong);
        if (medium.rules & ShareChannels) {
            for (quint8 *share : {&p.chN2, &p.chCO2}) {
                if (wrongReference(*share, {Quantity::Concentration})) {
                    *share = 0;
                    report(ConcentrationChannelWrong);
                }
            }
        } else if (medium.components > 0) {
            checkPipeGasComponents(pipe, text);
        }
        break;
    case SolutionConstants:
        p.ch_h = 0;
        if (wrongReference(p.chPnom, {Quantity::Density}))
            report(DensityChannelWrong);
        p.chCO2 = 0;
        if (wrongReference(p.chN2, {Quantity::Concentration}))
            report(ConcentrationChannelWrong);
        break;
    default:
        p.ch_h = p.chPnom = p.chN2 = p.chCO2 = 0;
        break;
    }
}

// The component channels of a gas mixture follow one another from chN2 on; their
// constants are the shares of the components and add up to 100 %.
void Vorna3Device::checkPipeGasComponents(int pipe, QString &text)
{
    const PipeCh &p = pipeCh[pipe];
    if (p.chN2 == 0) {
        addFinding(text, ComponentChannelWrong, Section, pipe);
        return;
    }
    const int n = media[p.tmedium].components;
    float sum = 0;
    for (int k = 0; k < n; ++k) {
        // A run that leaves the channels in use ends at the first number beyond them.
        const int number = p.chN2 + k;
        if (!primTypeIn(number, {Quantity::Concentration})) {
            addFinding(text, ComponentChannelWrong, Section, pipe);
            break;
        }
        sum += primCh[number - 1].max;
    }
    if (!(sum >= MinShareSum && sum <= MaxShareSum))
        addFinding(text, ComponentsNotWhole, Section, pipe);
}

// The flow channels, the flow method and the flow element.
void Vorna3Device::checkPipeFlow(int pipe, QString &text)
{
    PipeCh &p = pipeCh[pipe];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, pipe); };
    const quint8 rules = media[p.tmedium].rules;

    if (p.chQ1 == 0) {
        // Without a flow channel there is no flow element to describe. A tray never has
        // one; it keeps its type, its diameters and mat_d.
        p.chQ2 = p.chQ3 = 0;
        p.Ksh = p.Kkr = 0;
        p.mat_pl = 0;
        if (!(rules & Tray)) {
            p.dia__D20 = p.dia_d20 = 0;
            p.mat_d = 0;
            p.metod = 0;
        }
        return;
    }
    if (wrongReference(p.chQ1, {Quantity::PressureDrop, Quantity::VolumeFlow, Quantity::MassFlow,
                                Quantity::ReducedFlow}))
        report(FlowChannelWrong);

    switch (flowElementOf(p.metod)) {
    case NoElement:
        p.Ksh = p.Kkr = 0;
        break;
    case FlowMeter:
        // A flow meter has no flow element and one flow channel.
        p.chQ2 = p.chQ3 = 0;
        p.dia__D20 = p.dia_d20 = 0;
        p.Ksh = p.Kkr = 0;
        p.mat_d = p.mat_pl = 0;
        break;
    default:
        checkPipeMethod(pipe, text);
        break;
    }

    if ((rules & FlowMeterOnly) && p.metod != FlowMeterMethod)
        report(NotAFlowMeter);

    if (p.chQ2 != 0) {
        // The main flow channel has the widest range; ranges are compared only
        // between channels in use.
        auto widerThan = [this](int a, int b) {
            return primTypeOf(a) >= 0 && primTypeOf(b) >= 0 &&
                   primCh[a - 1].max > primCh[b - 1].max;
        };
        if (!primTypeIn(p.chQ1, {Quantity::PressureDrop}))
            report(FlowChannelWrong);
        if (!primTypeIn(p.chQ2, {Quantity::PressureDrop}))
            report(FlowChannelWrong);
        if (widerThan(p.chQ2, p.chQ1))
            report(SecondFlowWider);
        if (p.chQ3 != 0) {
            if (!primTypeIn(p.chQ3, {Quantity::PressureDrop}))
                report(FlowChannelWrong);
            if (widerThan(p.chQ3, p.chQ2))
                report(ThirdFlowWider);
        }
    }
}

bool Vorna3Device::checkPipeMethod(int pipe, QString &text)
{
    if (pipe < 0 || pipe >= inUse(KindPipe))
        return false;
    switch (flowElementOf(pipeCh[pipe].metod)) {
    case Orifice:
        return checkOrifice(pipe, text);
    case NominalSize:
        return checkNominalSize(pipe, text);
    default:
        return false;
    }
}

bool Vorna3Device::checkOrifice(int pipe, QString &text)
{
    if (pipe < 0 || pipe >= inUse(KindPipe))
        return false;
    const PipeCh &p = pipeCh[pipe];
    const float D = p.dia__D20;
    const float d = p.dia_d20;
    bool found = false;
    auto report = [&](const CheckFinding &finding) {
        addFinding(text, finding, Section, pipe);
        found = true;
    };
    if (D < MinPipeDiameter || D > MaxPipeDiameter)
        report(PipeDiameterWrong);
    if (d < MinElementDiameter)
        report(ElementDiameterWrong);
    // Without a pipe diameter there is no ratio; the diameter finding says why.
    if (D > 0) {
        const float ratio = d / D;
        if (ratio < MinDiameterRatio || ratio > MaxDiameterRatio)
            report(DiameterRatioWrong);
    }
    return found;
}

namespace {

// Size classes of the nominal pipe diameter, in mm: the inch sizes 0.75 to 20.5. A
// diameter at a bound belongs to the class above it. The bounds are compared in
// single precision, the precision in which a diameter is kept.
// The bounds and the diameters below are millimetres, the unit a pipeline keeps D in,
// so a 50 mm pipe is class 3. Bounds of 25400 times the inch sizes against D as kept
// would put every pipe below 19 m in class 0 (D 50 among them); millimetres were chosen
// on purpose and are kept.
constexpr float sizeClassBounds[] = {19.05f,  31.75f,  44.45f,  63.5f,   88.9f,
                                     114.3f,  139.7f,  165.1f,  215.9f,  266.7f,
                                     317.5f,  368.3f,  419.1f,  469.9f,  520.7f};
constexpr int sizeClassCount = int(std::size(sizeClassBounds)) + 1;

// Nozzle and venturi diameters by size class: methods 5 and 6 in two columns by the
// roughness, methods 7 and 8 in three; classes 0 to 10 for methods 5 and 6, 3 to 15
// for methods 7 and 8.
struct SizeClassRow {
    float metod6[2];
    float metod5[2];
    float metod78[3];
};
constexpr SizeClassRow sizeClassTable[sizeClassCount] = {
    {{6.3246f, 10.2616f}, {0, 0}, {0, 0, 0}},
    {{10.668f, 17.3228f}, {0, 0}, {0, 0, 0}},
    {{16.3576f, 26.5938f}, {0, 0}, {0, 0, 0}},
    {{21.0058f, 34.1376f}, {10.4902f, 15.748f}, {5.2578f, 10.4902f, 15.748f}},
    {{31.1658f, 50.6476f}, {15.5956f, 25.3238f}, {7.7978f, 15.5956f, 25.3238f}},
    {{40.894f, 66.4718f}, {20.447f, 33.2486f}, {10.2362f, 20.447f, 33.2232f}},
    {{51.2826f, 83.3374f}, {25.6286f, 41.656f}, {0, 0, 0}},
    {{61.6204f, 100.1268f}, {30.8102f, 50.0634f}, {15.4178f, 30.8102f, 50.0634f}},
    {{81.0768f, 131.7752f}, {40.5384f, 65.8876f}, {20.2692f, 40.5384f, 65.8876f}},
    {{101.8032f, 165.4302f}, {50.9016f, 82.7278f}, {25.4508f, 50.9016f, 82.7278f}},
    {{121.92f, 198.12f}, {60.96f, 99.06f}, {30.48f, 60.96f, 99.06f}},
    {{0, 0}, {0, 0}, {33.3248f, 66.675f, 108.331f}},
    {{0, 0}, {0, 0}, {38.1f, 76.2f, 123.825f}},
    {{0, 0}, {0, 0}, {42.8752f, 85.725f, 139.319f}},
    {{0, 0}, {0, 0}, {47.7774f, 95.5548f, 155.2956f}},
    {{0, 0}, {0, 0}, {57.4548f, 114.935f, 186.7662f}},
};
// Standard inside diameter of the classes 0 to 10, for methods 5 and 6.
constexpr float insideDiameter[] = {15.7988f,  26.6446f,  40.894f,   52.5018f, 77.9272f, 102.2604f,
                                    128.1938f, 154.051f,  202.7174f, 254.508f, 304.8f};

int sizeClass(float D)
{
    int h = 0;
    for (float bound : sizeClassBounds)
        if (bound <= D)
            ++h;
    return h;
}

} // namespace

bool Vorna3Device::checkNominalSize(int pipe, QString &text)
{
    if (pipe < 0 || pipe >= inUse(KindPipe))
        return false;
    PipeCh &p = pipeCh[pipe];
    const int h = sizeClass(p.dia__D20);
    const SizeClassRow &row = sizeClassTable[h];
    if (p.metod == 5 || p.metod == 6) {
        if (h >= int(std::size(insideDiameter))) {
            addFinding(text, NoSizeClass, Section, pipe);
            return true;
        }
        const int column = p.Ksh > 0.41f ? 1 : 0;
        p.dia_d20 = p.metod == 6 ? row.metod6[column] : row.metod5[column];
        p.Kkr = insideDiameter[h];
        return false;
    }
    if (h < 3) {
        addFinding(text, NoSizeClass, Section, pipe);
        return true;
    }
    const int column = p.Ksh <= 0.21f ? 0 : p.Ksh <= 0.41f ? 1 : 2;
    p.dia_d20 = row.metod78[column];
    return false;
}
