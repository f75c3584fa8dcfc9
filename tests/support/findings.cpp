/*
 * Builds the expected check text by running each finding through the device's own message
 * formatter, appending them in list order.
 */
#include "support/findings.h"

#include "model/vorna3device.h"

namespace Findings
{

QString lines(std::initializer_list<Finding> findings)
{
    QString text;
    for (const Finding &f : findings)
        Vorna3Device::formatDeviceMessage(text, 0, quint16(f.kind), f.code, f.section, f.row,
                                          f.param, 0, 0, true, true);
    return text;
}

} // namespace Findings
