#ifndef MBAPSTREAM_H
#define MBAPSTREAM_H

#include <QtGlobal>

#include <vector>

class Connection;

// How far the first n bytes of some input go towards a Modbus TCP header that can begin
// a frame (protocol 0 and a length of 2 to 254, so a frame of 8 to 260 bytes): the
// frame's length once the header is in, 0 while the bytes so far allow one, -1 when they
// do not.
int mbapFrameLength(const char *bytes, int n);
// Whether a header's length field can be a frame's: 2 to 254, a unit and function at
// least, and no frame longer than 260 bytes.
bool mbapLengthFits(int length);

// The input of one Modbus TCP connection, told apart try by try; only the try's number
// changes from one try to the next, and whatever a try leaves (bytes not told apart yet,
// the rest a frame still owes, bytes after its answer) is the next try's input.
//
// Numbers 1 to N back from the try's own, N being the frames sent before it, are stale:
// a header of such a number with a length a frame can have (2 to 254), whatever its
// protocol number, begins a frame that is passed over to the end its length gives. The
// try's answer begins at the first place outside a pass-over where the try's number
// stands, and takes no byte past the end its length gives. A header of any other number
// begins a frame judged as the answer only with protocol 0 and a length a frame can have;
// every other byte is dropped on its own. A pass-over ends early where a header of the
// try's own number begins with a length a frame can have, as a device may abandon a
// frame or lie about its length; so does the rest of a frame that an earlier try left.
class MbapStream
{
public:
    // A frame is at most 260 bytes: a longer length field is no frame's.
    enum { HeaderSize = 6, MaxFrameSize = 260 };
    // At most this much input is held: a read never takes more than there is room for.
    enum { InputRoom = 1 << 16 };

    MbapStream();

    // The connection is new: nothing of the old one's input is left.
    void dropInput();
    // Reads the input waiting on the link, as much as there is room for, in one read.
    void readWaiting(Connection &link);
    // The try's frame, numbered `number`, is about to go out.
    void startTry(quint16 number);
    // Whether input held can go on to the try's answer, or be told apart further, without
    // reading the link.
    bool holdsInput() const;
    // Reads the link once when the input held cannot go on by itself; the bytes of the
    // try's answer, at most room, are put at `to` and counted in the result.
    int take(Connection &link, char *to, int room);

private:
    // Tells held input apart until the try's answer begins (true) or more input is needed.
    bool screen();
    // Whether the held bytes from `at` begin a header of the try's number with a length a
    // frame can have: 1 when they do, 0 while they may, -1 when they do not.
    int ownHeaderAt(int at) const;
    bool stale(quint16 number) const;
    int held() const { return end - begin; }

    std::vector<char> input; // held input is [begin, end)
    int begin = 0;
    int end = 0;
    bool stalled = false; // the held input was told apart as far as it goes

    quint16 own = 0;    // the number of the try's frame
    bool sent = false;  // a frame has gone out before
    int sentBefore = 0; // N: the numbers back from the try's own that are stale
    int passOver = 0;   // bytes still to pass over of a frame not the try's answer
    int headOwed = 0;   // bytes still to come of the header of an earlier try's frame
    // The try's answer once it has begun: its first bytes, how many came and where its
    // length ends it (0 while unknown or where the length is no frame's).
    bool answering = false;
    char answerHead[HeaderSize]{};
    int answered = 0;
    int answerEnd = 0;
};

#endif // MBAPSTREAM_H
