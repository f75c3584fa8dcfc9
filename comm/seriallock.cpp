#include "comm/seriallock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{

// One waiting call's wake-up signal. Manual reset stays signalled once set; auto
// reset is consumed by the wait that sees it.
class Event
{
public:
    explicit Event(bool autoReset) : autoReset(autoReset) {}

    void signal()
    {
        std::lock_guard<std::mutex> guard(mutex);
        set = true;
        condition.notify_one();
    }

    // Waits without limit when ms is negative; true when signalled.
    bool wait(int ms)
    {
        std::unique_lock<std::mutex> guard(mutex);
        const auto isSet = [this] { return set; };
        const bool signalled =
            ms < 0 ? (condition.wait(guard, isSet), true)
                   : condition.wait_for(guard, std::chrono::milliseconds(ms), isSet);
        if (signalled && autoReset)
            set = false;
        return signalled;
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool set = false;
    bool autoReset;
};

} // namespace

struct SerialLock::Private {
    std::atomic<int> spin{0};
    std::atomic<int> locked{0};
    std::deque<Event *> waiters; // wake-up order: the first is woken next

    void takeSpin()
    {
        int expected = 0;
        while (!spin.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
            expected = 0;
            std::this_thread::yield();
        }
    }

    void releaseSpin() { spin.exchange(0, std::memory_order_release); }

    bool takeLocked()
    {
        int expected = 0;
        return locked.compare_exchange_strong(expected, 1, std::memory_order_acquire);
    }

    void enqueue(Event *event, bool first)
    {
        if (first)
            waiters.push_front(event);
        else
            waiters.push_back(event);
    }

    void remove(Event *event)
    {
        waiters.erase(std::remove(waiters.begin(), waiters.end(), event), waiters.end());
    }
};

SerialLock::SerialLock() : d(std::make_unique<Private>()) {}

SerialLock::~SerialLock() = default;

void SerialLock::lock()
{
    acquire(false);
}

void SerialLock::lockFirst()
{
    acquire(true);
}

bool SerialLock::tryLock(int ms)
{
    return tryAcquire(false, ms);
}

bool SerialLock::tryLockFirst(int ms)
{
    return tryAcquire(true, ms);
}

void SerialLock::acquire(bool first)
{
    d->takeSpin();
    while (!d->takeLocked()) {
        // Woken but beaten by a newcomer: queue anew at the same end.
        Event event(false);
        d->enqueue(&event, first);
        d->releaseSpin();
        event.wait(-1);
        // The releaser took the event out of the queue before signalling it, under
        // the spin flag, so it is ours to drop once we hold the flag again.
        d->takeSpin();
    }
    d->releaseSpin();
}

bool SerialLock::tryAcquire(bool first, int ms)
{
    d->takeSpin();
    if (d->takeLocked()) {
        d->releaseSpin();
        return true;
    }
    Event event(true);
    d->enqueue(&event, first);
    d->releaseSpin();
    event.wait(ms < 0 ? 0 : ms);
    d->takeSpin();
    const bool taken = d->takeLocked();
    d->remove(&event); // never left behind for a release to signal
    d->releaseSpin();
    return taken;
}

void SerialLock::unlock()
{
    d->takeSpin();
    d->locked.exchange(0, std::memory_order_release);
    if (!d->waiters.empty()) {
        Event *first = d->waiters.front();
        d->waiters.pop_front();
        first->signal();
    }
    d->releaseSpin();
}

int SerialLock::waiterCount() const
{
    d->takeSpin();
    const int count = int(d->waiters.size());
    d->releaseSpin();
    return count;
}

SerialLockLocker::SerialLockLocker(SerialLock *lock, bool first) : lock(lock)
{
    if (first)
        relockFirst();
    else
        relock();
}

SerialLockLocker::~SerialLockLocker()
{
    unlock();
}

void SerialLockLocker::unlock()
{
    if (lock && held) {
        lock->unlock();
        held = false;
    }
}

void SerialLockLocker::relock()
{
    if (lock && !held) {
        lock->lock();
        held = true;
    }
}

void SerialLockLocker::relockFirst()
{
    if (lock && !held) {
        lock->lockFirst();
        held = true;
    }
}
