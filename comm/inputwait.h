#ifndef INPUTWAIT_H
#define INPUTWAIT_H

// Sleeps in the system's readiness wait until the descriptor has input to read or ms
// have passed; true when a read would return bytes at once. A descriptor below 0, or
// one whose far end has gone with nothing left to read, never brings input: the wait
// sleeps out its time and gives false, so that a caller looping against a deadline
// sleeps instead of spinning.
bool waitForInput(int descriptor, int ms);

// The same wait, telling apart a descriptor whose far end has gone (hung up or failed, as
// after a reset) with nothing left to read from one that only has nothing yet.
enum class InputState { Ready, Nothing, Gone };
InputState pollInput(int descriptor, int ms);

#endif // INPUTWAIT_H
