#include "model/vorna3device.h"

#include <cstddef>

namespace
{

// Every slot, the ones past the counts too: a read that raises the counts and is refused
// a record takes that record's name from the bytes of its slot.
template <class Record, std::size_t N>
void makeDeviceNames(const Vorna3Device &device, Record (&records)[N])
{
    for (Record &record : records)
        device.toDeviceString(record.name, record.devName);
}

} // namespace

// The display name is the source, not the old bytes: it is text whatever the family, so
// a field whose bytes are no text in the old family (a device sent them so) is never
// decoded again. The display name itself stays whole, as a file gave it: a family only
// decides how much of it its field holds, and stepping through a shorter field on the
// way to a longer one must not leave the name cut for good.
void Vorna3Device::setFamily(quint16 newModel)
{
    const bool changed = hasUtf8Names() != ModelFamily::hasUtf8Names(newModel);
    model = newModel;
    nameLength = ModelFamily::nameLength(newModel);
    if (!changed)
        return;
    makeDeviceNames(*this, primCh);
    makeDeviceNames(*this, pipeCh);
    makeDeviceNames(*this, siteCh);
    makeDeviceNames(*this, controlCh);
}
