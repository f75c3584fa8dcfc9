#include "files/configfiletables.h"
#include "files/configfilevalues.h"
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

template <class Record, std::size_t N>
void makeDeviceNames(const Vorna3Device &device, Record (&records)[N], int count)
{
    for (int i = 0; i < clampCount(count, int(N)); ++i)
        device.toDeviceString(records[i].name, records[i].devName);
}

} // namespace

ConfigTables::ConfigTables(const Vorna3Device &device)
{
    copyTables(*this, device);
}

void ConfigTables::applyTo(Vorna3Device &device) const
{
    copyTables(device, *this);
    makeDeviceNames(device, device.primCh, device.CntPrimCh);
    makeDeviceNames(device, device.pipeCh, device.CntPipeCh);
    makeDeviceNames(device, device.siteCh, device.CntSiteCh);
    makeDeviceNames(device, device.controlCh, device.CntControlCh);
    for (int i = 0; i < clampCount(device.CntSiteCh, MaxSiteCh); ++i)
        device.toDeviceString(formula[i], device.siteCh[i].formul, FormulaSize);
}
