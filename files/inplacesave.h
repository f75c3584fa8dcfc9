#ifndef INPLACESAVE_H
#define INPLACESAVE_H

#include <QByteArray>

class SaveTarget;

// Writes `bytes` into the file that stands at the target, as a plain write does: the
// file keeps its owner, group, mode, access list, attributes and every name, and the
// system checks the user's right to write it. Its room is reserved first and its old
// bytes are read where the user may read them; a failure before the first byte leaves
// the file as it was, one after it puts the old bytes back. False on any failure.
bool writeInPlace(const SaveTarget &target, const QByteArray &bytes);

#endif // INPLACESAVE_H
