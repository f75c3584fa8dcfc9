#ifndef FILESYSTEMKIND_H
#define FILESYSTEMKIND_H

// True when the file system that holds the open file or folder `fd` is a local one that
// stores a file's owner, group, mode, access list and attributes as it shows them. Only
// there can a save judge a new file by what the system shows of it: a share may show the
// same made-up owner or mode for every file, or keep no attributes at all, and still
// answer every change as done.
bool keepsWhatItShows(int fd);

#endif // FILESYSTEMKIND_H
