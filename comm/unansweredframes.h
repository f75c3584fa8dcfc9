#ifndef UNANSWEREDFRAMES_H
#define UNANSWEREDFRAMES_H

#include <QtGlobal>

#include <array>

// The transaction numbers of the last frames a link gave up on without their answer,
// so that such an answer, coming late, is known for what it is. It holds the last
// Capacity of them: more than all the tries of one request, and the tries given up on
// of the requests just before it.
class UnansweredFrames
{
public:
    enum { Capacity = 16 };

    UnansweredFrames() { numbers.fill(None); }

    // The oldest number goes when Capacity are held.
    void remember(quint16 number);
    // A number sent again is no longer one given up on.
    void forget(quint16 number);
    bool contains(quint16 number) const;

private:
    enum { None = -1 };

    std::array<int, Capacity> numbers; // None, or a number given up on
    int next = 0;                      // the slot of the oldest, overwritten next
};

#endif // UNANSWEREDFRAMES_H
