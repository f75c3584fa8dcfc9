/*
 * Drives a POSIX serial device through a file descriptor. open takes the port for itself, makes
 * writes blocking and applies the stored line settings, which makeLineSettings turns into a
 * termios from the rate table, data-bit sizes and parity codes. Settings set while closed are only
 * stored until the next open; while open they are applied at once, and dcb keeps the last termios
 * the device accepted. readText and writeText move UTF-8 text.
 */
#include "comm/serialport.h"

#include "comm/inputwait.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

struct BaudSpeed {
    int rate;
    speed_t speed;
};

// Only these rates are accepted; any other fails makeLineSettings and so the next apply of
// settings.
constexpr BaudSpeed baudSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},         {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},         {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},       {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},   {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000},
};

bool speedOf(int rate, speed_t *speed)
{
    for (const BaudSpeed &entry : baudSpeeds) {
        if (entry.rate == rate) {
            *speed = entry.speed;
            return true;
        }
    }
    return false;
}

// Any size other than 5 to 8 bits fails.
bool sizeOf(int bits, tcflag_t *size)
{
    switch (bits) {
    case 5:
        *size = CS5;
        return true;
    case 6:
        *size = CS6;
        return true;
    case 7:
        *size = CS7;
        return true;
    case 8:
        *size = CS8;
        return true;
    default:
        return false;
    }
}

// Parity codes: 2 even, 3 odd, 4 space, 5 mark; any other code is none.
tcflag_t parityFlags(int code)
{
    switch (code) {
    case 2:
        return PARENB;
    case 3:
        return PARENB | PARODD;
    case 4:
        return PARENB | CMSPAR;
    case 5:
        return PARENB | CMSPAR | PARODD;
    default:
        return 0;
    }
}

// A bare name such as ttyS0 becomes /dev/ttyS0; a name starting with a slash is used as given.
QString devicePath(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

} // namespace

bool makeLineSettings(termios *t, int baudRate, int dataBits, int parity, int stopBits,
                      int flowControl)
{
    speed_t speed;
    tcflag_t size;
    if (!speedOf(baudRate, &speed) || !sizeOf(dataBits, &size))
        return false;
    // Raw bytes: no translation, no echo, no signals, no flow control by characters.
    t->c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                            IXOFF | IXANY | INPCK);
    t->c_oflag &= ~tcflag_t(OPOST);
    t->c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t->c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t->c_cflag |= CLOCAL | CREAD | size | parityFlags(parity);
    // Input parity checking is turned on only when a parity code was chosen.
    if (parityFlags(parity))
        t->c_iflag |= INPCK;
    // Two stop bits, or one and a half, which the driver gives as two.
    if (stopBits == 2 || stopBits == 3)
        t->c_cflag |= CSTOPB;
    // Flow code 1 is RTS/CTS, 2 is XON/XOFF; any other code leaves both off.
    if (flowControl == 1)
        t->c_cflag |= CRTSCTS;
    else if (flowControl == 2)
        t->c_iflag |= IXON | IXOFF;
    // A read returns at once with what has arrived.
    t->c_cc[VMIN] = 0;
    t->c_cc[VTIME] = 0;
    // Both directions get the same speed; failing either fails the whole setting.
    return cfsetispeed(t, speed) == 0 && cfsetospeed(t, speed) == 0;
}

QString SerialSettings::toString() const
{
    // The parity code indexes these letters, so code 0 with 8 data bits and stop code 1 reads 8N1;
    // out-of-range codes give U.
    static constexpr char letters[] = "NUEOSM";
    const QChar letter = QLatin1Char(parity >= 0 && parity <= 5 ? letters[parity] : 'U');
    return QStringLiteral("%1%2%3").arg(dataBits).arg(letter).arg(stopBits);
}

bool isComPortName(const QString &name)
{
    if (!name.startsWith(QLatin1String("com"), Qt::CaseInsensitive))
        return false;
    bool ok = false;
    // The rest must parse as a decimal integer: COM3 passes, a bare COM or COMX does not.
    name.mid(3).toInt(&ok, 10);
    return ok;
}

SerialPort::SerialPort() : SerialPort(QStringLiteral("COM1")) {}

SerialPort::SerialPort(const QString &name) : name(name) {}

SerialPort::~SerialPort() = default;

bool SerialPort::open()
{
    // Opening an open port fails instead of reopening it.
    if (isOpen())
        return false;
    // Non-blocking only while opening, so that a line without carrier cannot hang us.
    handle = ::open(devicePath(name).toLocal8Bit().constData(),
                    O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    // The port is ours alone while it is open.
    if (ioctl(handle, TIOCEXCL) != 0)
        return false;
    // Writes complete before they return; reads return at once through VMIN and VTIME.
    const int flags = fcntl(handle, F_GETFL);
    if (flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return false;
    // The device's current termios is the base, so flags makeLineSettings leaves alone are kept.
    if (tcgetattr(handle, &dcb) != 0)
        return false;
    return applyLineSettings();
}

bool SerialPort::applyLineSettings()
{
    // Works on a copy so that dcb changes only once the device accepts the settings.
    termios t = dcb;
    if (!makeLineSettings(&t, baud, bits, parityCode, stopCode, flowCode))
        return false;
    if (tcsetattr(handle, TCSANOW, &t) != 0)
        return false;
    dcb = t;
    return true;
}

bool SerialPort::close()
{
    if (!isOpen())
        return false;
    const bool closed = ::close(handle) == 0;
    // handle is marked closed even when close reports an error.
    handle = -1;
    return closed;
}

int SerialPort::read(char *buf, int maxLen)
{
    if (!isOpen() || maxLen <= 0)
        return 0;
    ssize_t n;
    // A read interrupted by a signal is retried; an error or no data gives 0.
    do
        n = ::read(handle, buf, size_t(maxLen));
    while (n < 0 && errno == EINTR);
    return n > 0 ? int(n) : 0;
}

bool SerialPort::waitForInput(int ms)
{
    return ::waitForInput(handle, ms);
}

bool SerialPort::write(const char *data, int len)
{
    if (!isOpen() || len < 0)
        return false;
    ssize_t n;
    do
        n = ::write(handle, data, size_t(len));
    while (n < 0 && errno == EINTR);
    // A partial write counts as a failure.
    return n == len;
}

bool SerialPort::clear()
{
    return isOpen() && tcflush(handle, TCIOFLUSH) == 0;
}

bool SerialPort::flush()
{
    return isOpen() && tcdrain(handle) == 0;
}

template <typename T> bool SerialPort::store(T &field, T value)
{
    field = value;
    // The field keeps the new value even when applying fails, so the next open tries it again.
    return !isOpen() || applyLineSettings();
}

bool SerialPort::setBaudRate(int rate)
{
    return store(baud, rate);
}

bool SerialPort::setParity(int code)
{
    return store(parityCode, code);
}

bool SerialPort::setStopBits(int code)
{
    return store(stopCode, code);
}

bool SerialPort::setDataBits(int dataBits)
{
    return store(bits, dataBits);
}

bool SerialPort::setFlowControl(int code)
{
    return store(flowCode, code);
}

void SerialPort::setPortName(const QString &portName)
{
    name = portName;
}

QString SerialPort::readText(int ms)
{
    constexpr int capacity = 1024;
    constexpr int chunkGapMs = 25;
    QByteArray text(capacity, '\0');
    int received = 0;
    // The first byte may take up to ms; after each chunk the wait drops to 25 ms, so the text ends
    // at the first quiet gap that long or at 1024 bytes.
    int wait = ms;
    QElapsedTimer timer;
    timer.start();
    while (received < capacity && isOpen()) {
        const int left = int(wait - timer.elapsed());
        if (left <= 0)
            break;
        // A wait without input loops to recompute what time is left.
        if (!waitForInput(left))
            continue;
        const int n = read(text.data() + received, capacity - received);
        if (n > 0) {
            received += n;
            wait = chunkGapMs;
            timer.restart();
        }
    }
    text.truncate(received);
    // The text ends at the first NUL byte.
    const int nul = text.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? text.left(nul) : text);
}

bool SerialPort::writeText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Pending input and output are dropped first, so a following readText sees only what comes
    // after this write.
    clear();
    return write(bytes.constData(), bytes.size());
}
