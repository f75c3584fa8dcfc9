#include "save/leasenotice.h"

namespace
{

LeaseNotice &notice()
{
    static LeaseNotice set;
    return set;
}

} // namespace

void setLeaseNotice(LeaseNotice told)
{
    notice() = std::move(told);
}

void tellLeaseWait(LeaseWait wait, const QString &path)
{
    if (notice())
        notice()(wait, path);
}
