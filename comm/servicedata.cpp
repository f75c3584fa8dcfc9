#include "comm/registermap.h"
#include "model/vorna3device.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr float NotRead = std::numeric_limits<float>::quiet_NaN();
constexpr int PipesPerRead = 5; // 70 registers
constexpr int PipeValueCount = 7;

// The pipeline's five values in the order of the answer: the third and fourth swap places.
constexpr int pipeValueSlot[5] = {0, 1, 3, 2, 4};

// Takes the seven values of pipelines [first, first + count) from the buffer.
void takePipeValues(Vorna3Device &d, int first, int count)
{
    for (int p = 0; p < count; ++p) {
        PipeCh &pipe = d.pipeCh[first + p];
        const int at = 4 * PipeValueCount * p;
        for (int v = 0; v < 5; ++v)
            pipe.current[pipeValueSlot[v]] = d.bufferFloat(at + 4 * v);
        pipe.currentExt[0] = d.bufferFloat(at + 20);
        pipe.currentExt[1] = d.bufferFloat(at + 24);
    }
}

} // namespace

// Each table takes its values only from a read that succeeded: a failed read leaves
// the values as they were, never the bytes of another request.
QString Vorna3Device::readOperativeData()
{
    if (!openLink()) {
        closeLink();
        return noLinkText();
    }
    using namespace RegisterMap;
    if (readRegisters(SecondValues, 32))
        for (int n = 0; n < 16; ++n)
            primCh[n].value2 = bufferFloat(4 * n);

    const int prim = inUse(KindPrimCh);
    if (readRegisters(PrimValues, 2 * prim))
        for (int n = 0; n < prim; ++n)
            primCh[n].data = bufferFloat(4 * n);

    const int pipes = inUse(KindPipe);
    const int firstPart = std::min(pipes, PipesPerRead);
    if (readRegisters(PipeValues, PipeValueRegisters * firstPart))
        takePipeValues(*this, 0, firstPart);
    if (pipes > PipesPerRead &&
        readRegisters(quint16(PipeValues + PipeValueRegisters * PipesPerRead),
                      PipeValueRegisters * (pipes - PipesPerRead)))
        takePipeValues(*this, PipesPerRead, pipes - PipesPerRead);

    const int sites = inUse(KindSite);
    if (readRegisters(SiteValues, SiteValueRegisters * sites))
        for (int s = 0; s < sites; ++s) {
            siteCh[s].current[0] = bufferFloat(8 * s);
            siteCh[s].current[1] = bufferFloat(8 * s + 4);
        }

    // Four registers per control channel are read; channel i takes the i-th value.
    const int controls = inUse(KindControl);
    if (readRegisters(ControlValues, ControlValueRegisters * controls))
        for (int c = 0; c < controls; ++c)
            controlCh[c].current = bufferFloat(4 * c);

    closeLink();
    return QString();
}

// The values are set only from a read that succeeded: on any failure they stay as the
// caller gave them, and the status says that they were not read, so that a report
// does not pass the caller's values off as the device's.
QString Vorna3Device::readPipeChannelValues(int pipe, float values[5])
{
    if (!openLink()) {
        closeLink();
        return noLinkText();
    }
    const int prim = inUse(KindPrimCh);
    const bool read =
        pipe >= 1 && pipe <= MaxPipeCh && readRegisters(RegisterMap::PrimValues, 2 * prim);
    if (read) {
        const PipeCh &p = pipeCh[pipe - 1];
        const int refs[5] = {p.chFi, p.ch_h, p.chPnom, p.chCO2, p.chN2};
        for (int i = 0; i < 5; ++i)
            values[i] = refs[i] >= 1 && refs[i] <= prim ? bufferFloat(4 * (refs[i] - 1)) : 0.0f;
    }
    closeLink();
    return read ? QString()
                : tr("The composition values of pipeline %1 could not be read from the device")
                      .arg(pipe);
}

double Vorna3Device::readTotal(int kind, int index, int which)
{
    quint16 start;
    if (kind == 1 && index >= 0 && index < MaxPipeCh && (which == 0 || which == 1))
        start = RegisterMap::pipeTotal(index, which);
    else if (kind == 2 && index >= 0 && index < MaxSiteCh)
        start = RegisterMap::siteTotal(index);
    else if (kind == 1 || kind == 2)
        return std::numeric_limits<double>::quiet_NaN(); // no such total
    else
        return 0;
    double total = std::numeric_limits<double>::quiet_NaN();
    if (openLink() && readRegisters(start, 4))
        total = bufferDouble(0);
    closeLink();
    return total;
}

float Vorna3Device::readWorkTime()
{
    float hours = NotRead;
    if (openLink() && readRegisters(RegisterMap::WorkTime, 4))
        hours = bufferFloat(0);
    closeLink();
    return hours;
}

float Vorna3Device::readConstant(int channel)
{
    if (channel < 1 || channel > MaxPrimCh)
        return NotRead;
    float value = 0;
    if (openLink())
        value = readRegisters(RegisterMap::primValue(channel), 2) ? bufferFloat(0) : NotRead;
    closeLink();
    return value;
}

void Vorna3Device::writeConstant(int channel, float value)
{
    if (channel < 1 || channel > MaxPrimCh)
        return;
    if (openLink()) {
        ioLength = 0;
        putFloat(value);
        writeRegisters(RegisterMap::primValue(channel), 2);
    }
    closeLink();
}

// The clock is set only with the device's own zone and time form in hand: a time
// sent in the wrong form or zone would set the device to a wrong time. It goes out as
// an archive position does, with the zone correction taken off, so that a time the device
// stamps by it reads back, correction added, as the computer's.
void Vorna3Device::syncDeviceTime(quint32 seconds, int zoneMinutes)
{
    if (openLink() && readZoneCorrection(zoneMinutes)) {
        ioLength = 0;
        appendTime(quint32(qint64(seconds) - qint64(zoneDiff) * 60));
        writeRegisters(RegisterMap::Clock, ioLength / 2);
    }
    closeLink();
}

quint32 Vorna3Device::readDeviceTime()
{
    quint32 time = 0;
    if (openLink() && readRegisters(RegisterMap::TimeForm, 1)) {
        timeAsOleDate = bufferWord(0) != 0;
        if (readRegisters(RegisterMap::Clock, timeAsOleDate ? 4 : 2))
            time = bufferTime(0);
    }
    closeLink();
    return time;
}

void Vorna3Device::sendPressConfig(int command)
{
    if (openLink()) {
        const quint8 code = quint8(command);
        ioLength = 0;
        putByte(code);
        putByte(RegisterMap::pressConfigCheck(code));
        writeRegisters(RegisterMap::PressConfig, 1);
        readConfigSignature();
    }
    closeLink();
}
