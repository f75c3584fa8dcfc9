#ifndef SERIALLOCK_H
#define SERIALLOCK_H

#include <memory>

// The request lock with two ways in: the ordinary entry queues a waiter at the
// back, the priority entry at the front, and a release wakes the first waiter,
// which then competes for the lock like any newcomer. It records no owner and is
// not re-entrant.
class SerialLock
{
public:
    SerialLock();
    ~SerialLock();
    SerialLock(const SerialLock &) = delete;
    SerialLock &operator=(const SerialLock &) = delete;

    void lock();
    void lockFirst();
    void unlock();
    // As lock() and lockFirst(), giving up after ms; true when taken.
    bool tryLock(int ms);
    bool tryLockFirst(int ms);

    // Callers waiting at this moment; a diagnostic, changing as soon as it is read.
    int waiterCount() const;

private:
    struct Private;
    void acquire(bool first);
    bool tryAcquire(bool first, int ms);

    std::unique_ptr<Private> d;
};

// Holds a SerialLock for the lifetime of a scope.
class SerialLockLocker
{
public:
    SerialLockLocker(SerialLock *lock, bool first);
    ~SerialLockLocker();
    SerialLockLocker(const SerialLockLocker &) = delete;
    SerialLockLocker &operator=(const SerialLockLocker &) = delete;

    void unlock();
    void relock();
    void relockFirst();

private:
    SerialLock *lock;
    bool held = false;
};

#endif // SERIALLOCK_H
