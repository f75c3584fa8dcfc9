#ifndef PRIVILEGES_H
#define PRIVILEGES_H

#include <sys/types.h>

// The privileges a file gives whoever runs it, which the system takes away from a file
// that is written: new contents under the old privileges are exactly what it prevents.
// A new file that stands in for a written one keeps no more than the written one would.

// `mode`, of a file of the group `group`, less the set-id bits the system takes from it
// when this process writes it, as a regular file: set-user-id, and set-group-id where the
// group may execute the file or this process is not of its group, unless the process
// holds CAP_FSETID over the whole machine.
mode_t modeKeptByWrite(mode_t mode, gid_t group);

// The extended attribute that holds the capabilities a file gives its program.
constexpr char CapabilityAttribute[] = "security.capability";

// True for the extended attribute `name` that the system takes from every written file,
// whoever writes it: the capabilities the file gives its program.
bool isTakenByWrite(const char *name);

#endif // PRIVILEGES_H
