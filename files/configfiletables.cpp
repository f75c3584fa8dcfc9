#include "files/configfiletables.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <iterator>

namespace
{

template <class T, std::size_t N> void copyArray(T (&to)[N], const T (&from)[N])
{
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

// Both directions share one list of the members a file carries: the device object and
// the tables name them alike.
template <class To, class From> void copyTables(To &to, const From &from)
{
    to.model = from.model;
    to.nameLength = from.nameLength;
    to.CntPrimCh = from.CntPrimCh;
    to.CntPipeCh = from.CntPipeCh;
    to.CntSiteCh = from.CntSiteCh;
    to.CntControlCh = from.CntControlCh;
    copyArray(to.primCh, from.primCh);
    copyArray(to.pipeCh, from.pipeCh);
    copyArray(to.siteCh, from.siteCh);
    copyArray(to.controlCh, from.controlCh);
    copyArray(to.groups, from.groups);
    copyArray(to.settingCom, from.settingCom);
    to.settingEth = from.settingEth;
    to.sysConf = from.sysConf;
    to.userArea = from.userArea;
}

// Every slot, the ones past the file's counts too: they keep the records of the
// configuration before, whose bytes may be of the other family, and a read that raises
// the counts and is refused a record takes its name from those bytes.
template <class Record, std::size_t N>
void makeDeviceNames(const Vorna3Device &device, Record (&records)[N])
{
    for (Record &record : records)
        device.toDeviceString(record.name, record.devName);
}

} // namespace

ConfigTables::ConfigTables(const Vorna3Device &device)
{
    copyTables(*this, device);
}

void ConfigTables::applyTo(Vorna3Device &device) const
{
    copyTables(device, *this);
    makeDeviceNames(device, device.primCh);
    makeDeviceNames(device, device.pipeCh);
    makeDeviceNames(device, device.siteCh);
    makeDeviceNames(device, device.controlCh);
    for (int i = 0; i < device.inUse(KindSite); ++i)
        device.toDeviceString(formula[i], device.siteCh[i].formul, FormulaSize);
}
