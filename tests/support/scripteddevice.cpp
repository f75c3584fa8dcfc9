/*
 * Plays a Modbus TCP device from a script. receive cuts whole frames out of the incoming bytes by
 * the length in their header, asks the script for each frame's answer pieces and queues them with
 * due times. send hands out due bytes strictly in queue order. connectionClosed drops any partial
 * frame. A single events counter orders frame arrivals and finished pieces together, so the
 * recorded moments can be compared across both.
 */
#include "support/scripteddevice.h"

#include <QtEndian>

namespace
{
// Transaction id, protocol id and length, two bytes each; the length counts the bytes that follow
// it.
constexpr int HeaderSize = 6;

quint16 wordAt(const QByteArray &bytes, int at)
{
    // Reads the big-endian word at `at`; the caller must ensure that at + 2 does not exceed the
    // size.
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

void appendWord(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}
} // namespace

quint16 scriptedRegister(int address)
{
    // Address 0 gives 0x4101 and address 1 gives 0x4202. Addresses repeat every 0xBE, which keeps
    // the high byte within 0x41..0xFE and the low byte within 0x01..0xBE.
    return quint16(0x4101 + (address % 0xBE) * 0x0101);
}

QByteArray scriptedRegisters(int start, int count)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        appendWord(data, scriptedRegister(start + i));
    return data;
}

QByteArray soundAnswer(const QByteArray &frame)
{
    // The frame must hold at least 8 bytes, with the unit at offset 6 and the function at offset
    // 7.
    const quint8 unit = quint8(frame.at(6));
    const quint8 function = quint8(frame.at(7));
    QByteArray pdu;
    pdu.append(char(unit));
    if ((function == 0x03 || function == 0x04) && frame.size() >= 12) {
        // For example, a read of 2 registers from address 5 gives unit, function, byte count 4 and
        // four data bytes, so the PDU is 7 bytes long.
        const int count = wordAt(frame, 10);
        pdu.append(char(function)).append(char(2 * count));
        pdu.append(scriptedRegisters(wordAt(frame, 8), count));
    } else {
        // The exception answer is the function with its high bit set, followed by code 1.
        pdu.append(char(function | 0x80)).append(char(1));
    }
    // Keeps the transaction and protocol ids. The length covers the unit byte and the rest of the
    // PDU.
    QByteArray answer = frame.left(4);
    appendWord(answer, quint16(pdu.size()));
    return answer + pdu;
}

void ScriptedDevice::receive(const char *data, int n, qint64 now)
{
    input.append(data, n);
    // Stops while the header or body is incomplete; leftover bytes stay in input for the next
    // call.
    while (input.size() >= HeaderSize && input.size() >= HeaderSize + wordAt(input, 4)) {
        const QByteArray frame = input.left(HeaderSize + wordAt(input, 4));
        input.remove(0, frame.size());
        const int index = received.size();
        received.append(frame);
        came.append({now, events++});
        sent.append(QVector<Moment>());
        for (const AnswerPiece &piece : script(index, frame)) {
            if (piece.reset) {
                // A reset piece only sets the reset time, and a later one replaces an earlier one.
                // Reset pieces take no place in sent.
                resetAt = now + piece.atMs;
                continue;
            }
            // This keeps the stream in order. With now = 100, pieces at 10 ms and then 5 ms both
            // come due at 110, because 105 is raised to the time queued ahead of it.
            const qint64 at = qMax(now + piece.atMs, output.empty() ? now : output.back().at);
            output.push_back({at, piece.bytes, index, sent[index].size()});
            sent[index].append(Moment());
        }
    }
}

int ScriptedDevice::send(char *buf, int max, qint64 now)
{
    int n = 0;
    // A piece can be split across calls when buf fills up; its moment is recorded only once its
    // last byte has gone.
    while (!held && n < max && !output.empty() && output.front().at <= now) {
        QByteArray &bytes = output.front().bytes;
        const int part = qMin(max - n, bytes.size());
        std::copy_n(bytes.constData(), part, buf + n);
        n += part;
        bytes.remove(0, part);
        if (bytes.isEmpty()) {
            sent[output.front().frame][output.front().piece] = {now, events++};
            output.pop_front();
        }
    }
    return n;
}

qint64 ScriptedDevice::nextDue() const
{
    // While held, nothing reads as due, even with output queued.
    return output.empty() || held ? -1 : output.front().at;
}

void ScriptedDevice::connectionClosed()
{
    // With carriesOver set, queued answers stay and go out on the next connection. The partial
    // input frame and the reset time are always dropped.
    if (!carriesOver)
        output.clear();
    input.clear();
    resetAt = -1;
}
