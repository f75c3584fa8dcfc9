#ifndef DEVICERIG_H
#define DEVICERIG_H

// A simulated Vorna device (tools/vornadevice.py under the simulator) and the link
// settings that make a device object talk to it, with the decoded request log.

#include "support/simulator.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class Vorna3Device;

// One Modbus request as the device received it.
struct DeviceRequest {
    int function = -1;
    int start = -1;  // 0x03 and 0x10
    int count = -1;  // registers, 0x03 and 0x10
    QByteArray data; // the register data of a 0x10 request
    bool answered = false;
    bool exception = false;
    int connection = 0; // TCP: the connection it came on, counted from 1

    int word(int i) const; // register i of the data
};

class DeviceRig
{
public:
    enum Transport { Serial = 0, Tcp = 1, Udp = 2 };

    // model: the device's model code (3 for a Vorna 3, 64 to 79 for a Vorna 4).
    explicit DeviceRig(int model, Transport transport = Tcp, bool pace = false, int baud = 0);

    bool start();
    QString errorString() const { return sim.errorString(); }
    Simulator &simulator() { return sim; }

    // Points the device object's link settings at the simulator.
    void attach(Vorna3Device &device) const;

    QJsonObject state();                 // the device's whole state
    bool set(const QJsonObject &values); // device_set
    bool setField(int kind, int record, int number, const QByteArray &bytes);
    bool setImage(int kind, int record, const QByteArray &image, int blockSize = -1);
    bool faults(const QList<SimFault> &queue, const SimFault &fallback = SimFault());

    // The requests since the last call (or the start), decoded.
    QList<DeviceRequest> requests();

private:
    static Simulator::Options options(int model, Transport transport, bool pace, int baud);

    Transport link;
    Simulator sim;
};

#endif // DEVICERIG_H
