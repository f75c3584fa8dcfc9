/*
 * Mixes the process id, a call counter and the attempt into one number; the remainder modulo 253,
 * plus 2, keeps the last octet within 2..254.
 */
#include "support/loopbackaddress.h"

#include <QCoreApplication>

#include <atomic>

QString loopbackCandidate(int attempt)
{
    static std::atomic<int> launched{0};
    const int slot = int(QCoreApplication::applicationPid() * 31 + launched++ * 7 + attempt * 13);
    return QStringLiteral("127.0.0.%1").arg(2 + slot % 253);
}
