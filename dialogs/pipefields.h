#ifndef PIPEFIELDS_H
#define PIPEFIELDS_H

#include <QtGlobal>

class Vorna3Device;
struct PipeChImage;

// The rules of the pipeline dialog that need no widget: what a medium shows, what a flow
// method shows, and the defaults a tray type writes. Texts are the source texts of the
// dialog's translation context "DlgPipe".
namespace PipeFields
{

constexpr int WasteWater = 14;        // measured in a tray: the tray list, a level
constexpr int VolumeFlowMeter = 9;    // method chosen with nitric acid and carbamide
constexpr int LastPressureDropMethod = 8;
constexpr int ThinWallTray = 19;      // the only tray with a properties dialog

// The lists the dialog fills in: flow methods by metod, trays by mat_d.
extern const char *const flowMethodNames[18];
extern const char *const trayNames[ThinWallTray + 1];

// The row under the ranges: none, the contract value of atmospheric pressure (for an
// overpressure transmitter), or the minimum density that carbamide keeps in PatmDog.
enum AtmosphereRow { NoAtmosphereRow, AtmosphericPressure, MinimumDensity };

struct MediumView {
    bool tray;                  // waste water: trays, a level, no pressure or flow columns
    bool autoSteam;             // superheated steam
    AtmosphereRow atmosphere;
    int method;                 // the flow method the medium takes, -1 for the user's
};
MediumView mediumView(int medium, bool overpressure);

// The pressure-drop methods (0 to 8) have transmitters and a flow element to describe.
bool hasPressureDrop(int metod);
// The flow column's caption for a method.
const char *consumptionCaption(int metod);

// Differential-pressure transmitters a pipeline has: the flow channels in use, counted
// up to the first that is none.
int transmitterCount(quint8 chQ1, quint8 chQ2, quint8 chQ3);

// mat_d := trayType and the tray's defaults into dia__D20, dia_d20 and, for the Venturi
// and thin-wall trays, Ksh. Kan and Kkr are the user's. A type past the list only
// stores the type; a negative one (no entry) changes nothing.
void chooseTray(PipeChImage &pipe, int trayType);

// Whether the pipeline's pressure is measured as overpressure: its pressure channel is a
// primary channel in use of the type Overpressure. A reference past the channels in use
// names no channel.
bool measuresOverpressure(const Vorna3Device &device, const PipeChImage &pipe);

} // namespace PipeFields

#endif // PIPEFIELDS_H
