#include "model/vorna3device.h"

#include <iterator>

// Pipelines: the medium, the channel references by the quantity each must measure,
// the flow method and the flow element.

namespace {

enum : int { Section = KindPipe, OpenTray = 14 };

// Component channels of the gas-mixture media 16, 17 and 18, from chN2 on.
int gasComponentCount(int medium)
{
    switch (medium) {
    case 16:
        return 18;
    case 17:
        return 12;
    case 18:
        return 15;
    default:
        return 0;
    }
}

} // namespace

void Vorna3Device::checkPipelines(QString &text)
{
    for (int i = 0; i < pipesInUse(); ++i)
        checkPipe(i, text);
}

void Vorna3Device::checkPipe(int pipe, QString &text)
{
    PipeCh &p = pipeCh[pipe];
    auto finding = [&](int kind, int code, int param) {
        addFinding(text, kind, code, Section, pipe, param);
    };
    // A reference is checked only when it is set.
    auto wrongType = [&](quint8 ref, std::initializer_list<int> types) {
        return ref != 0 && !primTypeIn(ref, types);
    };

    // A negative medium is out of range too: it must never index the medium flags.
    if (quint32(p.tmedium) > 21) {
        p.tmedium = 21;
        finding(9, 60, 0);
    }
    const int medium = p.tmedium;

    if (medium == OpenTray) {
        p.chQ1 = p.chPatm = p.chFi = p.chP = 0;
        p.metod = 1;
        if (wrongType(p.chT, {12}))
            finding(9, 102, 1); // the tray's level channel
        else if (p.chT == 0)
            finding(9, 69, 1);
    } else if (wrongType(p.chT, {0}) || (p.chT == 0 && !(medium == 0 && p.LeadSens != 0))) {
        finding(9, 69, 1);
    }

    if (p.chP != 0) {
        const int type = primTypeOf(p.chP);
        if (type != 1 && type != 2)
            finding(9, 70, 2);
        if (type == 2 && (p.chPatm == 0 || !primTypeIn(p.chPatm, {1})))
            finding(9, 71, 2);
        if (type == 1)
            p.chPatm = 0; // an absolute pressure needs no atmospheric pressure
    } else if ((medium == 0 && p.LeadSens == 1) || (medium != 0 && medium != OpenTray)) {
        finding(9, 70, 2);
    }

    endDeviceName(p.devName);
    if (p.chFi > primChInUse()) {
        p.chFi = 0;
        finding(9, 72, 3);
    }
    if (p.LeadSens > 1) {
        p.LeadSens = 0;
        finding(9, 60, 4);
    }
    if ((medium == 1 || medium == 3 || medium == 4) && wrongType(p.chFi, {6}))
        finding(5, 72, 3);

    switch ((mediumFlags[medium] >> 2) & 3) {
    case 0:
        if (wrongType(p.ch_h, {9}))
            finding(9, 73, 5);
        if (wrongType(p.chPnom, {8}))
            finding(9, 74, 5);
        if (medium == 3) {
            for (quint8 *share : {&p.chN2, &p.chCO2}) {
                if (wrongType(*share, {7})) {
                    *share = 0;
                    finding(9, 75, 6);
                }
            }
        } else if (gasComponentCount(medium) > 0) {
            checkPipeGasComponents(pipe, text);
        }
        break;
    case 3:
        p.ch_h = 0;
        if (wrongType(p.chPnom, {8}))
            finding(9, 74, 5);
        p.chCO2 = 0;
        if (wrongType(p.chN2, {7}))
            finding(9, 75, 6);
        break;
    default:
        p.ch_h = p.chPnom = p.chN2 = p.chCO2 = 0;
        break;
    }

    if (p.metod > 23)
        p.metod = 9;
    if (p.mat_d > 60)
        p.mat_d = 0;
    if (p.mat_pl > 60)
        p.mat_pl = 0;

    if (p.chQ1 == 0) {
        // Without a flow channel there is no flow element to describe. A tray never has
        // one; it keeps its type, its diameters and mat_d.
        p.chQ2 = p.chQ3 = 0;
        p.Ksh = p.Kkr = 0;
        p.mat_pl = 0;
        if (medium != OpenTray) {
            p.dia__D20 = p.dia_d20 = 0;
            p.mat_d = 0;
            p.metod = 0;
        }
    } else {
        if (wrongType(p.chQ1, {3, 4, 5, 13}))
            finding(5, 76, 7);

        const int metod = p.metod;
        if (metod == 0 || (metod >= 11 && metod <= 17)) {
            p.Ksh = p.Kkr = 0;
        } else if (metod == 9 || metod == 10) {
            // A flow meter has no flow element and one flow channel.
            p.chQ2 = p.chQ3 = 0;
            p.dia__D20 = p.dia_d20 = 0;
            p.Ksh = p.Kkr = 0;
            p.mat_d = p.mat_pl = 0;
        } else {
            checkPipeMethod(pipe, text);
        }

        if ((medium == 12 || medium == 13 || medium == 15) && p.metod != 9)
            finding(5, 108, 6);

        if (p.chQ2 != 0) {
            // The main flow channel has the widest range; ranges are compared only
            // between channels in use.
            auto widerThan = [this](int a, int b) {
                return primTypeOf(a) >= 0 && primTypeOf(b) >= 0 &&
                       primCh[a - 1].max > primCh[b - 1].max;
            };
            if (!primTypeIn(p.chQ1, {3}))
                finding(5, 76, 7);
            if (!primTypeIn(p.chQ2, {3}))
                finding(5, 76, 7);
            if (widerThan(p.chQ2, p.chQ1))
                finding(5, 80, 7);
            if (p.chQ3 != 0) {
                if (!primTypeIn(p.chQ3, {3}))
                    finding(5, 76, 7);
                if (widerThan(p.chQ3, p.chQ2))
                    finding(5, 106, 7);
            }
        }
    }

    if (p.calced > 1)
        p.calced = 1;
    if (p.varErr > 1) {
        p.varErr = 0;
        finding(9, 60, 8);
    }
    if (p.bAutoSteam > 1)
        p.bAutoSteam = 1;

    clearNaN({&p.current[0], &p.current[1], &p.current[2], &p.current[3], &p.current[4],
              &p.TRange_min, &p.TRange_max, &p.TRange_dog, &p.PRange_min, &p.PRange_max,
              &p.PRange_dog, &p.QRange_min, &p.QRange_max, &p.QRange_dog, &p.PatmDog,
              &p.dia__D20, &p.dia_d20, &p.Ksh, &p.Kan, &p.Kkr});
}

// The component channels of a gas mixture follow one another from chN2 on; their
// constants are the shares of the components and add up to 100 %.
void Vorna3Device::checkPipeGasComponents(int pipe, QString &text)
{
    const PipeCh &p = pipeCh[pipe];
    if (p.chN2 == 0) {
        addFinding(text, 5, 75, Section, pipe, 6);
        return;
    }
    const int n = gasComponentCount(p.tmedium);
    float sum = 0;
    for (int k = 0; k < n; ++k) {
        // A run that leaves the channels in use ends at the first number beyond them.
        const int number = p.chN2 + k;
        if (!primTypeIn(number, {7})) {
            addFinding(text, 5, 75, Section, pipe, 6);
            break;
        }
        sum += primCh[number - 1].max;
    }
    if (!(sum >= 99 && sum <= 101))
        addFinding(text, 5, 5, Section, pipe, 2);
}

bool Vorna3Device::checkPipeMethod(int pipe, QString &text)
{
    if (pipe < 0 || pipe >= pipesInUse())
        return false;
    switch (pipeCh[pipe].metod) {
    case 1: case 2: case 3:
        return checkOrifice(pipe, text);
    case 5: case 6: case 7: case 8:
        return checkNominalSize(pipe, text);
    default:
        return false;
    }
}

bool Vorna3Device::checkOrifice(int pipe, QString &text)
{
    if (pipe < 0 || pipe >= pipesInUse())
        return false;
    const PipeCh &p = pipeCh[pipe];
    const float D = p.dia__D20;
    const float d = p.dia_d20;
    bool found = false;
    auto finding = [&](int code) {
        addFinding(text, 5, code, Section, pipe, 8);
        found = true;
    };
    if (D < 50 || D > 1000)
        finding(77);
    if (d < 12.5f)
        finding(78);
    // Without a pipe diameter there is no ratio; the diameter finding says why.
    if (D > 0) {
        const float ratio = d / D;
        if (ratio < 0.1f || ratio > 0.75f)
            finding(88);
    }
    return found;
}

namespace {

// Size classes of the nominal pipe diameter, in mm: the inch sizes 0.75 to 20.5. A
// diameter at a bound belongs to the class above it. The bounds are compared in
// single precision, the precision in which a diameter is kept.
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
    if (pipe < 0 || pipe >= pipesInUse())
        return false;
    PipeCh &p = pipeCh[pipe];
    const int h = sizeClass(p.dia__D20);
    const SizeClassRow &row = sizeClassTable[h];
    if (p.metod == 5 || p.metod == 6) {
        if (h >= int(std::size(insideDiameter))) {
            addFinding(text, 5, 107, Section, pipe, 8);
            return true;
        }
        const int column = p.Ksh > 0.41f ? 1 : 0;
        p.dia_d20 = p.metod == 6 ? row.metod6[column] : row.metod5[column];
        p.Kkr = insideDiameter[h];
        return false;
    }
    if (h < 3) {
        addFinding(text, 5, 107, Section, pipe, 8);
        return true;
    }
    const int column = p.Ksh <= 0.21f ? 0 : p.Ksh <= 0.41f ? 1 : 2;
    p.dia_d20 = row.metod78[column];
    return false;
}
