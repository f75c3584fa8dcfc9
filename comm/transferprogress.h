#ifndef TRANSFERPROGRESS_H
#define TRANSFERPROGRESS_H

#include "model/vorna3device.h"

#include <algorithm>

// The steps of a configuration transfer for the progress bar; the opening of the
// link (identification and signature) counts as the first step done.
class TransferProgress
{
public:
    TransferProgress(Vorna3Device &device, int total) : device(device), total(total) {}

    void add(int steps) { total += steps; }
    void report() { emit device.setProgress(done * 100 / std::max(1, total)); }
    void step(int steps = 1)
    {
        done += steps;
        report();
    }

private:
    Vorna3Device &device;
    int total;
    int done = 1;
};

#endif // TRANSFERPROGRESS_H
