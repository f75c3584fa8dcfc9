#ifndef INPLACESAVE_H
#define INPLACESAVE_H

#include <QByteArray>

class SaveTarget;

// Writes `bytes` into the file that stands at the target, as a plain write does: the
// file keeps its owner, group, mode, access list, attributes and every name, and the
// system checks the user's right to write it. Its room is reserved first and its old
// bytes are read where the user may read them; a failure before the first byte leaves
// the bytes as they were, one after it puts the old bytes back, and either gives back the
// room it reserved and what the system took from the file at its first change: its mode
// with the set-id bits, its times of access (as the target found it, before the save read
// the file) and modification, and its capabilities, where the system lets the saver give
// them. A file the user may write but not read
// cannot be put back: it keeps the new bytes written up to the failure, at its old
// length, and the mode and times the write left it. False on any failure, with errno the
// number the failing call of the system left.
// A process stopped during the write leaves the new bytes up to where it stopped, then
// the old ones, at the old length when the new bytes are fewer.
bool writeInPlace(const SaveTarget &target, const QByteArray &bytes);

#endif // INPLACESAVE_H
