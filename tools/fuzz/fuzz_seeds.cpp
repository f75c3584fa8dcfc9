// Writes the seed corpora of the fuzz targets into <dir>/configfile and <dir>/modbus:
// configuration files and "lastconn.ini" as the program's own writers make them, and
// device answers framed with the program's own CRC and header layout.
#include "comm/crc.h"
#include "mainwindow/lastconnection.h"
#include "model/vorna3device.h"
#include "support/fileconfig.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace
{

// Succeeds only if the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Appends the Modbus CRC to the unit, low byte first, as an RTU frame carries it.
QByteArray withCrc(QByteArray unit)
{
    const quint16 crc = crc16Modbus(unit.constData(), unit.size(), 0xFFFF);
    unit.append(char(crc & 0xFF));
    unit.append(char(crc >> 8));
    return unit;
}

// Puts a Modbus TCP header in front: transaction number 1, protocol 0, then the big-endian length
// of the unit.
QByteArray withHeader(const QByteArray &unit)
{
    QByteArray header("\0\x01\0\0", 4);
    header.append(char(unit.size() >> 8));
    header.append(char(unit.size() & 0xFF));
    return header + unit;
}

bool configSeeds(const QString &dir)
{
    bool ok = true;
    // Each model number is passed to FileConfig::fill, so every file holds a full configuration.
    // Putting the save before "&& ok" means each save runs even after an earlier one failed.
    for (int model : {3, 5, 64, 65, 69}) {
        Vorna3Device device;
        FileConfig::fill(device, quint16(model));
        ok = device.saveConfigIni(dir + QStringLiteral("/full_%1.vn3").arg(model)) && ok;
    }
    Vorna3Device empty;
    ok = empty.saveConfigIni(dir + QStringLiteral("/empty.vn3")) && ok;
    QDir().mkpath(dir + QStringLiteral("/app"));
    // LastConnection writes into a folder of its own choosing. The file is moved out as
    // "lastconn.ini", and the scratch folder is removed.
    LastConnection::write(empty, dir + QStringLiteral("/app"));
    ok = QFile::rename(LastConnection::filePath(dir + QStringLiteral("/app")),
                       dir + QStringLiteral("/lastconn.ini")) &&
         ok;
    QDir(dir + QStringLiteral("/app")).removeRecursively();
    return ok;
}

bool modbusSeeds(const QString &dir)
{
    int n = 0;
    bool ok = true;
    // Each seed starts with the fuzz target's three bytes: a control byte holding the request and
    // the TCP bit, the register count, and the chunk size. The framed answer follows.
    auto seed = [&](int request, bool tcp, int count, int chunk, const QByteArray &unit) {
        QByteArray input;
        input.append(char(request | (tcp ? 4 : 0)));
        input.append(char(count));
        input.append(char(chunk));
        input += tcp ? withHeader(unit) : withCrc(unit);
        ok = writeFile(dir + QStringLiteral("/answer_%1").arg(++n), input) && ok;
    };
    for (bool tcp : {false, true}) {
        for (int count : {1, 2, 10, 125}) {
            QByteArray data;
            for (int i = 0; i < 2 * count; ++i)
                data.append(char(i * 37 + 11));
            const QByteArray read = QByteArray("\x01\x03", 2) + char(2 * count) + data;
            seed(0, tcp, count, 0, read);
            // A chunk size of 7 makes the answer arrive in pieces.
            seed(0, tcp, count, 7, read);
            seed(1, tcp, count, 0, QByteArray("\x01\x04", 2) + char(2 * count) + data);
            seed(2, tcp, count, 0, QByteArray("\x01\x10\x01\x00\x00", 5) + char(count));
        }
        seed(3, tcp, 0, 0, QByteArray("\x01\x11\x06\x40\x01\x02\x03\x04\x05", 9));
        seed(0, tcp, 4, 0, QByteArray("\x01\x83\x02", 3)); // an exception answer
        seed(2, tcp, 4, 0, QByteArray("\x01\x90\x04", 3));
    }
    // Two tries over TCP: the first is answered with another frame's number, and its own
    // answer comes late, before the retry's.
    const auto numbered = [](int number, const QByteArray &unit) {
        QByteArray frame = withHeader(unit);
        frame[1] = char(number);
        return frame;
    };
    const QByteArray read("\x01\x03\x02\x12\x34", 5);
    const QByteArray late =
        QByteArray("\x14\x01\x00", 3) + numbered(3, read) + numbered(1, read) + numbered(2, read);
    ok = writeFile(dir + QStringLiteral("/late_answer"), late) && ok;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString config = root + QStringLiteral("/configfile");
    const QString modbus = root + QStringLiteral("/modbus");
    if (!QDir().mkpath(config) || !QDir().mkpath(modbus))
        return 1;
    // If the configuration seeds fail, the short-circuit "&&" means the Modbus seeds are not
    // written.
    return configSeeds(config) && modbusSeeds(modbus) ? 0 : 1;
}
