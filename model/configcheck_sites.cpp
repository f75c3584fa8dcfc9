#include "model/vorna3device.h"

// Sites: the formula of a formula node, and for a heat-metering site the media of its
// pipelines, its channels and the grouping of sites of types 5 and 6.

namespace {

enum : int { Section = KindSite, FormulaNode = 4, GroupSite = 5, MainLineSite = 6 };

} // namespace

void Vorna3Device::checkSites(QString &text)
{
    for (int i = 0; i < sitesInUse(); ++i)
        checkSite(i, text);
    checkSiteKinds(text);
}

void Vorna3Device::checkSite(int index, QString &text)
{
    SiteCh &s = siteCh[index];
    auto finding = [&](int kind, int code, int param) {
        addFinding(text, kind, code, Section, index, param);
    };

    if (s.type_site == FormulaNode) {
        if (quint32(s.scale) > 6)
            s.scale = 6;
        compileFormula(quint8(index), text);
        if (s.type_Acc > 1) {
            s.type_Acc = 0;
            finding(9, 60, 0);
        }
        return;
    }

    if (quint32(s.type_site) > 7)
        s.type_site = 0;
    s.type_Acc = 0;

    if (s.chLost != 0 && !primTypeIn(s.chLost, {10}))
        finding(9, 84, 0);

    // A pipeline not in use has no medium, and so never the right one.
    auto isWater = [this](quint8 pipe) {
        const int medium = pipeMediumOf(pipe);
        return medium == 2 || medium == 15;
    };
    for (quint8 pipe : {s.TrFeed1, s.TrFeed2})
        if (pipe != 0 && pipeMediumOf(pipe) != 2)
            finding(5, 85, 3);
    for (quint8 pipe : {s.TrGive1, s.TrGive2}) {
        if (pipe == 0)
            continue;
        const int medium = pipeMediumOf(pipe);
        const bool steam = medium == 0 || medium == 1;
        if (s.type_site == 3 ? !steam : !isWater(pipe))
            finding(5, 85, 4);
    }
    for (quint8 pipe : {s.TrReturn1, s.TrReturn2})
        if (pipe != 0 && !isWater(pipe))
            finding(5, 85, 5);

    if (s.TrFeed1 != 0) {
        // The make-up water is measured against the cold source.
        if (s.chPCh_xb != 0 && !primTypeIn(s.chPCh_xb, {1}))
            finding(5, 90, 0);
        if (!primTypeIn(s.chTCh_xb, {0}))
            finding(5, 91, 0);
    }

    clearNaN({&s.current[0], &s.current[1], &s.dog_AVARTR, &s.dog_DTLMIN, &s.dog_ABSW,
              &s.dog_REVW, &s.dog_spare, &s.mindT});

    for (quint8 *handling : {&s.typeerr_AVARTR, &s.typeerr_DTLMIN, &s.typeerr_ABSW,
                             &s.typeerr_REVW, &s.typeerr_spare}) {
        if (*handling > 1) {
            *handling = 0;
            finding(9, 60, 0);
        }
    }
}

// A grouped node (type 5) and a main line with make-up (type 6) come together, and
// there is at most one grouped node. Each finding names the site it is about.
void Vorna3Device::checkSiteKinds(QString &text)
{
    int groups = 0, mainLines = 0;
    int firstGroup = -1, secondGroup = -1, firstMainLine = -1;
    for (int i = 0; i < sitesInUse(); ++i) {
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
        addFinding(text, 5, 109, Section, secondGroup, 0);
    else if (groups == 1 && mainLines == 0)
        addFinding(text, 5, 110, Section, firstGroup, 0);
    else if (groups == 0 && mainLines > 0)
        addFinding(text, 5, 114, Section, firstMainLine, 0);
}
