#ifndef LOOPBACKADDRESS_H
#define LOOPBACKADDRESS_H

#include <QString>

// The device port is fixed, so every peer a test serves has a loopback address of its
// own: the candidates spread the peers of parallel test processes, and of one process,
// over 127.0.0.2 to 127.0.0.254. A peer skips to the next attempt's address when its
// own is in use.
enum { LoopbackAttempts = 40 };
QString loopbackCandidate(int attempt);

#endif // LOOPBACKADDRESS_H
