/*
 * Creates and edits the site and control records of a Vorna3Device. addHeatSite takes a site slot,
 * adds a pressure and a temperature primary channel unless the site is a main-line group, then
 * adds one to six pipelines and stores their 1-based numbers in the site's reference fields.
 * heatSiteNeeds counts the same steps so that hasRoomFor can check every table before addHeatSite
 * runs. addFormulaSite clears a slot and hands it to setFormulaSite; setSite and setControl copy a
 * dialog's data back, mark the record changed and rewrite its device name.
 */
#include "model/recordops.h"
#include "model/vorna3device.h"

#include <cstring>
#include <iterator>

using namespace RecordOps;

namespace
{

constexpr int SteamSystem = 3;   // a heat site fed with superheated steam
constexpr int MainLineGroup = 6; // a heat site without a cold source
constexpr int SuperheatedSteam = 1;
constexpr int Water = 2;
constexpr int VolumeFlow = 9; // flow-measurement method of a heat site's pipelines

} // namespace

int Vorna3Device::addHeatSite(int siteType, QString &name, int supplyCount, int returnCount,
                              int feedCount)
{
    // The slot index is 0-based; the number returned and stored in other records' references is
    // index + 1.
    const int index = takeSlot(CntSiteCh, MaxSiteCh);
    const int n = index + 1;
    SiteCh &s = siteCh[index];
    s.type_site = siteType;
    s.changed = 0;
    s.name = name;

    s.chLost = 0;
    // A main-line group gets no pressure or temperature channel, and 0 in a reference field means
    // none.
    if (siteType == MainLineGroup) {
        s.chPCh_xb = s.chTCh_xb = 0;
    } else {
        QString pressure = tr("Press.cs %1").arg(n);
        // With sensorKind 100, addPrimCh gives type 1 a current input and type 0 a
        // resistance-thermometer input; the returned 1-based number fits a byte because MaxPrimCh
        // is 32.
        s.chPCh_xb = quint8(addPrimCh(1, pressure, 100));
        QString temperature = tr("Temp.cs %1").arg(n);
        s.chTCh_xb = quint8(addPrimCh(0, temperature, 100));
    }

    // Every pipeline of a heat site uses the volume-flow method, and addPipe's returned number
    // becomes the reference.
    auto pipe = [this](int medium, QString pipeName) {
        return quint8(addPipe(medium, pipeName, VolumeFlow, 1));
    };
    // The supply pipeline is always there, whatever supplyCount says.
    const int supplyMedium = siteType == SteamSystem ? SuperheatedSteam : Water;
    s.TrGive1 = pipe(supplyMedium, tr("Innings"));
    // Example: supplyCount 2, returnCount 1 and feedCount 0 add Innings, Innings ex and The
    // return, and leave TrReturn2, TrFeed1 and TrFeed2 at 0; a negative returnCount or feedCount
    // still adds the first pipeline.
    s.TrGive2 = supplyCount > 1 ? pipe(supplyMedium, tr("Innings ex")) : 0;
    s.TrReturn1 = returnCount != 0 ? pipe(Water, tr("The return")) : 0;
    s.TrReturn2 = returnCount > 1 ? pipe(Water, tr("The return ex")) : 0;
    s.TrFeed1 = feedCount != 0 ? pipe(Water, tr("Makeup")) : 0;
    s.TrFeed2 = feedCount > 1 ? pipe(Water, tr("Makeup ex")) : 0;

    s.typeerr_AVARTR = s.typeerr_DTLMIN = s.typeerr_ABSW = s.typeerr_REVW = 0;
    s.typeerr_spare = 0;
    s.dog_AVARTR = s.dog_DTLMIN = s.dog_ABSW = s.dog_REVW = 100;
    s.dog_spare = 0;
    s.mindT = 3;
    // A heat site has no formula, so the whole field is zeroed rather than left with an old slot's
    // text.
    std::memset(s.formul, 0, sizeof s.formul);
    s.tokens[0] = 0;
    s.scale = 3;
    keepMainArchives(s.arh);

    toDeviceString(s.name, s.devName);
    update();
    return n;
}

// The steps of addHeatSite, counted.
Vorna3Device::AddNeeds Vorna3Device::heatSiteNeeds(int siteType, int supplyCount, int returnCount,
                                                   int feedCount) const
{
    AddNeeds needs{siteType == MainLineGroup ? 0 : 2, 0, 1, 0};
    const int supplyMedium = siteType == SteamSystem ? SuperheatedSteam : Water;
    // The six entries follow addHeatSite's pipeline order, so entries 0 and 1 are the supply
    // pipes; if the two drift apart, hasRoomFor can approve an addition that overflows a table.
    const bool pipes[] = {true,           supplyCount > 1, returnCount != 0, returnCount > 1,
                          feedCount != 0, feedCount > 1};
    for (int i = 0; i < int(std::size(pipes)); ++i)
        if (pipes[i])
            needs += pipeNeeds(i < 2 ? supplyMedium : Water, VolumeFlow, 1);
    return needs;
}

bool Vorna3Device::hasRoomFor(const AddNeeds &needs) const
{
    // Example: 30 primary channels in use plus 2 needed gives 32, which passes against MaxPrimCh
    // 32; 31 plus 2 fails.
    return inUse(KindPrimCh) + needs.primCh <= MaxPrimCh &&
           inUse(KindPipe) + needs.pipes <= MaxPipeCh &&
           inUse(KindSite) + needs.sites <= MaxSiteCh &&
           inUse(KindControl) + needs.controls <= MaxControlCh;
}

int Vorna3Device::addFormulaSite(QString &name, QString &formula)
{
    const int index = takeSlot(CntSiteCh, MaxSiteCh);
    SiteCh &s = siteCh[index];
    // Resetting the whole image keeps nothing of a record that used this slot before.
    static_cast<SiteChImage &>(s) = SiteChImage{};
    s.type_site = FormulaNode;
    s.scale = 3;
    nameByNumber(name, index + 1);
    // Accumulated result, hourly, daily and monthly archives.
    setFormulaSite(index, name, formula, 0, ArhSaveHour | ArhSaveDay | ArhSaveMonth);
    return index + 1;
}

// The formula is stored as typed; the consistency check compiles it.
void Vorna3Device::setFormulaSite(int index, const QString &name, const QString &formula,
                                  int typeAcc, int archiveRules)
{
    // An index outside the slots in use is ignored without a result.
    if (index < 0 || index >= inUse(KindSite))
        return;
    SiteCh &s = siteCh[index];
    s.name = name;
    // setWord replaces all four bytes, the device's carried bits included.
    s.arh.setWord(quint32(archiveRules));
    // Outside the Vorna 3 family the result kind is kept in the archive rules.
    if (isVorna3())
        s.type_Acc = quint8(typeAcc);
    else
        s.arh.setArhType(typeAcc);
    toDeviceString(name, s.devName);
    // toDeviceString keeps at most FormulaSize - 1 bytes plus a NUL, so a longer formula is cut.
    toDeviceString(formula, s.formul, FormulaSize);
    update();
}

// References, the formula and the scale are not taken over: the dialogs of existing
// sites edit those in fields of their own.
void Vorna3Device::setSite(int index, const SiteChImage *image)
{
    if (index < 0 || index >= inUse(KindSite))
        return;
    SiteCh &s = siteCh[index];
    if (image) {
        const SiteChImage &c = *image;
        s.type_site = c.type_site;
        s.typeerr_AVARTR = c.typeerr_AVARTR;
        s.typeerr_DTLMIN = c.typeerr_DTLMIN;
        s.typeerr_ABSW = c.typeerr_ABSW;
        s.typeerr_REVW = c.typeerr_REVW;
        s.typeerr_spare = c.typeerr_spare;
        s.dog_AVARTR = c.dog_AVARTR;
        s.dog_DTLMIN = c.dog_DTLMIN;
        s.dog_ABSW = c.dog_ABSW;
        s.dog_REVW = c.dog_REVW;
        s.dog_spare = c.dog_spare;
        s.mindT = c.mindT;
        s.arh = c.arh;
    }
    // The record is marked changed and its name re-encoded even when no image is given.
    s.changed = 1;
    toDeviceString(s.name, s.devName);
    update();
}

// The device name is written when the dialog is accepted (setControl).
int Vorna3Device::addControl(int type, QString &name)
{
    const int index = takeSlot(CntControlCh, MaxControlCh);
    ControlCh &c = controlCh[index];
    nameByNumber(name, index + 1);
    c.name = name;
    // Channel holds the 0-based slot, while the returned number is 1-based.
    c.Channel = quint16(index);
    c.light = 0;
    // The default source is primary channel 1 with parameter 0, packed as 0x0100.
    c.packch = packSource(KindPrimCh, 0, 1);
    c.polar = 0;
    c.teleon = 100;
    c.teleoff = 0;
    c.typecontrol = type;
    update();
    return index + 1;
}

void Vorna3Device::setControl(int index, const ControlCh *record)
{
    if (index < 0 || index >= inUse(KindControl))
        return;
    ControlCh &c = controlCh[index];
    // Copying is skipped when the dialog passes the record itself, and the copy covers the header
    // too.
    if (record && record != &c)
        c = *record;
    c.changed = 1;
    toDeviceString(c.name, c.devName);
    update();
}
