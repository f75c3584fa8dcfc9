#ifndef CODEDVALUES_H
#define CODEDVALUES_H

#include "model/records.h"

// Coded values of the records, as far as a rule of the model names them.

// The measured quantity of a primary channel (PrimCh::type).
namespace Quantity
{
enum : int {
    Temperature = 0,
    AbsolutePressure = 1,
    Overpressure = 2,
    PressureDrop = 3,
    VolumeFlow = 4,
    MassFlow = 5,
    Humidity = 6,
    Concentration = 7,
    Density = 8,
    HeatContent = 9,
    Heat = 10,
    Logic = 11,
    Level = 12,
    ReducedFlow = 13,
    Last = ReducedFlow
};
} // namespace Quantity

// The medium of a pipeline (PipeCh::tmedium).
namespace Medium
{
enum : int {
    SaturatedSteam = 0,
    SuperheatedSteam = 1,
    Water = 2,
    OpenTray = 14, // wastewater in an open tray: a level, no pressure
    ThermalOil = 15,
    Last = MediumCount - 1
};
} // namespace Medium

#endif // CODEDVALUES_H
