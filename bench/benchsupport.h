#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// Small measures shared by the benchmarks: medians, the process's own CPU time, and
// the time a serial exchange needs on the wire.

#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <sys/resource.h>

namespace bench
{

inline double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// User and system time of this process, all its threads, in seconds.
inline double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Ten bit times a byte: start, eight data bits, stop.
inline double byteSeconds(int baud)
{
    return 10.0 / baud;
}

// The silence after a request frame before the device may answer: 3.5 characters, or
// 1.75 ms from 19200 baud on, as the simulator keeps it.
inline double frameSilenceSeconds(int baud)
{
    return baud < 19200 ? 3.5 * byteSeconds(baud) : 0.00175;
}

// The wire time of `requests` exchanges that moved `bytes` both ways.
inline double wireSeconds(int requests, qint64 bytes, int baud)
{
    return double(bytes) * byteSeconds(baud) + requests * frameSilenceSeconds(baud);
}

// The argument at index as a positive count, else the fallback.
inline int countArgument(const QStringList &args, int index, int fallback)
{
    bool ok = false;
    const int n = args.value(index).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

} // namespace bench

#endif // BENCHSUPPORT_H
