#ifndef INPUTWAIT_H
#define INPUTWAIT_H

// Sleeps in the system's readiness wait until the descriptor has input to read or ms
// have passed; true when a read would return bytes at once. A descriptor below 0, or
// one whose far end has gone with nothing left to read, never brings input: the wait
// sleeps out its time and gives false, so that a caller looping against a deadline
// sleeps instead of spinning.
bool waitForInput(int descriptor, int ms);
// Whether the descriptor's far end has gone (hung up or failed, as after a reset) with
// nothing left to read; it does not wait.
bool hungUp(int descriptor);

#endif // INPUTWAIT_H
