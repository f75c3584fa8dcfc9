#ifndef INISAVE_H
#define INISAVE_H

#include <QString>

#include <functional>

class ConfigFileCopy;
class MergedSave;
class QSettings;

// Saves an INI file the way the settings class writes it, merged into `base`, the copy of
// the file that `save` read (an empty copy for none): `fill` sets the keys, and every key of
// `base` it does not set stays. The settings class writes the private copy and may report
// success for a write the disk did not take, so the result is read back and checked to
// hold every key before `save` replaces the file whole. False, with an old file left byte
// for byte, when any step fails.
// When the step that failed was the working copy in the temporary folder (`base` could
// not be made, or written, or read back), `copyError` takes what failed in the system's
// words; it is left alone when the failure lies elsewhere. When the save of the file
// itself failed, `saveError` takes why, in the system's words; it is left alone otherwise.
bool saveIniFile(const MergedSave &save, ConfigFileCopy &base,
                 const std::function<void(QSettings &)> &fill, QString *copyError = nullptr,
                 QString *saveError = nullptr);

// Why a save that may not go (MergedSave::mayGo) would fail, in the system's words: what
// refuses its path, `path`, or why the file standing there could not be opened for writing.
QString refusalOf(const MergedSave &save, const QString &path);

#endif // INISAVE_H
