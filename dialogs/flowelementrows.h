#ifndef FLOWELEMENTROWS_H
#define FLOWELEMENTROWS_H

// Which coefficient rows of the flow-element parameters dialog a flow method shows, and
// how they are captioned. The material rows and the D20 row are always shown.
struct FlowElementRows {
    enum KanCaption { TubeCoefficient, CalibrationFactor };
    enum KshCaption { PipeRoughness, RelativeDiameter };
    enum D20Caption { ProfileProjection, OrificeDiameter };

    bool kan; // averaging tube coefficient or calibration factor (Kan)
    bool ksh; // equivalent roughness or nominal relative diameter (Ksh)
    bool kkr; // edge blunting factor (Kkr)
    bool d20; // the flow element's opening (dia_d20)
    KanCaption kanCaption;
    KshCaption kshCaption;
    D20Caption d20Caption;
};

// metod 0 to 255; codes above 23 show what the nozzles and tubes from 20 on show.
FlowElementRows flowElementRows(int metod);

#endif // FLOWELEMENTROWS_H
