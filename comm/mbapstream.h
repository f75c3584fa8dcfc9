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

// The input of a Modbus TCP link over a stream, framed by the MBAP lengths across tries
// and requests. Nothing that came before a try's frame went out can be its answer: a
// frame begun then is passed over to the end its length gives, in whichever try its
// bytes come, when it carries a number given up on; anything else is junk and is dropped
// a byte at a time, until a header that can begin a frame is found. A frame that begins
// after the send is the try's answer when it carries the try's number, is passed over
// when it carries a number given up on, and is else judged as the answer.
//
// Between tries it keeps only the bytes it cannot tell apart yet, fewer than a header,
// and how much of a begun frame is still to come.
class MbapStream
{
public:
    // A frame is at most 260 bytes: a longer length field is no frame's.
    enum { HeaderSize = 6, MaxFrameSize = 260 };
    // Input read before a send, at most: a peer that never stops sending cannot hold the
    // request back, and what it sends after that is the try's to judge.
    enum { MaxInputBeforeSend = 64 * 1024 };

    explicit MbapStream(const UnansweredFrames &givenUp) : givenUp(givenUp) {}

    // A new connection: nothing of an earlier one's input will come.
    void restart();
    // The try under way has ended. An answer it began to take and did not take whole is
    // passed over to its end; true when that end is not known yet, as the answer was cut
    // within its header: the try's number is then to be given up on, so that the bytes
    // kept are known for its frame.
    bool endTry();
    // Just before the frame numbered `number` goes out: takes what the link holds now,
    // at most MaxInputBeforeSend bytes, through `buffer` (size bytes).
    void takeBeforeSend(Connection &link, quint16 number, char *buffer, int size);
    // Reads the link once; the bytes of the try's answer, at most room, are put at `to`,
    // which has room bytes, and counted in the result. Before the answer has begun the
    // room is more than a header.
    int take(Connection &link, char *to, int room);

private:
    enum class Verdict { Undetermined, Junk, Frame, Answer };

    Verdict judge(const char *bytes, int n, bool beforeSend) const;
    // Screens bytes[0, length), of which the first `before` came before the send: frames
    // passed over and junk are consumed, and what cannot be told apart yet is kept. The
    // offset at which the try's answer begins, or -1 while it has not.
    int screen(char *bytes, int length, int before);
    void noteAnswer(const char *bytes, int n, int room);

    const UnansweredFrames &givenUp;
    quint16 own = 0;         // the number of the try's frame
    char head[HeaderSize]{}; // input not told apart yet, fewer bytes than a header
    int headLength = 0;
    int headBeforeSend = 0; // of them, those that came before the try's frame went out
    int passOver = 0;       // bytes still to come of a frame passed over
    // The try's answer once it has begun: its first bytes, how many came, whether it
    // carries the try's number, and whether its last bytes filled the room asked for.
    bool answering = false;
    char answerHead[HeaderSize]{};
    int answered = 0;
    bool ownAnswer = false;
    bool roomFilled = false;
};

#endif // MBAPSTREAM_H
