#ifndef RECORDCOUNTS_H
#define RECORDCOUNTS_H

#include "model/vorna3device.h"

#include <array>

// The four record counts of a configuration, kept aside so that dropping a record and
// everything appended with it is putting them back.
struct RecordCounts {
    explicit RecordCounts(const Vorna3Device &device)
        : primCh(device.CntPrimCh), pipes(device.CntPipeCh), sites(device.CntSiteCh),
          controls(device.CntControlCh)
    {
    }

    void restore(Vorna3Device &device) const
    {
        device.CntPrimCh = primCh;
        device.CntPipeCh = pipes;
        device.CntSiteCh = sites;
        device.CntControlCh = controls;
    }

    std::array<int, 4> asArray() const { return {primCh, pipes, sites, controls}; }

    qint32 primCh, pipes, sites, controls;
};

#endif // RECORDCOUNTS_H
