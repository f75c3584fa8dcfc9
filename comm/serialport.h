#ifndef SERIALPORT_H
#define SERIALPORT_H

#include <QString>

#include <termios.h>

// The line settings that the link opener hands to the serial connection.
struct SerialSettings {
    int baudRate;
    int parity;   // 0 none, 2 even, 3 odd, 4 space, 5 mark
    int stopBits; // 1 one, 2 two, 3 one and a half
    int dataBits;

    // As in "8N1": data bits, parity letter (U for a code it does not know), stop-bits code.
    QString toString() const;
};

// Turns a terminal block into raw 8-bit transfer with these line settings (codes as
// in SerialPort); false for a speed or a character size the driver cannot take.
bool makeLineSettings(termios *t, int baudRate, int dataBits, int parity, int stopBits,
                      int flowControl);

// True for "COM" in any letter case followed by a decimal number, as in "com12".
bool isComPortName(const QString &name);

// The program's own serial port: opens a terminal device by name, applies the line
// settings, and reads and writes raw bytes. A read never waits: it returns at once
// with what has arrived, and the protocol above does all the waiting.
class SerialPort
{
public:
    SerialPort();
    explicit SerialPort(const QString &name);
    // Releases the name only; the owner closes an open port first.
    virtual ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    // A bare name opens under /dev/ ("ttyUSB0"); an absolute path is used as it is.
    // False when already open or when a step fails; a port that opened but refused its
    // line settings stays open (isOpen() true) until close().
    bool open();
    bool close();
    bool isOpen() const { return handle >= 0; }

    int read(char *buf, int maxLen);
    // Sleeps until input has arrived or ms have passed; true when read() has bytes.
    bool waitForInput(int ms);
    bool write(const char *data, int len);
    bool clear(); // drops what is queued in both directions
    bool flush(); // waits until the output has been sent

    // On a closed port these store the value for the next open and return true.
    bool setBaudRate(int rate);
    bool setParity(int code);
    bool setStopBits(int code);
    bool setDataBits(int bits);
    bool setFlowControl(int code); // 0 none, 1 hardware (CTS/RTS), 2 software (XON/XOFF)
    void setPortName(const QString &name);

    QString portName() const { return name; }
    int baudRate() const { return baud; }
    int dataBits() const { return bits; }
    int parity() const { return parityCode; }
    int stopBits() const { return stopCode; }
    int flowControl() const { return flowCode; }

    // Text over the line: what arrives within ms (then 25 ms after each chunk), up to
    // the first NUL, as UTF-8; and UTF-8 text written after clearing the line.
    QString readText(int ms);
    bool writeText(const QString &text);

private:
    bool applyLineSettings();
    template <typename T> bool store(T &field, T value);

    int handle = -1;
    QString name;
    int baud = 9600;
    int bits = 8;
    int parityCode = 0;
    int stopCode = 1;
    int flowCode = 0;
    termios dcb{}; // the open port's settings, kept so that a setter changes one of them
};

#endif // SERIALPORT_H
