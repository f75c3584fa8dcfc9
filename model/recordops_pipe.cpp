#include "model/recordops.h"
#include "model/vorna3device.h"

#include <iterator>

using namespace RecordOps;

namespace
{

// Primary-channel types a pipeline uses.
enum : int {
    TypeTemperature = 0,
    TypePressure = 1,
    TypePressureDrop = 3,
    TypeVolumeFlow = 4,
    TypeMassFlow = 5,
    TypeHumidity = 6,
    TypeConcentration = 7,
    TypeDensity = 8,
    TypeHeatContent = 9,
    TypeLevel = 12
};

constexpr int OpenTray = 14; // the medium measured in an open tray: level, no pressure

// One gas component constant of a mixture: its share in per cent.
struct Component {
    const char *name;
    bool translated;
    float share;
};

constexpr Component gasMixture[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "Methane"), true, 89.9f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Ethane"), true, 1.4f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Propane"), true, 0.8f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Norbutan"), true, 0.1f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Isobutane"), true, 0.07f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Nitrogen"), true, 0.21f},
    {"CO2", false, 4.21f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Norpentan"), true, 0.03f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Isopentane"), true, 0.04f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Hexane"), true, 0.13f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Hydrogen"), true, 0},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Oxygen"), true, 0},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Argon"), true, 0},
    {"CO", false, 0},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Ethylene"), true, 0},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Ammonia"), true, 0},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Helium"), true, 0},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Hydrogen sulfide"), true, 3.11f},
};

constexpr Component naturalGasExtended[] = {
    {"CH4", false, 96.5f},   {"C2H6", false, 1.8f},   {"C3H8", false, 0.45f},
    {"C4H10", false, 0.1f},  {"C4H10", false, 0.1f},  {"C5H12", false, 0.05f},
    {"C5H12", false, 0.03f}, {"C6H14", false, 0.07f}, {"N2", false, 0.3f},
    {"CO2", false, 0.6f},    {"He", false, 0},        {"H2", false, 0},
};

constexpr Component wetGasMixture[] = {
    {QT_TRANSLATE_NOOP("Vorna3Device", "Methane"), true, 50},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Nitrogen"), true, 8.5f},
    {"CO2", false, 1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Ethane"), true, 16},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Propane"), true, 12},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Norbutan"), true, 5},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Isobutane"), true, 1.5f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Norpentan"), true, 1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Isopentane"), true, 1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Hexane"), true, 0.5f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Heptane"), true, 0.3f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Octane"), true, 0.2f},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Water steam"), true, 1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Hydrogen sulfide"), true, 1},
    {QT_TRANSLATE_NOOP("Vorna3Device", "Oxygen"), true, 1},
};

// Contractual temperature, pressure and flow of a new pipeline, by medium.
struct Contract {
    float T, P, Q;
};
constexpr Contract contractByMedium[MediumCount] = {
    {150, 1000, 0}, {260, 2000, 0}, {160, 2600, 0},   {10, 400, 0}, {10, 400, 0}, {0, 200, 0},
    {0, 200, 0},    {0, 200, 0},    {0, 200, 0},      {0, 200, 0},  {0, 200, 0},  {0, 200, 0},
    {60, 150, 0},   {60, 150, 0},   {18, 1000, 1000}, {60, 150, 0}, {60, 150, 0}, {60, 150, 0},
    {60, 150, 0},   {60, 150, 0},   {60, 150, 0},     {60, 150, 0},
};
constexpr Contract otherMediumContract{60, 150, 0};

// Finds or creates the constants a medium's calculation needs. Each search starts after
// the channel that the previous one found, or at the first channel when the previous
// value had to be created. Without a device to write into it only counts what it would
// create, so that the room an add needs comes from the add's own steps.
class ConstantLinker
{
public:
    ConstantLinker(const Vorna3Device &tables, Vorna3Device *target)
        : tables(tables), target(target)
    {
    }

    // Number of the next channel of the type, or 0.
    int find(int type)
    {
        const int number = tables.findPrimChByType(from, type);
        if (number < 1)
            return 0;
        from = number;
        return number;
    }

    int create(int type, const QString &name, float value)
    {
        from = 0;
        ++createdCount;
        QString text = name;
        return target ? target->addConstant(type, text, value) : 0;
    }

    // A measured channel on the next free input of its sensor kind.
    int createMeasured(int type, const QString &name, int sensorKind)
    {
        ++createdCount;
        QString text = name;
        return target ? target->addPrimCh(type, text, sensorKind) : 0;
    }

    int findOrCreate(int type, const QString &name, float value)
    {
        const int number = find(type);
        return number ? number : create(type, name, value);
    }

    // Creates the component constants of a mixture; returns the number of the first.
    template <size_t N> int createComponents(const Component (&list)[N])
    {
        int first = 0;
        for (const Component &c : list) {
            const QString name =
                c.translated ? Vorna3Device::tr(c.name) : QString::fromLatin1(c.name);
            const int number = create(TypeConcentration, name, c.share);
            if (!first)
                first = number;
        }
        return first;
    }

    // A channel that exists and measures the type; searches only find such channels,
    // but a neighbour of a found one has to be looked at.
    bool isOfType(int number, int type) const
    {
        return number >= 1 && number <= tables.inUse(KindPrimCh) &&
               tables.primCh[number - 1].type == type;
    }

    int created() const { return createdCount; }

private:
    const Vorna3Device &tables;
    Vorna3Device *target;
    int from = 0;
    int createdCount = 0;
};

QString heatOfCombustionName()
{
    return Vorna3Device::tr("Wсгор");
}
QString humidityName()
{
    return Vorna3Device::tr("Humidity");
}

// The heat content and the components of a gas mixture. An existing concentration
// channel is the first component; the one after it is taken as the lead component only
// when it is a concentration channel too, else the first one leads.
template <size_t N>
void linkGasMixture(PipeChImage &p, ConstantLinker &linker, const Component (&list)[N])
{
    p.ch_h = quint8(linker.findOrCreate(TypeHeatContent, heatOfCombustionName(), 34578));
    const int first = linker.find(TypeConcentration);
    if (first) {
        p.chN2 = quint8(first);
        p.chCO2 = quint8(linker.isOfType(first + 1, TypeConcentration) ? first + 1 : first);
    } else {
        p.chN2 = p.chCO2 = quint8(linker.createComponents(list));
    }
    p.chFi = 0;
}

// Natural gas: density, heat of combustion, the N2 and CO2 shares, humidity. An existing
// pair of concentration channels is used only as a pair; a lone one keeps N2 and gets a
// new CO2 constant.
void linkNaturalGas(PipeChImage &p, ConstantLinker &linker)
{
    p.chPnom = quint8(linker.findOrCreate(TypeDensity, Vorna3Device::tr("r_nom"), 0.678f));
    p.ch_h = quint8(linker.findOrCreate(TypeHeatContent, heatOfCombustionName(), 34578));
    const int n2 = linker.find(TypeConcentration);
    if (n2 && linker.isOfType(n2 + 1, TypeConcentration)) {
        p.chN2 = quint8(n2);
        p.chCO2 = quint8(n2 + 1);
    } else {
        p.chN2 = quint8(n2 ? n2 : linker.create(TypeConcentration, QStringLiteral("N2"), 1));
        p.chCO2 = quint8(linker.create(TypeConcentration, QStringLiteral("CO2"), 0.07f));
    }
    p.chFi = quint8(linker.findOrCreate(TypeHumidity, humidityName(), 0));
}

// The constants of a medium's calculation (the density transmitter for medium 13), for
// pipeline number n.
void linkMediumConstants(PipeChImage &p, ConstantLinker &linker, int medium, int n)
{
    switch (medium) {
    case 0:
    case 4:
        p.ch_h = p.chPnom = p.chN2 = p.chCO2 = 0;
        p.chFi = quint8(linker.findOrCreate(TypeHumidity, humidityName(), 0));
        break;
    case 3:
        linkNaturalGas(p, linker);
        break;
    case 12:
        p.ch_h = p.chPnom = p.chCO2 = p.chFi = 0;
        p.chN2 = quint8(linker.create(TypeConcentration, Vorna3Device::tr("Conc %1").arg(n), 1));
        break;
    case 13:
        p.chPnom =
            quint8(linker.createMeasured(TypeDensity, Vorna3Device::tr("Density %1").arg(n), 2));
        p.ch_h = p.chN2 = p.chCO2 = p.chFi = 0;
        break;
    case 16:
        p.chPnom = 0;
        linkGasMixture(p, linker, gasMixture);
        break;
    case 17:
        linkGasMixture(p, linker, naturalGasExtended);
        break;
    case 18:
        linkGasMixture(p, linker, wetGasMixture);
        break;
    default:
        p.ch_h = p.chPnom = p.chN2 = p.chCO2 = p.chFi = 0;
        break;
    }
}

bool isDifferentialPressure(int metod)
{
    return metod >= 0 && metod <= 8;
}

// The measuring channels a pipeline gets after its constants: the level of a tray, or
// pressure, up to three pressure drops or one flow, and temperature.
int measuringChannelCount(int medium, int metod, int dpCount)
{
    if (medium == OpenTray)
        return 1;
    const int flows = isDifferentialPressure(metod) ? 1 + (dpCount > 1) + (dpCount > 2) : 1;
    return 1 + flows + 1;
}

} // namespace

int Vorna3Device::addPipe(int medium, QString &name, int metod, int dpCount)
{
    const int index = takeSlot(CntPipeCh, MaxPipeCh);
    const int n = index + 1;
    PipeCh &p = pipeCh[index];
    p.tmedium = medium;
    p.changed = 0;

    // Medium constants first, then the measuring channels.
    ConstantLinker linker(*this, this);
    linkMediumConstants(p, linker, medium, n);

    // sensorKind 100: a measured channel on the next free input of its kind
    auto addChannel = [this](int type, QString channelName) {
        return quint8(addPrimCh(type, channelName, 100));
    };
    if (medium == OpenTray) {
        p.chP = p.chPatm = p.chQ1 = p.chQ2 = p.chQ3 = 0;
        p.metod = quint8(metod);
        p.chT = addChannel(TypeLevel, tr("Level.%1").arg(n));
    } else {
        p.chP = addChannel(TypePressure, tr("Pressure %1").arg(n));
        p.chPatm = 0;
        p.LeadSens = 0;
        QString flowName = tr("Consump.%1").arg(n);
        if (isDifferentialPressure(metod)) { // up to three pressure drops
            p.chQ1 = addChannel(TypePressureDrop, flowName);
            flowName += QLatin1Char('L');
            p.chQ2 = dpCount > 1 ? addChannel(TypePressureDrop, flowName) : 0;
            flowName += QLatin1Char('L');
            p.chQ3 = dpCount > 2 ? addChannel(TypePressureDrop, flowName) : 0;
        } else {
            p.chQ1 = addChannel(metod == 9 ? TypeVolumeFlow : TypeMassFlow, flowName);
            p.chQ2 = p.chQ3 = 0;
        }
        p.metod = quint8(metod);
        p.chT = addChannel(TypeTemperature, tr("Temperat.%1").arg(n));
        // Saturated steam is calculated from its temperature: the pressure channel stays
        // in the table, unreferenced, for the user to connect if wanted.
        if (medium == 0)
            p.chP = 0;
    }

    const bool tray = medium == OpenTray;
    const Contract contract =
        medium >= 0 && medium < MediumCount ? contractByMedium[medium] : otherMediumContract;
    p.TRange_min = tray ? 2 : 0;
    p.TRange_max = tray ? 18 : 1000;
    p.PRange_min = 100;
    p.PRange_max = 1000;
    p.QRange_min = 0;
    p.QRange_max = 1000;
    p.TRange_dog = contract.T;
    p.PRange_dog = contract.P;
    p.QRange_dog = contract.Q;
    defaultFlowElement(p);
    p.mat_d = tray ? 0 : 31;
    p.calced = 1;
    p.varErr = 0;
    p.bAutoSteam = 0;
    keepMainArchives(p.arh);

    nameByNumber(name, n);
    p.name = name;
    toDeviceString(name, p.devName);
    update();
    return n;
}

Vorna3Device::AddNeeds Vorna3Device::pipeNeeds(int medium, int metod, int dpCount) const
{
    PipeChImage scratch{};
    ConstantLinker counter(*this, nullptr);
    linkMediumConstants(scratch, counter, medium, 0);
    return {counter.created() + measuringChannelCount(medium, metod, dpCount), 1, 0, 0};
}

void Vorna3Device::setPipe(int index, const PipeChImage *image, bool withChannels)
{
    if (index < 0 || index >= inUse(KindPipe))
        return;
    PipeCh &p = pipeCh[index];
    if (image) {
        const PipeChImage &s = *image;
        p.tmedium = s.tmedium;
        p.TRange_min = s.TRange_min;
        p.TRange_max = s.TRange_max;
        p.TRange_dog = s.TRange_dog;
        p.PRange_min = s.PRange_min;
        p.PRange_max = s.PRange_max;
        p.PRange_dog = s.PRange_dog;
        p.QRange_min = s.QRange_min;
        p.QRange_max = s.QRange_max;
        p.QRange_dog = s.QRange_dog;
        p.PatmDog = s.PatmDog;
        p.metod = s.metod;
        p.mat_pl = s.mat_pl;
        p.mat_d = s.mat_d;
        p.dia__D20 = s.dia__D20;
        p.dia_d20 = s.dia_d20;
        p.Ksh = s.Ksh;
        p.Kan = s.Kan;
        p.Kkr = s.Kkr;
        p.arh = s.arh;
        if (withChannels) {
            p.LeadSens = s.LeadSens;
            p.calced = s.calced;
            p.varErr = s.varErr;
            p.bAutoSteam = s.bAutoSteam;
            for (quint8 PipeChImage::*ref : pipeChannelRefs)
                p.*ref = s.*ref;
        }
    }
    p.changed = 1;
    toDeviceString(p.name, p.devName);
    update();
}
