#include "comm/mbapstream.h"

#include "comm/connection.h"

#include <cstring>

namespace
{
constexpr int MinUnitLength = 2; // unit and function
constexpr int MaxUnitLength = MbapStream::MaxFrameSize - MbapStream::HeaderSize;
constexpr int MaxStale = 65535; // every number but the try's own

quint16 wordAt(const char *at)
{
    return quint16(quint8(at[0]) << 8 | quint8(at[1]));
}
} // namespace

bool mbapLengthFits(int length)
{
    return length >= MinUnitLength && length <= MaxUnitLength;
}

int mbapFrameLength(const char *bytes, int n)
{
    // The protocol number is 0, and so is the length's high byte of any frame.
    for (int i = 2; i < qMin(n, int(MbapStream::HeaderSize) - 1); ++i)
        if (bytes[i] != 0)
            return -1;
    if (n < MbapStream::HeaderSize)
        return 0;
    const int length = quint8(bytes[5]);
    return mbapLengthFits(length) ? MbapStream::HeaderSize + length : -1;
}

MbapStream::MbapStream() : input(size_t(InputRoom)) {}

void MbapStream::dropInput()
{
    begin = end = passOver = headOwed = answered = answerEnd = 0;
    answering = stalled = false;
}

void MbapStream::startTry(quint16 number)
{
    // What the last try's frame still owes is passed over, up to the new try's header:
    // the rest of its header first, where that was cut short, then what its length gives.
    if (answering && answered < HeaderSize)
        headOwed = HeaderSize - answered;
    else if (answering && answerEnd > answered)
        passOver = answerEnd - answered;
    answering = false;
    answered = answerEnd = 0;
    if (sent)
        sentBefore = qMin(MaxStale, sentBefore + quint16(number - own));
    sent = true;
    own = number;
    stalled = false;
}

bool MbapStream::holdsInput() const
{
    if (held() == 0)
        return false;
    if (answering)
        return answerEnd == 0 || answered < answerEnd;
    return !stalled;
}

void MbapStream::readWaiting(Connection &link)
{
    if (begin > 0) {
        std::memmove(input.data(), input.data() + begin, size_t(held()));
        end -= begin;
        begin = 0;
    }
    if (end == InputRoom)
        return;
    const int n = link.read(input.data() + end, InputRoom - end);
    if (n > 0) {
        end += n;
        stalled = false;
    }
}

int MbapStream::take(Connection &link, char *to, int room)
{
    if (!holdsInput())
        readWaiting(link);
    if (!answering && !screen())
        return 0;
    int count = 0;
    while (count < room && held() > 0) {
        // The header first: its length tells where the answer ends.
        int part = answered < HeaderSize ? HeaderSize - answered
                   : answerEnd > 0       ? answerEnd - answered
                                         : room - count;
        part = qMin(part, qMin(room - count, held()));
        if (part <= 0)
            break;
        std::memcpy(to + count, input.data() + begin, size_t(part));
        if (answered < HeaderSize) {
            std::memcpy(answerHead + answered, input.data() + begin, size_t(part));
            if (answered + part == HeaderSize) {
                const int length = wordAt(answerHead + 4);
                answerEnd = mbapLengthFits(length) ? HeaderSize + length : 0;
            }
        }
        begin += part;
        answered += part;
        count += part;
    }
    return count;
}

bool MbapStream::stale(quint16 number) const
{
    const int back = quint16(own - number);
    return back >= 1 && back <= sentBefore;
}

int MbapStream::ownHeaderAt(int at) const
{
    const char *bytes = input.data() + at;
    const int n = qMin(end - at, int(HeaderSize));
    const char number[] = {char(own >> 8), char(own & 0xFF)};
    if (std::memcmp(bytes, number, size_t(qMin(n, 2))) != 0)
        return -1;
    // Protocol 0 as well: the length field of the frame passed over often holds the try's
    // number, and bytes behind it are no protocol number.
    const int length = mbapFrameLength(bytes, n);
    return length < 0 ? -1 : length > 0 ? 1 : 0;
}

bool MbapStream::screen()
{
    while (begin < end) {
        if (headOwed > 0) {
            const int ownHere = ownHeaderAt(begin);
            if (ownHere == 0)
                break;
            if (ownHere > 0) {
                headOwed = 0;
                continue;
            }
            answerHead[HeaderSize - headOwed] = input[size_t(begin)];
            ++begin;
            if (--headOwed == 0) {
                const int length = wordAt(answerHead + 4);
                passOver = mbapLengthFits(length) ? length : 0;
            }
            continue;
        }
        if (passOver > 0) {
            // A frame passed over never hides the try's own answer.
            const int ownHere = ownHeaderAt(begin);
            if (ownHere == 0)
                break;
            if (ownHere < 0) {
                --passOver;
                ++begin;
                continue;
            }
            passOver = 0;
        }
        const char *bytes = input.data() + begin;
        const int n = qMin(held(), int(HeaderSize));
        if (n < 2)
            break;
        const quint16 number = wordAt(bytes);
        // The try's number begins its answer, whatever the header holds after it.
        if (number == own) {
            answering = true;
            return true;
        }
        if (stale(number)) {
            if (n >= 5 && bytes[4] != 0) {
                ++begin;
                continue;
            }
            if (n < HeaderSize)
                break;
            const int length = quint8(bytes[5]);
            if (mbapLengthFits(length))
                // Looked through from its second byte on: a frame cut short inside its
                // header must not hide the try's own header behind it.
                passOver = HeaderSize + length - 1;
            ++begin;
            continue;
        }
        const int length = mbapFrameLength(bytes, n);
        if (length == 0)
            break;
        if (length > 0) {
            // A frame under another number is judged as the answer.
            answering = true;
            return true;
        }
        ++begin;
    }
    stalled = true;
    return false;
}
