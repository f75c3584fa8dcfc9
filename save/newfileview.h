#ifndef NEWFILEVIEW_H
#define NEWFILEVIEW_H

#include <sys/types.h>

// True when the file `fd`, just made by this process in the open folder `folder` with
// `mode`, shows what the system gave it: that mode as the umask, or the folder's default
// access list, narrows it, this process's owner, and its group or the one a set-gid folder
// gives. A file system that shows anything else shows a view of its own, not what it
// keeps, and so cannot show whether a file was given what it was asked to take.
bool showsAsMade(int fd, int folder, mode_t mode);

#endif // NEWFILEVIEW_H
