#ifndef FILEFLAGS_H
#define FILEFLAGS_H

// The flags a file system keeps on a file beside its mode (no dump, no time of access,
// compression, ...), as the system's flag calls read and set them.

// Reads the flags of the open file `fd`; a file system that keeps none gives 0. False
// when they cannot be read though the file system keeps them.
bool readFileFlags(int fd, int &flags);

// True when a file with `flags` may not be replaced by another: the system lets no one
// remove it or write it but at its end.
bool forbidsReplacing(int flags);

// Gives the open file `fd` exactly `flags`; true only when it then shows them.
bool giveFileFlags(int fd, int flags);

#endif // FILEFLAGS_H
