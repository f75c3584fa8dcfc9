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

InputState pollInput(int descriptor, int ms)
{
    if (ms < 0)
        ms = 0;
    if (descriptor < 0) {
        sleepOut(ms);
        return InputState::Nothing;
    }
    pollfd p{descriptor, POLLIN, 0};
    const int ready = ::poll(&p, 1, ms);
    // The time is over, or a signal cut the wait short: the caller asks again.
    if (ready <= 0)
        return InputState::Nothing;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // A hung-up line still reports itself readable, and every read gives nothing.
        int pending = 0;
        if (ioctl(descriptor, FIONREAD, &pending) == 0 && pending > 0)
            return InputState::Ready;
        sleepOut(ms);
        return InputState::Gone;
    }
    return (p.revents & POLLIN) != 0 ? InputState::Ready : InputState::Nothing;
}

bool waitForInput(int descriptor, int ms)
{
    return pollInput(descriptor, ms) == InputState::Ready;
}
