/*
 * Keeps the window's notice in one static; each LeaseWaitNotice tells it a beginning on its first
 * wait only, and Over from its destructor when it told one.
 */
#include "save/leasenotice.h"

namespace
{

LeaseNotice &notice()
{
    static LeaseNotice set;
    return set;
}

void tellLeaseWait(LeaseWait wait, const QString &path)
{
    // Empty until setLeaseNotice gives one, and calling an empty std::function would throw
    // bad_function_call.
    if (notice())
        notice()(wait, path);
}

} // namespace

void setLeaseNotice(LeaseNotice told)
{
    notice() = std::move(told);
}

LeaseWaitNotice::~LeaseWaitNotice()
{
    if (told)
        tellLeaseWait(LeaseWait::Over, toldPath);
}

void LeaseWaitNotice::waitsFor(const QString &path)
{
    if (told)
        return;
    told = true;
    toldPath = path;
    tellLeaseWait(begins, path);
}
