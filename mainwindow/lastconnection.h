#ifndef LASTCONNECTION_H
#define LASTCONNECTION_H

#include <QString>

class Vorna3Device;

// The link settings kept between runs in "lastconn.ini" in the program directory: six
// keys without a group. The serial port name is not kept.
namespace LastConnection
{

// The ranges of the connection settings dialog. A value read from the file outside its
// range is taken as the nearest bound: every wait of an exchange grows with the
// time-out and the tries, and nothing could cancel one the file made endless.
constexpr int MinTimeout = 300;
constexpr int MaxTimeout = 25001;
constexpr int MinRepeat = 1;
constexpr int MaxRepeat = 6;
constexpr int MinNetAddr = 1;
constexpr int MaxNetAddr = 247;

QString filePath(const QString &appDir);

// What a read of the file came to.
enum class Read {
    Values,    // the file gave at least one of its keys
    Missing,   // no file: the defaults, as on a fresh installation
    NoValues,  // a file that gave none of its keys: the defaults
    Unread,    // a file stands there but could not be read: the settings as they were
    Forbidden, // the same for a file the user may not read, which holds nothing a save
               // could keep: a save writes it whole, as any plain write does
    NoCopy,    // no working copy of the file could be made: the settings as they were
};
// Replaces the device object's link settings with the file's values, or their defaults
// where the file has none; the port name becomes "COM1". A file that the settings class
// must not be given (see ConfigFileCopy) holds no values. A file that could not be read,
// or of which no working copy could be made, may be sound: the settings are then left as
// they were, and `reason`, when given, takes the system's words for what failed.
Read read(Vorna3Device &device, const QString &appDir, QString *reason = nullptr);
// Keeps the device object's link settings, creating the file when it is missing; the
// file is complete on disk when this returns true. A file in the way that cannot be read
// safely is replaced whole; a path that holds no regular file keeps nothing, nor does a
// file that another program holds for as long as it likes (filesave.h). False when
// the file could not be written whole, and then an old file is left as it was. When the
// working copy in the temporary folder is what failed, `copyError` takes the system's
// words for it (an old file is then kept whole, not replaced); else it is left alone.
// When the file itself could not be saved, `reason` takes the system's words for why.
bool write(const Vorna3Device &device, const QString &appDir, QString *copyError = nullptr,
           QString *reason = nullptr);

} // namespace LastConnection

#endif // LASTCONNECTION_H
