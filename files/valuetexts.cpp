/*
 * Turns the numeric codes held in the device's pipeline, site, control and primary-channel records
 * and its setting blocks into display text. Most codes index a fixed table of strings marked for
 * translation; listText bounds-checks the code and translates it under the "Vorna3Device" context,
 * while plainListText returns the entry untranslated. Record methods take a 1-based record number,
 * find the record through record() within the count inUse() reports for that kind, then map one
 * field. A record number or code that falls outside its range gives an empty QString rather than
 * an error.
 */
#include "model/vorna3device.h"

#include <QCoreApplication>

#include <iterator>

namespace
{

// Must match the context given to every QT_TRANSLATE_NOOP below, since QCoreApplication::translate
// looks strings up by context plus source text; a mismatch would show the untranslated English.
constexpr const char *context = "Vorna3Device";

// The medium whose pipeline measures with a tray; its tray number is kept in mat_d.
constexpr int wastewater = 14;

// Indexed by a pipeline record's tmedium. Entry 14 is "Wastewater", which keeps the wastewater
// constant above in step with this table.
constexpr const char *media[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Saturated steam"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Superheated steam"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Water"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Natural gas"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Air"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Nitrogen"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Acetylene"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Oxygen"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Carbon dioxide"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ammonia"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Argon"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Hydrogen"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Nitric acid"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Carbamide"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Wastewater"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Shell S2 thermal oil"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Gas mixtures"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Natural gas extended"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Wet gas mixture"),
    QT_TRANSLATE_NOOP("Vorna3Device", "CG 501"),
    QT_TRANSLATE_NOOP("Vorna3Device", "CG 502"),
    QT_TRANSLATE_NOOP("Vorna3Device", "CG 503"),
};
// Ties the table to MediumCount, so adding a medium without its text, or a text without its
// medium, fails to compile.
static_assert(std::size(media) == MediumCount, "one word per medium");

// Indexed by a pipeline record's metod, 24 entries (codes 0 to 23); it is consulted only for media
// other than wastewater.
constexpr const char *flowMethods[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Averaging pressure tube"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Angle Aperture"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Three-radius diaphragm"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Flange diaphragm"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Diaphragm 1195"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Diaphragm 405C"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Diaphragm 405P"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Flange diaphragm 1595"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Three-radius diaphragm 1595"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Volume flow meter"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Mass flow meter"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Aperture is less than 50 mm"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Wear resistant diaphragm"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Conical entrance diaphragm"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Segment diaphragm"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Double aperture"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Cylinder nozzle"),
    QT_TRANSLATE_NOOP("Vorna3Device", "1/4 circle nozzle"),
    QT_TRANSLATE_NOOP("Vorna3Device", "ISA 1932 nozzle"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ellipse nozzle"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Venturi nozzle"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Welded Venturi pipe"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Venturi pipe cast"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Venturi tube processed"),
};

// Tray names for wastewater pipelines, indexed by mat_d, 20 entries: codes 0 to 9 are Parshall
// trays, 10 to 18 Venturi trays and 19 the triangular-cutout tray.
constexpr const char *trays[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P1-1"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P2-2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P3-3"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P4-6"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P5-9"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P6-12"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P7-18"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P8-24"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P9-36"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Parshall tray P10-48"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T1"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T3"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T4"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T5"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T6"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T7"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T8"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Ventury tray T9"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Thin wall tray with triangular cutout"),
};

// Shared by the pipe material (mat_pl) and taper material (mat_d) fields through materialText.
constexpr const char *materials[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 35L"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 45L"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 20XML"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X18H9TL"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15K, 20K"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 22K"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 16GS"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 09G2S"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 10"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 20"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 30, 35"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 40, 45"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 10G2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 38XA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 40X"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15XM"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 30XM, 30XMA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X1MF"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 25X1MF"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 25X2M1F"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15X5M"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 18X2H4MA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 38XH3MFA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 08X13"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X13"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 20X13"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 30X13"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 10X14G14H4T"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 08X18H10"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X18H9T"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X18H10T, 12X18H12T"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 08X18H10T"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 08X22H6T"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 37X12H8G8MFB"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 31X19H9MVBT"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 06XH28MDT"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 20L"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 25L"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Stainless 316"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Hastelloy_C-276"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Monel 400"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Aluminium 6063 T6"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Stainless 304"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Titanium B348 Gr2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Alloy 800H"),
    QT_TRANSLATE_NOOP("Vorna3Device", "PVDF KYNAR"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 8"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12MX"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X17"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 12X17H2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15M, 20M"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15X1M1F"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15X12EHMF"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 15XMA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 16M"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 17X18H9"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 20X23H13"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 25"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel 36X18H25S2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steel X6SM, X7SM"),
};
// Guards the count of 61 entries, so a material lost or added shifts no compile-time check
// silently.
static_assert(std::size(materials) == 61, "materials 0 to 60");

// Indexed by a site record's type_site, codes 0 to 4.
constexpr const char *siteTypes[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Water system"),
    QT_TRANSLATE_NOOP("Vorna3Device", "individual water feed system 1"),
    QT_TRANSLATE_NOOP("Vorna3Device", "individual water feed system 2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Steam system"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Custom accounting node"),
};

// Plain: the factors read the same in every language.
constexpr const char *scales[] = {"10E-9", "10E-6", "10E-3", "1", "1000", "10E+6", "10E+9"};

// Indexed by a control record's typecontrol, codes 0 to 3.
constexpr const char *controlTypes[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "remote signaling output"),
    QT_TRANSLATE_NOOP("Vorna3Device", "analog output 0-20"),
    QT_TRANSLATE_NOOP("Vorna3Device", "analog output 4-20"),
    QT_TRANSLATE_NOOP("Vorna3Device", "control output"),
};

// Indexed by a primary-channel record's type, codes 0 to 13.
constexpr const char *quantities[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Temperature"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Absolute pressure"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Overpressure"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Pressure drop"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Volume flow"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Mass flow"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Humidity"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Concentration"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Density"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Heat content"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Heat"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Logic"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Level"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Reduced flow rate"),
};

// Indexed by a primary channel's featsens, codes 0 to 8.
constexpr const char *sensorCurves[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Constant"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Linear"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Root extracting"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Platinum Heat Resistance 1,3910"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Platinum Heat Resistance 1,3850"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Copper Thermal Resistance 1,4280"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Copper Thermal Resistance 1,4260"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Nickel thermal resistance"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Frequently changed constant"),
};

// Indexed by a primary channel's typesens, codes 0 to 6.
constexpr const char *inputTypes[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Current 0..5 mA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Current 0..20 mA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Current 4..20 mA"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Resistance 10..300 Om"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Frequency"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Impulses"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Physical quantity"),
};

// Not marked for translation, so it must be read through plainListText: 0 gives NONE, 1 ODD, 2
// EVEN.
constexpr const char *parities[] = {"NONE", "ODD", "EVEN"};

// Indexed by ArhType() of a record's archive rules, codes 0 to 3.
constexpr const char *archiveValueKinds[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "Average"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Minimal"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Maximum"),
    QT_TRANSLATE_NOOP("Vorna3Device", "Weighted average"),
};

// Entry 0, kPa, doubles as the fallback that pressureUnitText uses for unknown codes.
constexpr const char *pressureUnits[] = {
    QT_TRANSLATE_NOOP("Vorna3Device", "kPa"),
    QT_TRANSLATE_NOOP("Vorna3Device", "kg/sm2"),
    QT_TRANSLATE_NOOP("Vorna3Device", "bar"),
};

// The letter of a pipeline parameter in a source reference.
constexpr char pipeParameters[] = "qWPtdhrcm";

// Returns the English source itself when no translation is loaded, as QCoreApplication::translate
// does.
QString translated(const char *text)
{
    return QCoreApplication::translate(context, text);
}

// Both candidates are marked with QT_TRANSLATE_NOOP at each call site, so each stays in the
// translation catalog even though only one is chosen at run time.
QString translatedOf(bool condition, const char *yes, const char *no)
{
    return translated(condition ? yes : no);
}

// The check runs in qint64 so signed and unsigned field types compare alike. With flowMethods (N =
// 24), value 23 gives "Venturi tube processed" while 24 or -1 give an empty string.
template <std::size_t N> QString listText(const char *const (&list)[N], qint64 value)
{
    return value >= 0 && value < qint64(N) ? translated(list[value]) : QString();
}

template <std::size_t N> QString plainListText(const char *const (&list)[N], qint64 value)
{
    // Same bounds rule as listText but with no translation, for texts that read the same in every
    // language.
    return value >= 0 && value < qint64(N) ? QString::fromLatin1(list[value]) : QString();
}

// The record of 1-based number n among the first `used` of a table, or none when n names
// no record.
template <typename Record, std::size_t N>
const Record *record(const Record (&table)[N], int used, int n)
{
    // Bounds against `used`, not the table capacity N, so slots past the records in use are never
    // read. With used = 3, n = 1 gives table[0], n = 3 gives table[2], and n = 0 or 4 gives
    // nullptr.
    return n >= 1 && n <= used ? &table[n - 1] : nullptr;
}

} // namespace

// ---- Pipeline records ---------------------------------------------------------------

QString Vorna3Device::mediumText(int n) const
{
    // Every record method repeats this lookup, so a record number past inUse(KindPipe) yields an
    // empty string instead of a stale slot.
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    return p ? listText(media, p->tmedium) : QString();
}

QString Vorna3Device::flowMethodText(int n) const
{
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    if (!p)
        return QString();
    // For wastewater mat_d holds a tray number: tmedium 14 with mat_d 3 gives "Parshall tray
    // P4-6". Every other medium reads metod from flowMethods.
    return p->tmedium == wastewater ? listText(trays, p->mat_d) : listText(flowMethods, p->metod);
}

QString Vorna3Device::pipeMaterialText(int n) const
{
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    // Delegates to the static materialText so pipe and taper share one table and one bounds check.
    return p ? materialText(p->mat_pl) : QString();
}

QString Vorna3Device::taperMaterialText(int n) const
{
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    // Reads mat_d through the same materials table as the pipe material.
    return p ? materialText(p->mat_d) : QString();
}

QString Vorna3Device::varErrText(int n) const
{
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    // Any nonzero varErr counts as extended; only 0 reads as standard.
    return p ? translatedOf(p->varErr != 0, QT_TRANSLATE_NOOP("Vorna3Device", "extended"),
                            QT_TRANSLATE_NOOP("Vorna3Device", "standard"))
             : QString();
}

QString Vorna3Device::leadSensorText(int n) const
{
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    // Only exactly 1 means the pressure sensor leads; 0, 2 or any other value reads as the
    // temperature sensor.
    return p ? translatedOf(p->LeadSens == 1, QT_TRANSLATE_NOOP("Vorna3Device", "pressure sensor"),
                            QT_TRANSLATE_NOOP("Vorna3Device", "temperature sensor"))
             : QString();
}

QString Vorna3Device::registrationText(int n) const
{
    const PipeCh *p = record(pipeCh, inUse(KindPipe), n);
    // Any nonzero calced counts as registered.
    return p ? translatedOf(p->calced != 0,
                            QT_TRANSLATE_NOOP("Vorna3Device", "pipeline registered"),
                            QT_TRANSLATE_NOOP("Vorna3Device", "pipeline removed from the register"))
             : QString();
}

// ---- Site records -------------------------------------------------------------------

QString Vorna3Device::siteTypeText(int n) const
{
    const SiteCh *s = record(siteCh, inUse(KindSite), n);
    // Codes 0 to 4; any other type_site gives an empty string.
    return s ? listText(siteTypes, s->type_site) : QString();
}

QString Vorna3Device::scaleText(int n) const
{
    const SiteCh *s = record(siteCh, inUse(KindSite), n);
    // Plain text, since the factors are numbers: scale 0 gives "10E-9", 3 gives "1", 6 gives
    // "10E+9".
    return s ? plainListText(scales, s->scale) : QString();
}

// ---- Control-channel records --------------------------------------------------------

QString Vorna3Device::controlTypeText(int n) const
{
    const ControlCh *c = record(controlCh, inUse(KindControl), n);
    // Codes 0 to 3 of typecontrol; others give an empty string.
    return c ? listText(controlTypes, c->typecontrol) : QString();
}

QString Vorna3Device::polarityText(int n) const
{
    const ControlCh *c = record(controlCh, inUse(KindControl), n);
    if (!c)
        return QString();
    // Untranslated sign: any nonzero polar gives "+", 0 gives "-".
    return c->polar != 0 ? QStringLiteral("+") : QStringLiteral("-");
}

// ---- Primary-channel records --------------------------------------------------------

QString Vorna3Device::quantityText(int n) const
{
    const PrimCh *c = record(primCh, inUse(KindPrimCh), n);
    // type codes 0 to 13; anything else gives an empty string.
    return c ? listText(quantities, c->type) : QString();
}

QString Vorna3Device::sensorCurveText(int n) const
{
    const PrimCh *c = record(primCh, inUse(KindPrimCh), n);
    // featsens codes 0 to 8.
    return c ? listText(sensorCurves, c->featsens) : QString();
}

QString Vorna3Device::inputTypeText(int n) const
{
    const PrimCh *c = record(primCh, inUse(KindPrimCh), n);
    // typesens codes 0 to 6.
    return c ? listText(inputTypes, c->typesens) : QString();
}

// ---- Raw values ---------------------------------------------------------------------

QString Vorna3Device::materialText(int material)
{
    // Static and record-free, so it maps any material code, whatever record it came from.
    return listText(materials, material);
}

QString Vorna3Device::parityText(int parity)
{
    return plainListText(parities, parity);
}

QString Vorna3Device::onOffText(int flag)
{
    // Any nonzero flag reads as switched-on.
    return translatedOf(flag != 0, QT_TRANSLATE_NOOP("Vorna3Device", "switched-on"),
                        QT_TRANSLATE_NOOP("Vorna3Device", "switched-off"));
}

QString Vorna3Device::accumulationText(int typeAcc)
{
    // Zero is the accumulating mode here: typeAcc 0 gives "accumulation", every other value
    // "Averaging".
    return translatedOf(typeAcc == 0, QT_TRANSLATE_NOOP("Vorna3Device", "accumulation"),
                        QT_TRANSLATE_NOOP("Vorna3Device", "Averaging"));
}

QString Vorna3Device::contingencyText(int mode)
{
    // Zero means no processing; every other mode shares the "contractual by node" source string
    // with accidentText, so one translation serves both.
    return translatedOf(mode == 0, QT_TRANSLATE_NOOP("Vorna3Device", "do not process"),
                        QT_TRANSLATE_NOOP("Vorna3Device", "contractual by node"));
}

QString Vorna3Device::accidentText(int mode)
{
    return translatedOf(mode == 0, QT_TRANSLATE_NOOP("Vorna3Device", "standart"),
                        QT_TRANSLATE_NOOP("Vorna3Device", "contractual by node"));
}

// The first octet of an address is its lowest byte.
QString Vorna3Device::ipText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg(address >> 24);
}

// The second port speaks Modbus Slave whatever its protocol field holds.
QString Vorna3Device::portProtocolText(int port) const
{
    // Ports are numbered from 1 here, so port 1 reads settingCom[0]; any nonzero protokol there
    // selects the printer.
    if (port == 1 && settingCom[0].protokol != 0)
        return tr("Printer");
    // Reached by port 1 with protokol 0 and by port 2 whatever it holds.
    if (port == 1 || port == 2)
        return tr("Modbus Slave");
    // Any other port number, 0 included, has no protocol text.
    return QString();
}

QString Vorna3Device::archiveValueText(int kind, int index) const
{
    const ArchiveRules *rules = nullptr;
    // Unlike the record methods, index is 0-based and bounded by the table capacity (MaxPrimCh,
    // MaxPipeCh, MaxSiteCh), not by the count in use.
    if (kind == KindPrimCh && index >= 0 && index < MaxPrimCh)
        rules = &primCh[index].arh;
    else if (kind == KindPipe && index >= 0 && index < MaxPipeCh)
        rules = &pipeCh[index].arh;
    else if (kind == KindSite && index >= 0 && index < MaxSiteCh)
        rules = &siteCh[index].arh;
    // Kinds other than primary channel, pipeline or site, and out-of-range indexes, give an empty
    // string.
    if (!rules)
        return QString();
    // Ends with a newline so the caller can append it as a line. An ArhType() outside 0 to 3 still
    // gives the prefix, followed by an empty kind.
    return tr("The following value is written to the archive: ") +
           listText(archiveValueKinds, rules->ArhType()) + QLatin1Char('\n');
}

// A reference names its record by the 1-based number it stores; 0 stays 0.
QString Vorna3Device::signalRefText(quint16 reference)
{
    const int kind = sourceKind(reference);
    // The reference stores a 1-based number; sectionName takes a 0-based index, so the number is
    // reduced by one here.
    const int index = sourceNumber(reference) - 1;
    // Primary-channel and site references name only the section; only pipeline references carry a
    // parameter letter.
    if (kind == KindPrimCh || kind == KindSite)
        return sectionName(kind, index);
    // Any other kind of reference yields an empty string.
    if (kind != KindPipe)
        return QString();
    const int param = sourceParam(reference);
    QString text = sectionName(kind, index) + tr("Parameter ");
    // std::size counts the terminating null of "qWPtdhrcm", so size minus one is the 9 letters:
    // param 0 adds 'q', 8 adds 'm', and 9 or more adds no letter and leaves the text ending in
    // "Parameter ".
    if (param < int(std::size(pipeParameters)) - 1)
        text += QLatin1Char(pipeParameters[param]);
    return text;
}

// ---- Setting blocks -----------------------------------------------------------------

// Codes above the list fall back to the device's own default unit.
QString Vorna3Device::pressureUnitText() const
{
    // unitP 2 gives "bar"; unitP 5 is past the three entries and falls back to index 0, giving
    // "kPa".
    return listText(pressureUnits, sysConf.unitP < std::size(pressureUnits) ? sysConf.unitP : 0);
}

QString Vorna3Device::volumeUnitText() const
{
    // unitV 0 gives "m3"; any other value gives "t.m3".
    return translatedOf(sysConf.unitV == 0, QT_TRANSLATE_NOOP("Vorna3Device", "m3"),
                        QT_TRANSLATE_NOOP("Vorna3Device", "t.m3"));
}

QString Vorna3Device::heatUnitText() const
{
    // unitW 0 gives joules; any other value gives calories.
    return translatedOf(sysConf.unitW == 0, QT_TRANSLATE_NOOP("Vorna3Device", "J"),
                        QT_TRANSLATE_NOOP("Vorna3Device", "Cal"));
}

QString Vorna3Device::timeFormatText() const
{
    // Untranslated: frmtTime 0 gives "UTC", any other value "MS SQL".
    return sysConf.frmtTime == 0 ? QStringLiteral("UTC") : QStringLiteral("MS SQL");
}

// Every piece keeps its trailing separator, the last one included.
QString Vorna3Device::ethProtocolText() const
{
    QString text;
    // Bit 0 adds TCP, bit 1 UDP and bit 2 http, and higher bits add nothing. protokol 3 gives
    // "TCP/ModBus, UDP/ModBus, ", 5 gives "TCP/ModBus, http ", and 0 gives an empty string.
    if (settingEth.protokol & 0x1)
        text += QLatin1String("TCP/ModBus, ");
    if (settingEth.protokol & 0x2)
        text += QLatin1String("UDP/ModBus, ");
    if (settingEth.protokol & 0x4)
        text += QLatin1String("http ");
    return text;
}
