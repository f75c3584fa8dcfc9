#include "model/configcheck.h"
#include "model/vorna3device.h"

// Sites: the formula of a formula node, and for a heat-metering site the media of its
// pipelines, its channels and the grouping of sites of types 5 and 6.

namespace {

enum : int {
    Section = KindSite,
    SteamSite = 3,
    FormulaNode = 4,
    GroupSite = 5,
    MainLineSite = 6,
    LastSiteType = 7,
    LastScale = 6,
    LastFlag = 1
};

// The findings of a site, with their numbers beside them.
constexpr CheckFinding                                                  // (kind, code, param)
    FlagOutOfRange{CorrectedOrWarning, VerifyConfiguration, 0},         // (9, 60, 0)
    HeatLossChannelWrong{CorrectedOrWarning, HeatLossLinkError, 0},     // (9, 84, 0)
    ColdSourcePressureWrong{ErrorFinding, ColdSourcePressure, 0},       // (5, 90, 0)
    ColdSourceTemperatureWrong{ErrorFinding, ColdSourceTemperature, 0}, // (5, 91, 0)
    FeedMediumWrong{ErrorFinding, SiteMediumMismatch, 3},               // (5, 85, 3)
    SupplyMediumWrong{ErrorFinding, SiteMediumMismatch, 4},             // (5, 85, 4)
    ReturnMediumWrong{ErrorFinding, SiteMediumMismatch, 5},             // (5, 85, 5)
    TwoGroupedNodes{ErrorFinding, GroupedNodesMoreThanOne, 0},          // (5, 109, 0)
    GroupWithoutMainLine{ErrorFinding, NoMainLines, 0},                 // (5, 110, 0)
    MainLineWithoutGroup{ErrorFinding, NoGroupedNode, 0};               // (5, 114, 0)

} // namespace

void Vorna3Device::checkSites(QString &text)
{
    for (int i = 0; i < inUse(KindSite); ++i)
        checkSite(i, text);
    checkSiteKinds(text);
}

void Vorna3Device::checkSite(int index, QString &text)
{
    SiteCh &s = siteCh[index];
    auto report = [&](const CheckFinding &finding) { addFinding(text, finding, Section, index); };

    if (s.type_site == FormulaNode) {
        if (quint32(s.scale) > LastScale)
            s.scale = LastScale;
        compileFormula(quint8(index), text);
        if (s.type_Acc > LastFlag) {
            s.type_Acc = 0;
            report(FlagOutOfRange);
        }
        return;
    }

    if (quint32(s.type_site) > LastSiteType)
        s.type_site = 0;
    s.type_Acc = 0;

    if (wrongReference(s.chLost, {Quantity::Heat}))
        report(HeatLossChannelWrong);

    // A pipeline not in use has no medium, and so never the right one.
    auto isWater = [this](quint8 pipe) {
        const int medium = pipeMediumOf(pipe);
        return medium == Medium::Water || medium == Medium::ThermalOil;
    };
    for (quint8 pipe : {s.TrFeed1, s.TrFeed2})
        if (pipe != 0 && pipeMediumOf(pipe) != Medium::Water)
            report(FeedMediumWrong);
    for (quint8 pipe : {s.TrGive1, s.TrGive2}) {
        if (pipe == 0)
            continue;
        const int medium = pipeMediumOf(pipe);
        const bool steam = medium == Medium::SaturatedSteam || medium == Medium::SuperheatedSteam;
        if (s.type_site == SteamSite ? !steam : !isWater(pipe))
            report(SupplyMediumWrong);
    }
    for (quint8 pipe : {s.TrReturn1, s.TrReturn2})
        if (pipe != 0 && !isWater(pipe))
            report(ReturnMediumWrong);

    if (s.TrFeed1 != 0) {
        // The make-up water is measured against the cold source.
        if (wrongReference(s.chPCh_xb, {Quantity::AbsolutePressure}))
            report(ColdSourcePressureWrong);
        if (!primTypeIn(s.chTCh_xb, {Quantity::Temperature}))
            report(ColdSourceTemperatureWrong);
    }

    clearNaN({&s.current[0], &s.current[1], &s.dog_AVARTR, &s.dog_DTLMIN, &s.dog_ABSW,
              &s.dog_REVW, &s.dog_spare, &s.mindT});

    for (quint8 *handling : {&s.typeerr_AVARTR, &s.typeerr_DTLMIN, &s.typeerr_ABSW,
                             &s.typeerr_REVW, &s.typeerr_spare}) {
        if (*handling > LastFlag) {
            *handling = 0;
            report(FlagOutOfRange);
        }
    }
}

// A grouped node (type 5) and a main line with make-up (type 6) come together, and
// there is at most one grouped node. Each finding names the site it is about.
void Vorna3Device::checkSiteKinds(QString &text)
{
    int groups = 0, mainLines = 0;
    int firstGroup = -1, secondGroup = -1, firstMainLine = -1;
    for (int i = 0; i < inUse(KindSite); ++i) {
        if (siteCh[i].type_site == GroupSite) {
            if (++groups == 1)
                firstGroup = i;
            else if (groups == 2)
                secondGroup = i;
        } else if (siteCh[i].type_site == MainLineSite) {
            if (++mainLines == 1)
                firstMainLine = i;
        }
    }
    if (groups > 1)
        addFinding(text, TwoGroupedNodes, Section, secondGroup);
    else if (groups == 1 && mainLines == 0)
        addFinding(text, GroupWithoutMainLine, Section, firstGroup);
    else if (groups == 0 && mainLines > 0)
        addFinding(text, MainLineWithoutGroup, Section, firstMainLine);
}
