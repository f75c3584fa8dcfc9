// The request lock with real threads: the wake order of its two entries, the
// time-limited entries, and the scoped locker.

#include "comm/seriallock.h"

#include <QtTest>

#include <mutex>
#include <thread>

namespace
{

// Waits (without a time limit of its own: the test runner has one) until n callers
// are queued on the lock.
void waitForWaiters(const SerialLock &lock, int n)
{
    while (lock.waiterCount() != n)
        std::this_thread::yield();
}

} // namespace

class TestSerialLock : public QObject
{
    Q_OBJECT

private slots:
    void wakeOrder_data();
    void wakeOrder();
    void unlockOfAFreeLockKeepsItFree();
    void tryLockGivesUpAndLeavesNoWaiter_data();
    void tryLockGivesUpAndLeavesNoWaiter();
    void tryLockTakesAReleasedLock();
    void lockerReleasesOnlyWhatItHolds();
};

void TestSerialLock::wakeOrder_data()
{
    QTest::addColumn<QString>("entries"); // one letter per waiter: o ordinary, p priority
    QTest::addColumn<QString>("order");   // waiters A, B, ... in the order they are woken

    QTest::newRow("ordinary waiters first come, first served") << "ooo"
                                                               << "ABC";
    QTest::newRow("a priority waiter goes ahead of ordinary ones") << "ooop"
                                                                   << "DABC";
    QTest::newRow("the latest priority waiter goes first") << "ooopp"
                                                           << "EDABC";
    QTest::newRow("priority waiters alone, latest first") << "ppp"
                                                          << "CBA";
    QTest::newRow("mixed") << "opop"
                           << "DBAC";
}

void TestSerialLock::wakeOrder()
{
    QFETCH(QString, entries);
    QFETCH(QString, order);

    SerialLock lock;
    lock.lock();
    std::mutex mutex;
    QString woken;
    std::vector<std::thread> threads;
    for (int i = 0; i < entries.size(); ++i) {
        const bool first = entries[i] == QLatin1Char('p');
        const QChar name = QChar(QLatin1Char('A').unicode() + i);
        threads.emplace_back([&, first, name] {
            if (first)
                lock.lockFirst();
            else
                lock.lock();
            {
                std::lock_guard<std::mutex> guard(mutex);
                woken.append(name);
            }
            lock.unlock();
        });
        waitForWaiters(lock, i + 1);
    }
    lock.unlock();
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(woken, order);
    QCOMPARE(lock.waiterCount(), 0);
}

void TestSerialLock::unlockOfAFreeLockKeepsItFree()
{
    SerialLock lock;
    lock.unlock();
    QCOMPARE(lock.waiterCount(), 0);
    QVERIFY(lock.tryLock(0));
    QVERIFY(!lock.tryLockFirst(0));
    lock.unlock();
}

void TestSerialLock::tryLockGivesUpAndLeavesNoWaiter_data()
{
    QTest::addColumn<bool>("first");
    QTest::newRow("ordinary") << false;
    QTest::newRow("priority") << true;
}

void TestSerialLock::tryLockGivesUpAndLeavesNoWaiter()
{
    QFETCH(bool, first);
    SerialLock lock;
    bool taken = true;
    std::thread holder([&] {
        lock.lock();
        std::thread trier([&] { taken = first ? lock.tryLockFirst(50) : lock.tryLock(50); });
        trier.join();
    });
    holder.join();
    QVERIFY(!taken);
    QCOMPARE(lock.waiterCount(), 0);
    // The release that follows wakes the real waiter, not the one that gave up.
    bool served = false;
    std::thread waiter([&] {
        lock.lock();
        served = true;
        lock.unlock();
    });
    waitForWaiters(lock, 1);
    lock.unlock();
    waiter.join();
    QVERIFY(served);
}

void TestSerialLock::tryLockTakesAReleasedLock()
{
    SerialLock lock;
    lock.lock();
    bool taken = false;
    std::thread trier([&] { taken = lock.tryLock(60000); });
    waitForWaiters(lock, 1);
    lock.unlock();
    trier.join();
    QVERIFY(taken);
    QCOMPARE(lock.waiterCount(), 0);
    lock.unlock();
}

void TestSerialLock::lockerReleasesOnlyWhatItHolds()
{
    SerialLock lock;
    {
        SerialLockLocker locker(&lock, true);
        QVERIFY(!lock.tryLock(0));
        locker.unlock();
        QVERIFY(lock.tryLock(0)); // someone else holds it now
    }                             // the locker's destructor must not release it
    QVERIFY(!lock.tryLock(0));
    lock.unlock();
    {
        SerialLockLocker locker(&lock, false);
        locker.relock(); // already held: nothing happens, no self-wait
        QVERIFY(!lock.tryLock(0));
    }
    QVERIFY(lock.tryLock(0));
    lock.unlock();
}

QTEST_APPLESS_MAIN(TestSerialLock)
#include "tst_seriallock.moc"
