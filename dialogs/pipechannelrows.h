#ifndef PIPECHANNELROWS_H
#define PIPECHANNELROWS_H

// Which channel rows of the pipeline channel assignment dialog a medium shows, and how
// the gas-component rows are captioned.
struct PipeChannelRows {
    bool levelInsteadOfPressure; // waste water: no pressure or flow rows, a level channel
    bool leadSensor;             // saturated steam: the leading-sensor choice
    bool humidity;
    bool density;
    bool co2;
    bool n2;
    bool combustion;
    bool co2AsLeadComponent; // "Channel lead component:" for the mixtures
    bool n2AsConcentration;  // "Channel concentration:" for the mixtures and nitric acid
};

PipeChannelRows pipeChannelRows(int medium);

#endif // PIPECHANNELROWS_H
