#ifndef MESSAGECODES_H
#define MESSAGECODES_H

// The numbers of a message item that the program gives itself: the kinds and the codes
// of the findings its checks raise. The codes index the message catalogue; a name says
// what the catalogue's text for that code says.

// Kind numbers: bits 0 to 14 of an item's kind word.
enum MessageKind : int {
    SectionFinding = 0,
    ErrorFinding = 5, // an error in the configuration
    PowerEvent = 6,
    ValueChange = 7,
    ModeChange = 8,
    CorrectedOrWarning = 9, // a value the check corrected, or a warning
};

// Message codes, by their place in the catalogue.
enum MessageCode : int {
    GasCompositionOutside = 5,
    VerifyConfiguration = 60,
    NetworkAddressError = 61,
    CheckSensorBreak = 63,
    NonexistentChannel = 64,
    CheckSensorMinimum = 66,
    CheckR0 = 68,
    TemperatureLinkError = 69,
    PressureLinkError = 70,
    AtmosphericLinkError = 71,
    HumidityLinkError = 72,
    SpecificHeatLinkError = 73,
    DensityLinkError = 74,
    ConcentrationLinkError = 75,
    ConsumptionLinkError = 76,
    PipeDiameterOutside = 77,
    ElementDiameterOutside = 78,
    MinMaxMismatch = 79,
    MainFlowBelowAdditional = 80,
    InputAlreadyInUse = 81,
    TypeInputMismatch = 82,
    ImpulseTubeTooHigh = 83,
    HeatLossLinkError = 84,
    SiteMediumMismatch = 85,
    NotModbusMaster = 86,
    RoughnessOutside = 88, // the check raises it for an orifice's d/D ratio
    ColdSourcePressure = 90,
    ColdSourceTemperature = 91,
    FormulaSyntaxError = 92,
    FormulaWrongNumber = 93,
    FormulaUnpairedBrackets = 94,
    FormulaTooLong = 95,
    FormulaInvalidNumber = 96,
    LevelLinkError = 102,
    AlarmLinkError = 104,
    NonexistentLink = 105,
    AdditionalFlowsOutOfOrder = 106,
    ApertureDimensions = 107,
    RawFlowMethod = 108,
    GroupedNodesMoreThanOne = 109,
    NoMainLines = 110,
    NoGroupedNode = 114,
    UnknownMessage = 125, // the last entry; it also reads for every code the catalogue lacks
};

#endif // MESSAGECODES_H
