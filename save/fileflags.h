#ifndef FILEFLAGS_H
#define FILEFLAGS_H

// The flags a file system keeps on a file beside its mode (no dump, no time of access,
// compression, ...), as the system's flag calls read and set them.

// Reads the flags of the open file `fd`; a file system that keeps none gives 0. False
// when they cannot be read though the file system keeps them.
bool readFileFlags(int fd, int &flags);

// True when the open folder `folder` lets nothing made in it be renamed or removed
// again: its flags say that it is append-only or immutable, or the file system does not
// tell its flags. Read without reading the folder, so one the user may pass but not list
// is told as well.
bool keepsWhatItIsGiven(int folder);

// Gives the open file `fd` exactly `flags`; true only when it then shows them.
bool giveFileFlags(int fd, int flags);

#endif // FILEFLAGS_H
