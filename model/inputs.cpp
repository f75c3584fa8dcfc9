/*
 * Proposes the measuring input for the next primary channel of an input class, from the Channel
 * values of the first `channels` channels. On the base unit, inputs 1 to 8 are current, 9 to 12
 * resistance and 13 to 16 frequency. On module m, m*100+1 and +2 are current, +3 resistance and +4
 * frequency.
 */
#include "model/vorna3device.h"

#include <algorithm>

// Inputs are handed out after the highest one in use, never reused: once a channel
// sits on module m, the base unit is no longer filled.
int Vorna3Device::nextInput(InputClass cls, int channels) const
{
    // M is the highest module in use; 0 means every channel is on the base unit.
    channels = std::clamp(channels, 0, int(MaxPrimCh));
    int M = 0;
    for (int i = 0; i < channels; ++i)
        M = std::max(M, qint16(primCh[i].Channel) / 100);

    int lastCur = 0;
    // The counts start just below the first resistance and frequency input: 9 and 13 on the base
    // unit, +3 and +4 on a module.
    int lastRes = M > 0 ? 2 : 8;
    int lastFreq = M > 0 ? 3 : 12;
    for (int i = 0; i < channels; ++i) {
        const int c = qint16(primCh[i].Channel);
        const bool onBase = c >= -99 && c <= 99;
        if (!onBase && c / 100 >= M) {
            const int k = c - 100 * (c / 100);
            if (k >= 4)
                lastFreq = std::max(lastFreq, k);
            else if (k == 3) {
                if (lastRes == 2)
                    lastRes = 3;
            } else
                lastCur = std::max(lastCur, k);
        } else if (onBase && M == 0) {
            if (c > 12)
                lastFreq = std::max(lastFreq, c);
            else if (c >= 9)
                lastRes = std::max(lastRes, c);
            else
                lastCur = std::max(lastCur, c);
        }
    }

    switch (cls) {
    case CurrentInput:
        if (M == 0)
            return lastCur + 1 == 9 ? 101 : lastCur + 1;
        // Example, M = 2: lastCur 1 gives 202, while lastCur 2 moves on to 301 on the next module.
        return lastCur + 1 <= 2 ? M * 100 + lastCur + 1 : (M + 1) * 100 + 1;
    case ResistanceInput:
        if (M == 0)
            return lastRes + 1 == 13 ? 103 : lastRes + 1;
        return lastRes + 1 == 3 ? M * 100 + 3 : (M + 1) * 100 + 3;
    case FrequencyInput:
        if (M == 0)
            return lastFreq + 1 >= 17 ? 104 : lastFreq + 1;
        return lastFreq + 1 <= 4 ? M * 100 + lastFreq + 1 : (M + 1) * 100 + 4;
    }
    return 0;
}
