#ifndef SYSTEMREASON_H
#define SYSTEMREASON_H

#include <QString>

// What a failed file operation tells the user, in the system's own words and in the
// user's language: the C library's message for `error` (an errno value) under the
// process's message locale, decoded with the character set of its locale. The toolkit's
// own error texts give fixed English for the commonest failures (no such file,
// permission denied, no space left, too many open files), which would stand in a
// Russian window where every other reason is Russian.
//
// `otherwise` is what a failure without a system error says instead: the toolkit's own
// text, which its catalogue translates. The toolkit's file classes keep no errno, so
// their callers read errno right where the call failed.
QString systemReason(int error, const QString &otherwise = QString());

#endif // SYSTEMREASON_H
