#ifndef CONNECTIONSERIAL_H
#define CONNECTIONSERIAL_H

#include "comm/connection.h"

#include <QString>

class SerialPort;
struct SerialSettings;

// A serial line through the program's own SerialPort; every operation is the port's.
class SerialPortConnection : public Connection
{
public:
    // The port starts at 9600 baud, no parity, one stop bit.
    explicit SerialPortConnection(const QString &portName);
    // Deletes the port without closing it: close() does that.
    ~SerialPortConnection() override;

    bool open() override;
    bool close() override;
    bool isOpen() const override;
    bool flush() override;
    bool discardInput() override;
    bool write(const char *data, int len) override;
    int read(char *buf, int maxLen) override;
    bool waitForInput(int ms) override;
    void moveToThread(QThread *) override {}

    // Applies the baud rate, parity and stop bits (not the data bits: the line keeps
    // 8); with none, 9600 baud, no parity, one stop bit.
    void configure(const SerialSettings *settings);
    int baudRate() const;

private:
    SerialPort *port;
};

#endif // CONNECTIONSERIAL_H
