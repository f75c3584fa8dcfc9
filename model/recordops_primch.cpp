#include "model/recordops.h"
#include "model/vorna3device.h"

#include <cstddef>
#include <cstring>

using namespace RecordOps;

namespace
{

// Sensor signal range, break threshold and cut-off of a new primary channel.
struct SensorRange {
    float minsens, maxsens, breaksens, cut;
};
constexpr SensorRange currentLoop{4, 20, 3.75f, 4};
constexpr SensorRange resistance{100, 100, 30, 0};
constexpr SensorRange pulseInput{0, 1000, 0, 0};
constexpr SensorRange noSensor{0, 0, 0, 0};

} // namespace

// sensorKind is the input type the dialog chose; 100 asks for a measured channel: a
// current input for pressures, a resistance thermometer for temperature, a frequency
// input for flows.
int Vorna3Device::addPrimCh(int type, QString &name, int sensorKind)
{
    const int index = takeSlot(CntPrimCh, MaxPrimCh);
    PrimCh &r = primCh[index];
    r.type = type;
    const size_t from = offsetof(PrimChImage, cut);
    std::memset(reinterpret_cast<char *>(static_cast<PrimChImage *>(&r)) + from, 0,
                sizeof(PrimChImage) - from);

    // Inputs are chosen among the channels before the slot, so a replaced last channel
    // gives its input up.
    int featsens = 0, typesens = 1, input = 0;
    SensorRange range = noSensor;
    switch (type) {
    case 0:
        if (sensorKind <= 2) {
            featsens = 1, typesens = sensorKind, range = currentLoop;
            input = nextInput(CurrentInput, index);
        } else {
            featsens = 4, typesens = 3, range = resistance;
            input = nextInput(ResistanceInput, index);
        }
        break;
    case 1:
    case 2:
    case 3:
    case 12:
    case 13:
        featsens = 1, typesens = sensorKind <= 2 ? sensorKind : 2, range = currentLoop;
        input = nextInput(CurrentInput, index);
        break;
    case 4:
    case 5:
    case 11:
        if (sensorKind >= 3) {
            featsens = 1, typesens = sensorKind <= 6 ? sensorKind : (type == 11 ? 5 : 4);
            range = pulseInput;
            input = nextInput(FrequencyInput, index);
        } else {
            range = currentLoop;
        }
        break;
    default:
        break;
    }
    r.featsens = featsens;
    r.typesens = typesens;
    r.minsens = range.minsens;
    r.maxsens = range.maxsens;
    r.breaksens = range.breaksens;
    r.cut = range.cut;
    r.Channel = quint16(input);

    r.min = 0;
    r.max = 1000;
    r.corrPfromH = type == 13 ? 1 : 0;
    r.discrT = 1;
    r.data = 0;
    r.value2 = 0;
    r.arh.arhFlags = ArhSaveHour | ArhSaveDay;
    r.arh.setArhType(0);

    nameByNumber(name, index + 1);
    r.name = name;
    toDeviceString(name, r.devName);
    update();
    return index + 1;
}

// A constant is a channel without a sensor (featsens 0) and without archives.
int Vorna3Device::addConstant(int type, QString &name, float value)
{
    const int index = takeSlot(CntPrimCh, MaxPrimCh);
    PrimCh &r = primCh[index];
    static_cast<PrimChImage &>(r) = PrimChImage{};
    r.type = type;
    r.data = value;
    r.max = value;

    nameByNumber(name, index + 1);
    r.name = name;
    toDeviceString(name, r.devName);
    update();
    return index + 1;
}

void Vorna3Device::setPrimCh(int index, const PrimChImage *image)
{
    if (index < 0 || index >= inUse(KindPrimCh))
        return;
    PrimCh &r = primCh[index];
    if (image && image != static_cast<const PrimChImage *>(&r))
        static_cast<PrimChImage &>(r) = *image;
    toDeviceString(r.name, r.devName);
    update();
}

int Vorna3Device::findPrimChByType(int from, int type) const
{
    const int count = inUse(KindPrimCh);
    for (int i = std::max(from, 0); i < count; ++i)
        if (primCh[i].type == type)
            return i + 1;
    return -1;
}

int Vorna3Device::primChNumberByType(int type) const
{
    return std::max(findPrimChByType(0, type), 0);
}
