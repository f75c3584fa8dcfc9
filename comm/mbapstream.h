#ifndef MBAPSTREAM_H
#define MBAPSTREAM_H

#include <QtGlobal>

class Connection;
class UnansweredFrames;

// How far the first n bytes of some input go towards a Modbus TCP header that can begin
// a frame (protocol 0 and a length of 2 to 254, so a frame of 8 to 260 bytes): the
// frame's length once the header is in, 0 while the bytes so far allow one, -1 when they
// do not.
int mbapFrameLength(const char *bytes, int n);

// The input of one try over a Modbus TCP stream, from its frame's send on. The try's
// answer is the first frame that carries the try's number. Before it, a frame that
// carries a number given up on is passed over to the end its length gives, bytes that
// cannot begin a frame are dropped a byte at a time, and a frame with any other number
// is judged as the answer. A frame passed over ends early where a header of the try's own
// number begins, as a device may abandon a frame or lie about its length.
//
// A stream can be framed again only from the end of a frame, and only the try's own
// frame tells where that is: the try leaves the stream in step when it took that frame
// to the end its length gives and no further. After any other try, a frame cut short, a
// length that lies, junk or an answer still on its way could each fall into the next
// try's wait, and the connection is not to carry it.
class MbapStream
{
public:
    // A frame is at most 260 bytes: a longer length field is no frame's.
    enum { HeaderSize = 6, MaxFrameSize = 260 };

    explicit MbapStream(const UnansweredFrames &givenUp) : givenUp(givenUp) {}

    // The try's frame, numbered `number`, is about to go out.
    void startTry(quint16 number);
    // Reads the link once; the bytes of the try's answer, at most room, are put at `to`,
    // which has room bytes, and counted in the result. Before the answer has begun the
    // room is more than a header.
    int take(Connection &link, char *to, int room);
    // The try took its own frame, whole, and nothing after it.
    bool endsInStep() const;

private:
    enum class Verdict { Undetermined, Junk, PassOver, Answer };

    Verdict judge(const char *bytes, int n) const;
    // Whether the first n bytes begin a header that carries the try's number and can begin
    // a frame: 1 when they do, 0 while they may, -1 when they do not.
    int ownHeader(const char *bytes, int n) const;
    // Screens bytes[0, length): frames passed over and junk are consumed, and what cannot
    // be told apart yet is kept. The offset at which the try's answer begins, or -1 while
    // it has not.
    int screen(char *bytes, int length);
    void noteAnswer(const char *bytes, int n);

    const UnansweredFrames &givenUp;
    quint16 own = 0;         // the number of the try's frame
    char head[HeaderSize]{}; // input not told apart yet, fewer bytes than a header
    int headLength = 0;
    int passOver = 0; // bytes still to come of a frame passed over
    // The try's answer once it has begun: its first bytes and how many came.
    bool answering = false;
    char answerHead[HeaderSize]{};
    int answered = 0;
};

#endif // MBAPSTREAM_H
