#include "comm/inputwait.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>

namespace
{

void sleepOut(int ms)
{
    if (ms > 0)
        ::poll(nullptr, 0, ms);
}

} // namespace

bool waitForInput(int descriptor, int ms)
{
    if (ms < 0)
        ms = 0;
    if (descriptor < 0) {
        sleepOut(ms);
        return false;
    }
    pollfd p{descriptor, POLLIN, 0};
    const int ready = ::poll(&p, 1, ms);
    if (ready <= 0)
        return false; // the time is over, or a signal cut the wait short: the caller asks again
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // A hung-up line still reports itself readable, and every read gives nothing.
        int pending = 0;
        if (ioctl(descriptor, FIONREAD, &pending) == 0 && pending > 0)
            return true;
        sleepOut(ms);
        return false;
    }
    return (p.revents & POLLIN) != 0;
}

bool hungUp(int descriptor)
{
    if (descriptor < 0)
        return false;
    pollfd p{descriptor, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR)))
        return false;
    int pending = 0;
    return ioctl(descriptor, FIONREAD, &pending) != 0 || pending == 0;
}
