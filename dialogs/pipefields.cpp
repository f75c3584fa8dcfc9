/*
 * Holds the tables and rules the pipeline dialog draws on: flow-method and tray names marked for
 * translation in the DlgPipe context, the default values a chosen tray writes into a pipeline, and
 * small helpers for the medium view, captions, transmitter count and overpressure test. The tray
 * index selects a Parshall row first and a shaped row after those, and a static_assert keeps both
 * tables' total equal to the number of tray names.
 */
#include "dialogs/pipefields.h"

#include "model/records.h"
#include "model/vorna3device.h"

#include <QCoreApplication>

#include <iterator>

namespace PipeFields
{

// The dialog's own names. The text description names 7 and 8 the other way round; the
// device computes by the code, and these are the names the engineer chooses from.
const char *const flowMethodNames[] = {
    QT_TRANSLATE_NOOP("DlgPipe", "Averaging the pressure tube"),
    QT_TRANSLATE_NOOP("DlgPipe", "Aperture angle"),
    QT_TRANSLATE_NOOP("DlgPipe", "Aperture three radian"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm flange"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm 1195"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm 405C"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm 405P"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm 1595  three radian"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm 1595 flange"),
    QT_TRANSLATE_NOOP("DlgPipe", "Volumetric flow meter"),
    QT_TRANSLATE_NOOP("DlgPipe", "Mass flowmeter"),
    QT_TRANSLATE_NOOP("DlgPipe", "Diaphragm less than 50 mm"),
    QT_TRANSLATE_NOOP("DlgPipe", "Wear resistant diaphragm"),
    QT_TRANSLATE_NOOP("DlgPipe", "Conical entrance diaphragm"),
    QT_TRANSLATE_NOOP("DlgPipe", "Segment diaphragm"),
    QT_TRANSLATE_NOOP("DlgPipe", "Double diaphragm"),
    QT_TRANSLATE_NOOP("DlgPipe", "Cylindrical nozzle"),
    QT_TRANSLATE_NOOP("DlgPipe", "1/4 circle nozzle"),
};

// Tray order is 10 Parshall trays, then 9 Venturi trays, then the thin-wall tray; chooseTray
// depends on this order.
const char *const trayNames[] = {
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P1-1"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P2-2"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P3-3"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P4-6"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P5-9"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P6-12"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P7-18"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P8-24"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P9-36"),
    QT_TRANSLATE_NOOP("DlgPipe", "Parshall tray P10-48"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T1"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T2"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T3"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T4"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T5"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T6"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T7"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T8"),
    QT_TRANSLATE_NOOP("DlgPipe", "Ventury tray T9"),
    QT_TRANSLATE_NOOP("DlgPipe", "Thin wall tray with triangular cutout"),
};

namespace
{

// Medium and primary-channel type codes compared in mediumView and measuresOverpressure.
constexpr int SuperheatedSteam = 1;
constexpr int NitricAcid = 12;
constexpr int Carbamide = 13;
constexpr int OverpressureChannel = 2; // PrimCh::type

// Parshall trays: linear and power coefficient.
struct ParshallDefaults {
    float linear, power;
};
// Indexed by tray type 0 to 9; chooseTray writes linear into dia__D20 and power into dia_d20.
constexpr ParshallDefaults parshall[] = {
    {4.79e-05f, 1.55f},   // P1-1
    {9.59e-05f, 1.55f},   // P2-2
    {0.0001407f, 1.55f},  // P3-3
    {0.0002637f, 1.58f},  // P4-6
    {0.0004663f, 1.53f},  // P5-9
    {0.0005603f, 1.55f},  // P6-12
    {0.0011348f, 1.55f},  // P7-18
    {0.0015897f, 1.57f},  // P8-24
    {0.0020484f, 1.58f},  // P9-36
    {0.0f, 0.0f},         // P10-48
};

// Venturi trays T1 to T9 (linear, power coefficient and a third value) and the thin-wall
// tray (tray width, drain width, tray height).
struct ShapedDefaults {
    // The field names follow the PipeChImage fields the values are written to, not what each value
    // means for a tray.
    float D20, d20, Ksh;
};
constexpr ShapedDefaults shaped[] = {
    {0.2f, 0.122f, 0.4f},  // T1
    {0.3f, 0.192f, 0.6f},  // T2
    {0.45f, 0.296f, 0.6f}, // T3
    {0.6f, 0.377f, 1.0f},  // T4
    {0.9f, 0.596f, 1.5f},  // T5
    {1.2f, 0.752f, 1.5f},  // T6
    {1.8f, 1.18f, 1.5f},   // T7
    {2.4f, 1.5f, 1.5f},    // T8
    {2.4f, 1.5f, 2.4f},    // T9
    {0.0f, 0.0f, 0.0f},    // thin wall with triangular cutout
};

// Tray types from ParshallCount (10) on index shaped at trayType - 10, so type 12 takes the T3
// row.
constexpr int ParshallCount = int(std::size(parshall));
static_assert(ParshallCount + int(std::size(shaped)) == int(std::size(trayNames)));

} // namespace

MediumView mediumView(int medium, bool overpressure)
{
    // Waste water gets a fixed view that ignores overpressure.
    if (medium == WasteWater)
        return {true, false, NoAtmosphereRow, -1};
    MediumView view{false, medium == SuperheatedSteam,
                    overpressure ? AtmosphericPressure : NoAtmosphereRow, -1};
    // Nitric acid and carbamide fix the method to the volume flow meter; for every other medium
    // the method stays -1.
    if (medium == NitricAcid || medium == Carbamide)
        view.method = VolumeFlowMeter;
    // Carbamide shows the minimum-density row in place of the atmosphere row, even with
    // overpressure set.
    if (medium == Carbamide)
        view.atmosphere = MinimumDensity;
    return view;
}

bool hasPressureDrop(int metod)
{
    // Every code at or below LastPressureDropMethod counts, including negative codes.
    return metod <= LastPressureDropMethod;
}

// The caption is returned untranslated, for the caller to translate in the DlgPipe context.
// Pressure drop takes precedence over the volume meter, and every other method gets the mass
// caption.
const char *consumptionCaption(int metod)
{
    if (hasPressureDrop(metod))
        return QT_TRANSLATE_NOOP("DlgPipe", "Pressure drop, kPa:");
    if (metod == VolumeFlowMeter)
        return QT_TRANSLATE_NOOP("DlgPipe", "Consumption, m3/h:");
    return QT_TRANSLATE_NOOP("DlgPipe", "Consumption, kG/h:");
}

// A zero reference ends the count, so Q1=5, Q2=0, Q3=7 gives 1.
int transmitterCount(quint8 chQ1, quint8 chQ2, quint8 chQ3)
{
    if (chQ1 == 0)
        return 0;
    if (chQ2 == 0)
        return 1;
    return chQ3 == 0 ? 2 : 3;
}

void chooseTray(PipeChImage &pipe, int trayType)
{
    // A negative tray type leaves the pipe unchanged.
    if (trayType < 0)
        return;
    // The tray type itself is stored in mat_d. Ksh is kept for Parshall trays and overwritten for
    // the shaped ones.
    pipe.mat_d = quint8(trayType);
    if (trayType < ParshallCount) {
        pipe.dia__D20 = parshall[trayType].linear;
        pipe.dia_d20 = parshall[trayType].power;
    } else if (trayType <= ThinWallTray) {
        const ShapedDefaults &row = shaped[trayType - ParshallCount];
        pipe.dia__D20 = row.D20;
        pipe.dia_d20 = row.d20;
        pipe.Ksh = row.Ksh;
    }
}

bool measuresOverpressure(const Vorna3Device &device, const PipeChImage &pipe)
{
    // chP is 1-based: chP 3 checks primCh[2], while 0 or a reference beyond the in-use count gives
    // false without indexing.
    return pipe.chP >= 1 && pipe.chP <= device.inUse(KindPrimCh) &&
           device.primCh[pipe.chP - 1].type == OverpressureChannel;
}

} // namespace PipeFields
