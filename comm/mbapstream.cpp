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

void MbapStream::startTry(quint16 number)
{
    own = number;
    headLength = passOver = answered = 0;
    answering = false;
}

int MbapStream::take(Connection &link, char *to, int room)
{
    if (answering) {
        const int n = link.read(to, room);
        noteAnswer(to, n);
        return n;
    }
    std::memcpy(to, head, size_t(headLength));
    const int n = link.read(to + headLength, room - headLength);
    if (n <= 0)
        return 0;
    const int length = headLength + n;
    headLength = 0;
    const int start = screen(to, length);
    if (start < 0)
        return 0;
    const int count = length - start;
    std::memmove(to, to + start, size_t(count));
    answering = true;
    noteAnswer(to, count);
    return count;
}

bool MbapStream::endsInStep() const
{
    return answering && answered >= HeaderSize && wordAt(answerHead) == own &&
           mbapFrameLength(answerHead, HeaderSize) == answered;
}

MbapStream::Verdict MbapStream::judge(const char *bytes, int n) const
{
    // The try's number begins its answer, whatever the header holds after it.
    if (n >= 2 && wordAt(bytes) == own)
        return Verdict::Answer;
    const int length = mbapFrameLength(bytes, n);
    if (length < 0)
        return Verdict::Junk;
    if (length == 0)
        return Verdict::Undetermined;
    return givenUp.contains(wordAt(bytes)) ? Verdict::PassOver : Verdict::Answer;
}

int MbapStream::ownHeader(const char *bytes, int n) const
{
    const char number[] = {char(own >> 8), char(own & 0xFF)};
    if (std::memcmp(bytes, number, size_t(qMin(n, 2))) != 0)
        return -1;
    const int length = mbapFrameLength(bytes, n);
    return length < 0 ? -1 : length > 0 ? 1 : 0;
}

int MbapStream::screen(char *bytes, int length)
{
    int at = 0;
    while (at < length) {
        const int n = qMin(length - at, int(HeaderSize));
        if (passOver > 0) {
            // A frame passed over never hides the try's own answer: a device that abandons
            // or mislabels a frame goes on with the next one.
            const int answerHere = ownHeader(bytes + at, n);
            if (answerHere > 0) {
                passOver = 0;
                return at;
            }
            if (answerHere == 0)
                break;
            --passOver;
            ++at;
            continue;
        }
        const Verdict verdict = judge(bytes + at, n);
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
    return -1;
}

void MbapStream::noteAnswer(const char *bytes, int n)
{
    if (n <= 0)
        return;
    if (answered < HeaderSize)
        std::memcpy(answerHead + answered, bytes, size_t(qMin(n, HeaderSize - answered)));
    answered += n;
}
