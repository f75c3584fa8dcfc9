/*
 * Maps a flow method code to the FlowElementRows that tell the flow-element dialog which
 * coefficient rows to show and how to caption them. Six constant row sets cover all methods. A
 * table indexed by method picks one, and any code outside the table falls back to orificeOnly.
 */
#include "dialogs/flowelementrows.h"

namespace
{

using R = FlowElementRows;

// Field order is kan, ksh, kkr, d20, then the three captions. Only the averaging tube captions d20
// as the profile projection.
constexpr R averagingTube{true, false, false, true, R::TubeCoefficient, R::PipeRoughness,
                          R::ProfileProjection};
constexpr R orificeWithEdge{false, true, true, true, R::TubeCoefficient, R::PipeRoughness,
                            R::OrificeDiameter};
constexpr R orificeOnly{false, false, false, true, R::TubeCoefficient, R::PipeRoughness,
                        R::OrificeDiameter};
constexpr R calibrated{true, true, false, false, R::CalibrationFactor, R::RelativeDiameter,
                       R::OrificeDiameter};
constexpr R meter{false, true, false, false, R::TubeCoefficient, R::RelativeDiameter,
                  R::OrificeDiameter};
constexpr R roughNozzle{false, true, false, true, R::TubeCoefficient, R::PipeRoughness,
                        R::OrificeDiameter};

// Indexed by flow method 0 to 19; 20 and above are orificeOnly.
constexpr R byMethod[] = {
    averagingTube,                                 // 0 averaging pressure tube
    orificeWithEdge, orificeWithEdge, orificeWithEdge, // 1-3 aperture and flange diaphragms
    orificeOnly,                                   // 4 diaphragm 1195
    calibrated, meter, calibrated, calibrated,     // 5-8 diaphragms 405C, 405P, 1595
    meter, meter,                                  // 9 volumetric, 10 mass flow meter
    orificeOnly, orificeOnly, orificeOnly, orificeOnly, orificeOnly, orificeOnly,
    orificeOnly,                                   // 11-17 special diaphragms and nozzles
    roughNozzle, roughNozzle,                      // 18 ISA 1932, 19 ellipse nozzle
};

} // namespace

FlowElementRows flowElementRows(int metod)
{
    // Negative codes fall back too. For example, method 18 gives roughNozzle with the ksh and d20
    // rows, and 21 gives orificeOnly with only d20.
    return metod >= 0 && metod < int(sizeof byMethod / sizeof byMethod[0]) ? byMethod[metod]
                                                                          : orificeOnly;
}
