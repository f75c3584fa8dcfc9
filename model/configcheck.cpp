#include "model/configcheck.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The check runs section by section, each over its records in table order; every step
// corrects its field before the next step reads it. References are followed only into
// records in use: a reference to a number beyond its table's count is reported like a
// reference to a record of the wrong kind, and never read.

void Vorna3Device::testConfig(QString &text)
{
    checkPrimChannels(text);
    checkPipelines(text);
    checkSites(text);
    checkControlChannels(text);
}

int Vorna3Device::primTypeOf(int number) const
{
    return number >= 1 && number <= inUse(KindPrimCh) ? primCh[number - 1].type : -1;
}

bool Vorna3Device::primTypeIn(int number, std::initializer_list<int> types) const
{
    const int type = primTypeOf(number);
    return type >= 0 && std::find(types.begin(), types.end(), type) != types.end();
}

bool Vorna3Device::wrongReference(int number, std::initializer_list<int> types) const
{
    return number != 0 && !primTypeIn(number, types);
}

int Vorna3Device::pipeMediumOf(int number) const
{
    return number >= 1 && number <= inUse(KindPipe) ? pipeCh[number - 1].tmedium : -1;
}

// The field ends at byte nameLength - 1. A Vorna 4 name is UTF-8: when it fills its
// field, the cut steps back to the start of the character it would split.
void Vorna3Device::endDeviceName(char *devName) const
{
    const int last = std::clamp(int(nameLength), 1, int(DevNameSize)) - 1;
    int cut = last;
    if (hasUtf8Names() && std::memchr(devName, '\0', size_t(last)) == nullptr) {
        while (cut > 0 && (quint8(devName[cut]) & 0xC0) == 0x80)
            --cut;
    }
    devName[cut] = '\0';
}

void addFinding(QString &text, const CheckFinding &finding, int section, int row)
{
    Vorna3Device::formatDeviceMessage(text, 0, quint16(finding.kind), finding.code, section, row,
                                      finding.param, 0, 0, true, true);
}

void Vorna3Device::clearNaN(std::initializer_list<float *> fields)
{
    for (float *field : fields)
        if (std::isnan(*field))
            *field = 0;
}
