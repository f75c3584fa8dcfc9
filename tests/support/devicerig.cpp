/*
 * Wraps a Simulator running the device model so that tests can set its state, inject faults and
 * read back what it received. Commands go out as JSON objects with a "cmd" key and count as done
 * only when the reply carries ok true. requests() turns the raw log into Modbus fields.
 */
#include "support/devicerig.h"

#include "model/vorna3device.h"

#include <QJsonArray>

namespace
{

int bigEndian(const QByteArray &bytes, int at)
{
    // Reads two bytes, high byte first, or gives -1 when fewer than two remain; bytes 01 2C at
    // offset at give 300.
    return at + 1 < bytes.size() ? quint8(bytes[at]) << 8 | quint8(bytes[at + 1]) : -1;
}

QJsonObject ok(const QJsonObject &reply)
{
    // A failed or malformed reply becomes an empty object, which callers test with isEmpty.
    return reply.value(QStringLiteral("ok")).toBool() ? reply : QJsonObject();
}

} // namespace

int DeviceRequest::word(int i) const
{
    return bigEndian(data, 2 * i);
}

Simulator::Options DeviceRig::options(int model, Transport transport, bool pace, int baud)
{
    Simulator::Options o;
    o.tcp = transport == Tcp;
    o.udp = transport == Udp;
    o.pty = transport == Serial;
    o.pace = pace;
    o.baud = baud;
    // Codes 64 and up select the Vorna4 script; the model code itself is passed on as an option.
    o.model =
        model >= 64 ? QStringLiteral("vornadevice:Vorna4") : QStringLiteral("vornadevice:Vorna3");
    o.modelOptions << QStringLiteral("model=%1").arg(model);
    return o;
}

DeviceRig::DeviceRig(int model, Transport transport, bool pace, int baud)
    : link(transport), sim(options(model, transport, pace, baud))
{
}

bool DeviceRig::start()
{
    return sim.start();
}

void DeviceRig::attach(Vorna3Device &device) const
{
    device.typeConnection = link;
    device.ipAddr = sim.address();
    device.portName = sim.ptyPath();
    // Baud rate and address are fixed here, whatever baud the rig was built with.
    device.baudRate = 115200;
    device.netAddr = 1;
}

QJsonObject DeviceRig::state()
{
    return ok(sim.command({{QStringLiteral("cmd"), QStringLiteral("device_state")}}))
        .value(QStringLiteral("state"))
        .toObject();
}

bool DeviceRig::set(const QJsonObject &values)
{
    QJsonObject cmd = values;
    cmd.insert(QStringLiteral("cmd"), QStringLiteral("device_set"));
    return !ok(sim.command(cmd)).isEmpty();
}

bool DeviceRig::setField(int kind, int record, int number, const QByteArray &bytes)
{
    return !ok(sim.command({{QStringLiteral("cmd"), QStringLiteral("device_field")},
                            {QStringLiteral("kind"), kind},
                            {QStringLiteral("record"), record},
                            {QStringLiteral("field"), number},
                            {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())}}))
                .isEmpty();
}

bool DeviceRig::setImage(int kind, int record, const QByteArray &image, int blockSize)
{
    QJsonObject cmd{{QStringLiteral("cmd"), QStringLiteral("device_image")},
                    {QStringLiteral("kind"), kind},
                    {QStringLiteral("record"), record},
                    {QStringLiteral("hex"), QString::fromLatin1(image.toHex())}};
    if (blockSize >= 0)
        cmd.insert(QStringLiteral("block_size"), blockSize);
    return !ok(sim.command(cmd)).isEmpty();
}

bool DeviceRig::faults(const QList<SimFault> &queue, const SimFault &fallback)
{
    return sim.setFaults(queue, fallback);
}

QList<DeviceRequest> DeviceRig::requests()
{
    QList<DeviceRequest> result;
    for (const SimLogEntry &e : sim.log(true)) {
        const bool rtu = e.transport == QLatin1String("rtu");
        // RTU frames drop their two trailing CRC bytes and TCP frames their first six header
        // bytes, so in both cases unit[0] is the address and unit[1] the function code.
        const QByteArray unit = rtu ? e.request.left(e.request.size() - 2) : e.request.mid(6);
        const QByteArray answer = rtu ? e.answer : e.answer.mid(6);
        DeviceRequest r;
        if (unit.size() >= 2)
            r.function = quint8(unit[1]);
        if (r.function == 0x03 || r.function == 0x10) {
            r.start = bigEndian(unit, 2);
            r.count = bigEndian(unit, 4);
        }
        if (r.function == 0x10)
            r.data = unit.mid(7);
        r.answered = answer.size() >= 2;
        // Exception replies set the top bit of the function code.
        r.exception = r.answered && (quint8(answer[1]) & 0x80);
        r.connection = e.connection;
        result.append(r);
    }
    return result;
}
