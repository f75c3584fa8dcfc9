#include "comm/mbapstream.h"

#include "comm/connection.h"
#include "comm/unansweredframes.h"

#include <cstring>

namespace
{
constexpr int MinUnitLength = 2; // unit and function
constexpr int MaxUnitLength = MbapStream::MaxFrameSize - MbapStream::HeaderSize;

quint16 wordAt(const char *at)
{
    return quint16(quint8(at[0]) << 8 | quint8(at[1]));
}
} // namespace

int mbapFrameLength(const char *bytes, int n)
{
    // The protocol number is 0, and so is the length's high byte of any frame.
    for (int i = 2; i < qMin(n, int(MbapStream::HeaderSize) - 1); ++i)
        if (bytes[i] != 0)
            return -1;
    if (n < MbapStream::HeaderSize)
        return 0;
    const int length = quint8(bytes[5]);
    return length >= MinUnitLength && length <= MaxUnitLength ? MbapStream::HeaderSize + length
                                                              : -1;
}

void MbapStream::restart()
{
    headLength = headBeforeSend = passOver = 0;
    answering = false;
}

bool MbapStream::endTry()
{
    if (!answering)
        return false;
    answering = false;
    // Only a frame with the try's own number is framed by its length: an answer judged
    // for another number may be anything.
    if (!ownAnswer || roomFilled)
        return false;
    const int length = mbapFrameLength(answerHead, qMin(answered, int(HeaderSize)));
    if (length < 0)
        return false;
    if (length > 0) {
        passOver = qMax(0, length - answered);
        return false;
    }
    std::memcpy(head, answerHead, size_t(answered));
    headLength = answered;
    return true;
}

void MbapStream::takeBeforeSend(Connection &link, quint16 number, char *buffer, int size)
{
    own = number;
    headBeforeSend = headLength;
    for (int taken = 0; taken < MaxInputBeforeSend && link.waitForInput(0);) {
        std::memcpy(buffer, head, size_t(headLength));
        const int n = link.read(buffer + headLength, size - headLength);
        if (n <= 0)
            break;
        taken += n;
        const int length = headLength + n;
        screen(buffer, length, length);
    }
}

int MbapStream::take(Connection &link, char *to, int room)
{
    if (answering) {
        const int n = link.read(to, room);
        noteAnswer(to, n, room);
        return n;
    }
    std::memcpy(to, head, size_t(headLength));
    const int n = link.read(to + headLength, room - headLength);
    if (n <= 0)
        return 0;
    const int length = headLength + n;
    headLength = 0;
    const int start = screen(to, length, headBeforeSend);
    if (start < 0)
        return 0;
    const int count = length - start;
    std::memmove(to, to + start, size_t(count));
    answering = true;
    answered = 0;
    ownAnswer = count >= 2 && wordAt(to) == own;
    noteAnswer(to, count, room);
    return count;
}

MbapStream::Verdict MbapStream::judge(const char *bytes, int n, bool beforeSend) const
{
    if (n < 2) {
        // One byte: the high byte of a number the frame may carry, or no frame.
        const quint8 high = quint8(bytes[0]);
        if (givenUp.containsHighByte(high) || (!beforeSend && high == own >> 8))
            return Verdict::Undetermined;
        return beforeSend ? Verdict::Junk : Verdict::Answer;
    }
    const quint16 number = wordAt(bytes);
    if (!beforeSend && number == own)
        return Verdict::Answer;
    const int length = givenUp.contains(number) ? mbapFrameLength(bytes, n) : -1;
    if (length < 0)
        return beforeSend ? Verdict::Junk : Verdict::Answer;
    return length == 0 ? Verdict::Undetermined : Verdict::Frame;
}

int MbapStream::screen(char *bytes, int length, int before)
{
    int at = 0;
    while (at < length) {
        if (passOver > 0) {
            const int skip = qMin(passOver, length - at);
            passOver -= skip;
            at += skip;
            continue;
        }
        const int n = qMin(length - at, int(HeaderSize));
        const Verdict verdict = judge(bytes + at, n, at < before);
        if (verdict == Verdict::Undetermined)
            break;
        if (verdict == Verdict::Answer)
            return at;
        if (verdict == Verdict::Junk) {
            ++at;
        } else {
            passOver = mbapFrameLength(bytes + at, n) - HeaderSize;
            at += HeaderSize;
        }
    }
    headLength = length - at;
    std::memmove(head, bytes + at, size_t(headLength));
    headBeforeSend = qMax(0, before - at);
    return -1;
}

void MbapStream::noteAnswer(const char *bytes, int n, int room)
{
    if (n <= 0)
        return;
    if (answered < HeaderSize)
        std::memcpy(answerHead + answered, bytes, size_t(qMin(n, HeaderSize - answered)));
    answered += n;
    roomFilled = n == room;
}
