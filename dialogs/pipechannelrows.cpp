/*
 * Derives the channel rows shown for a medium code. Three rows follow directly from the medium,
 * and a switch turns on the gas-component rows for natural gas, the mixtures, nitric acid and
 * carbamide.
 */
#include "dialogs/pipechannelrows.h"

namespace
{
enum Medium {
    SaturatedSteam = 0,
    NaturalGas = 3,
    Air = 4,
    NitricAcid = 12,
    Carbamide = 13,
    Wastewater = 14,
    GasMixtures = 16,
    NaturalGasExtended = 17,
    WetGasMixture = 18
};
} // namespace

PipeChannelRows pipeChannelRows(int medium)
{
    using R = PipeChannelRows;
    // Saturated steam, natural gas and air show humidity. Any medium the switch does not name
    // keeps only these first three flags.
    R rows{medium == Wastewater, medium == SaturatedSteam,
           medium == SaturatedSteam || medium == NaturalGas || medium == Air,
           false, false, false, false, false, false};
    switch (medium) {
    case NaturalGas:
        rows.density = rows.co2 = rows.n2 = rows.combustion = true;
        break;
    case GasMixtures:
    case NaturalGasExtended:
    case WetGasMixture:
        rows.density = rows.co2 = rows.n2 = rows.combustion = true;
        rows.co2AsLeadComponent = rows.n2AsConcentration = true;
        break;
    case NitricAcid:
        rows.n2 = rows.n2AsConcentration = true;
        break;
    case Carbamide:
        rows.density = true;
        break;
    default:
        break;
    }
    return rows;
}
