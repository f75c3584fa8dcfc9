#include "model/recordops.h"
#include "model/vorna3device.h"

#include <algorithm>

using namespace RecordOps;

namespace
{

// Moves a whole record (header and device image) from index `from` to index `to`, the
// records between shifting one place towards `from`.
template <typename Record> void moveRecord(Record *table, int from, int to)
{
    if (from < to)
        std::rotate(table + from, table + from + 1, table + to + 1);
    else if (from > to)
        std::rotate(table + to, table + from, table + from + 1);
}

// Removes record `number` from a table; the freed last slot is not read again.
template <typename Record> void removeRecord(Record *table, qint32 &count, int capacity, int number)
{
    count = withinTable(count, capacity);
    moveRecord(table, number - 1, count - 1);
    --count;
}

bool isNumberIn(int number, int used)
{
    return number >= 1 && number <= used;
}

// An insertion needs a free slot: on a full table the add would write the last record
// again, and the renumbering would then point at a record beyond the table.
bool canInsert(int number, int used, int capacity)
{
    return isNumberIn(number, used) && used < capacity;
}

Vorna3Device::InsertResult inserted(bool formulasFit)
{
    return formulasFit ? Vorna3Device::Inserted : Vorna3Device::InsertFormulaKept;
}

constexpr int SuperheatedSteam = 1;
constexpr int VolumeFlow = 9;
constexpr int PipeChannels = 3; // pressure, volume flow and temperature of a steam pipeline

} // namespace

void Vorna3Device::deletePrimCh(int number)
{
    if (!isNumberIn(number, inUse(KindPrimCh)))
        return;
    removeRecord(primCh, CntPrimCh, MaxPrimCh, number);
    renumberPrimRefs(number, -1);
    update();
}

// Each channel deletion renumbers every channel reference at once, the ones of this
// pipeline still to be looked at included, so they are read one at a time.
void Vorna3Device::deletePipe(int number)
{
    if (!isNumberIn(number, inUse(KindPipe)))
        return;
    PipeCh &p = pipeCh[number - 1];
    for (quint8 PipeChImage::*ref : pipeChannelRefs) {
        const int channel = p.*ref;
        p.*ref = 0;
        if (channel != 0 && isPrimChFree(channel))
            deletePrimCh(channel);
    }
    removeRecord(pipeCh, CntPipeCh, MaxPipeCh, number);
    renumberPipeRefs(number, -1);
    update();
}

void Vorna3Device::deleteSite(int number)
{
    if (!isNumberIn(number, inUse(KindSite)))
        return;
    SiteCh &s = siteCh[number - 1];
    if (s.type_site != FormulaNode) {
        for (quint8 SiteChImage::*ref : sitePipeRefs) {
            const int pipe = s.*ref;
            s.*ref = 0;
            if (pipe != 0 && isPipeFree(pipe))
                deletePipe(pipe);
        }
        for (quint8 SiteChImage::*ref : siteChannelRefs) {
            const int channel = s.*ref;
            s.*ref = 0;
            if (channel != 0 && isPrimChFree(channel))
                deletePrimCh(channel);
        }
    }
    removeRecord(siteCh, CntSiteCh, MaxSiteCh, number);
    renumberSiteRefs(number, -1);
    update();
}

// Nothing refers to control channels.
void Vorna3Device::deleteControl(int number)
{
    if (!isNumberIn(number, inUse(KindControl)))
        return;
    removeRecord(controlCh, CntControlCh, MaxControlCh, number);
    update();
}

// A pressure-drop channel on the next free current input, named by the number it had
// when appended.
Vorna3Device::InsertResult Vorna3Device::insertPrimCh(int number)
{
    if (!canInsert(number, inUse(KindPrimCh), MaxPrimCh))
        return InsertRefused;
    QString name;
    addPrimCh(3, name, 100);
    moveRecord(primCh, CntPrimCh - 1, number - 1);
    const bool fits = renumberPrimRefs(number, +1);
    update();
    return inserted(fits);
}

// A superheated-steam pipeline with volume flow; its channels are appended to the
// primary channels and stay there, so they need room too.
Vorna3Device::InsertResult Vorna3Device::insertPipe(int number)
{
    if (!canInsert(number, inUse(KindPipe), MaxPipeCh) ||
        inUse(KindPrimCh) + PipeChannels > MaxPrimCh)
        return InsertRefused;
    QString name;
    addPipe(SuperheatedSteam, name, VolumeFlow, 1);
    moveRecord(pipeCh, CntPipeCh - 1, number - 1);
    const bool fits = renumberPipeRefs(number, +1);
    update();
    return inserted(fits);
}

// Before a formula node comes a formula node; before any other site a blank site, which
// starts from an empty record rather than from what its slot last held.
Vorna3Device::InsertResult Vorna3Device::insertSite(int number)
{
    if (!canInsert(number, inUse(KindSite), MaxSiteCh))
        return InsertRefused;
    if (siteCh[number - 1].type_site == FormulaNode) {
        QString name;
        QString formula = QStringLiteral("K1");
        addFormulaSite(name, formula);
    } else {
        SiteCh &s = siteCh[takeSlot(CntSiteCh, MaxSiteCh)];
        static_cast<SiteChImage &>(s) = SiteChImage{};
        s.name.clear();
        s.changed = 1;
    }
    moveRecord(siteCh, CntSiteCh - 1, number - 1);
    const bool fits = renumberSiteRefs(number, +1);
    update();
    return inserted(fits);
}

// A 4-20 mA analog output; its output number stays the one it was appended with.
Vorna3Device::InsertResult Vorna3Device::insertControl(int number)
{
    if (!canInsert(number, inUse(KindControl), MaxControlCh))
        return InsertRefused;
    QString name;
    addControl(2, name);
    moveRecord(controlCh, CntControlCh - 1, number - 1);
    update();
    return Inserted;
}
