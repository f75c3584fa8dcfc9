#ifndef RECORDOPS_H
#define RECORDOPS_H

// Helpers shared by the record operations of the device object.

#include "model/records.h"

#include <QString>

#include <algorithm>

namespace RecordOps
{

// A count held to its table, for the operations that keep a count of their own; the
// records in use of a configuration are Vorna3Device::inUse.
inline int withinTable(qint32 count, int capacity)
{
    return std::clamp<int>(count, 0, capacity);
}

// The slot an add operation writes: the first free one, or the last one again when the
// table is full (the count then stays at the capacity). Returns its index.
inline int takeSlot(qint32 &count, int capacity)
{
    count = withinTable(count, capacity);
    if (count < capacity)
        return count++;
    return capacity - 1;
}

// An empty name becomes the record's number; the caller's variable receives it too.
inline void nameByNumber(QString &name, int number)
{
    if (name.isEmpty())
        name = QString::number(number);
}

// The archives a new pipeline or site keeps: hourly, daily and monthly averages, no user
// archive; the bits that are not ours stay as they were.
inline void keepMainArchives(ArchiveRules &arh)
{
    arh.arhFlags = quint8((arh.arhFlags | ArhSaveHour | ArhSaveDay | ArhSaveMonth) & ~ArhSaveSec);
    arh.setArhType(0);
}

// The pipe and flow element every new pipeline starts with, whatever its medium, and the
// atmospheric pressure of its contract.
inline void defaultFlowElement(PipeChImage &p)
{
    p.PatmDog = 101.325f;
    p.dia__D20 = 50;
    p.dia_d20 = 30.48f;
    p.Ksh = 0.5f;
    p.Kan = 0.627569f;
    p.Kkr = 1.001f;
    p.mat_pl = 10;
}

// The primary-channel references of a pipeline, in the order a deletion releases them.
inline constexpr quint8 PipeChImage::*pipeChannelRefs[] = {
    &PipeChImage::chP,  &PipeChImage::chPatm, &PipeChImage::chFi, &PipeChImage::chT,
    &PipeChImage::chQ1, &PipeChImage::chQ2,   &PipeChImage::chQ3, &PipeChImage::chPnom,
    &PipeChImage::ch_h, &PipeChImage::chN2,   &PipeChImage::chCO2};

// The pipeline references of a site that is not a formula node.
inline constexpr quint8 SiteChImage::*sitePipeRefs[] = {
    &SiteChImage::TrGive1,   &SiteChImage::TrGive2, &SiteChImage::TrReturn1,
    &SiteChImage::TrReturn2, &SiteChImage::TrFeed1, &SiteChImage::TrFeed2};

// The primary-channel references of a site that is not a formula node.
inline constexpr quint8 SiteChImage::*siteChannelRefs[] = {
    &SiteChImage::chLost, &SiteChImage::chPCh_xb, &SiteChImage::chTCh_xb};

constexpr int FormulaNode = 4; // SiteCh::type_site of a formula node

} // namespace RecordOps

#endif // RECORDOPS_H
