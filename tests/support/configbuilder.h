#ifndef CONFIGBUILDER_H
#define CONFIGBUILDER_H

// Builds test configurations through the device object's own add operations, so that a
// configuration carries the channels, constants and references the program would give it.

#include <QString>

class Vorna3Device;

namespace ConfigBuilder
{

// Media, flow methods and site types the builders use. Plain ints, so that passing one
// does not pull the builders into argument-dependent lookup.
constexpr int SaturatedSteam = 0;
constexpr int SuperheatedSteam = 1;
constexpr int Water = 2;
constexpr int NaturalGas = 3;
constexpr int GasMixture = 16;
constexpr int OrificeMethod = 5; // a differential-pressure method
constexpr int VolumeFlowMethod = 9;
constexpr int MassFlowMethod = 10;
constexpr int HeatSiteClosed = 0; // heat-site type 0
constexpr int HeatSiteSteam = 3;
constexpr int HeatSiteMainLine = 6;

// A pipeline with its measuring channels and medium constants; returns its number.
int pipe(Vorna3Device &dev, int medium, int metod = VolumeFlowMethod, int dpCount = 1,
         const QString &name = QString());
// Superheated steam with volume flow: pressure, flow and temperature channels.
int steamPipe(Vorna3Device &dev);
// Natural gas on an orifice with two pressure drops, with its five constants.
int naturalGasPipe(Vorna3Device &dev);
// A gas mixture with mass flow: heat content and 18 component constants (19 channels).
int gasMixturePipe(Vorna3Device &dev);
// A heat site with its cold-source channels and pipelines; returns its number.
int heatSite(Vorna3Device &dev, int siteType = HeatSiteClosed, int supplyCount = 1,
             int returnCount = 1, int feedCount = 0, const QString &name = QString());
// A formula node; an empty name becomes its number.
int formulaNode(Vorna3Device &dev, const QString &formula, const QString &name = QString());
// A control channel of a type (0 remote signalling, 1 0-20 mA, 2 4-20 mA, 3 control
// output) driven by a source record (kind 0 primary channel, 1 pipeline, 2 site).
int control(Vorna3Device &dev, int type, int sourceKind, int sourceNumber, int param = 0);

// The typical configuration, on an empty Vorna 3 device:
//   primary channels  1-3   steam pipeline 1: "Pressure 1", "Consump.1", "Temperat.1"
//                     4-8   constants "r_nom", "Wсгор", "N2", "CO2", "Humidity"
//                     9-12  gas pipeline 2: "Pressure 2", "Consump.2", "Consump.2L",
//                           "Temperat.2"
//                     13-14 site 1 cold source: "Press.cs 1", "Temp.cs 1"
//                     15-17 pipeline 3 "Innings", 18-20 pipeline 4 "The return"
//   pipelines         1 steam (medium 1), 2 natural gas (medium 3, orifice),
//                     3 and 4 water, supply and return of site 1
//   sites             1 heat site type 0 "Heat", 2 formula node "Sum" = "K3+T1Q+U1",
//                     3 formula node "Ratio" = "U2/t4q"
//   control channels  1 4-20 mA output of pipeline 1 parameter 0,
//                     2 remote-signalling output of primary channel 12,
//                     3 0-20 mA output of site 2
void typicalConfig(Vorna3Device &dev);

} // namespace ConfigBuilder

#endif // CONFIGBUILDER_H
