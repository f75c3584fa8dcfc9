#ifndef CONFIGFILEVALUES_H
#define CONFIGFILEVALUES_H

#include "files/configfilekeys.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class MergedSave;

// What the writer, the reader and the comparison of configuration files share: access to
// the field a key carries, the value forms of the file, and opening a file for reading.

// ---- Fields of a device image or setting block -------------------------------------------
// An integer-like field (the int and uint forms, Flag, ArhType) widened with its signedness.
qint64 intField(const void *image, const ConfigKey &key);
// Stores the low bits that fit the field (the low nibble for ArhType).
void setIntField(void *image, const ConfigKey &key, qint64 value);
float floatField(const void *image, const ConfigKey &key);
void setFloatField(void *image, const ConfigKey &key, float value);
bool archiveBit(const void *image, const ConfigKey &key);
void setArchiveBit(void *image, const ConfigKey &key, bool on);
// The formula field up to its first zero byte, never beyond the field.
QByteArray formulaBytes(const void *image, const ConfigKey &key);

// ---- Value forms ---------------------------------------------------------------------------
// The text of a stored value. The settings class splits an unquoted value at its commas;
// joining the parts again gives back what the line held, such as a decimal comma.
QString storedText(const QVariant &value);
// True unless the text is empty, 0 or false in any letter case.
bool storedBool(const QVariant &value);
// The value as a decimal integer, or 0 when it holds no integer text.
qint64 storedInt(const QVariant &value);

// A key of the current group as an integer: `missing` when the key is absent.
qint64 readInt(const QSettings &ini, const QString &key, qint64 missing);
// What an integer key without a value stands for: its group's number where the table says
// so (the address of a serial port), else the given default of the table.
qint64 missingInt(const ConfigKey &key, double tableDefault, int group);

// ---- Limits for what comes from a file --------------------------------------------------
// A count cut to 0..capacity before it bounds a loop over a table.
int clampCount(qint64 count, int capacity);

// "PrimCh" and 3 give "PrimCh3".
QString numberedGroup(const char *prefix, int number);

// A configuration file opened for reading. The settings class keeps parsed files in a
// process-wide cache and does not parse an unchanged file again, so a syntax error it
// found at the first opening is not reported at the next. This reads a private copy of
// the file instead, which is parsed afresh every time and gives a true status.
//
// The file is taken in whole first and the copy is made of exactly those bytes. Only a
// regular file is opened (a named pipe would wait for a writer for ever, a device
// could give without end), within a size no configuration comes near, and only when
// its typed values are all floats: the settings class would trust any other.
class ConfigFileCopy
{
public:
    explicit ConfigFileCopy(const QString &path);
    // The copy of the file a save is about to replace, read through the save (filesave.h).
    explicit ConfigFileCopy(const MergedSave &save);
    // The copy of an empty file: what a save to a path that holds no file merges into.
    ConfigFileCopy();

    // The file was taken and handed to the settings class, which may still have found
    // faulty lines in it.
    bool isOpen() const { return ini != nullptr; }
    // Open, and the settings class found no error in any of its groups.
    bool parsed() const { return isParsed; }
    // Parsed, and it is a configuration file: its STRUCT group holds a key.
    bool holdsConfiguration() const { return isParsed && hasStruct; }
    // Not open because the file was taken but no private copy of it could be made (the
    // temporary folder full or not writable): what failed, in the system's words. Empty
    // otherwise; the file itself may be sound.
    QString copyError() const { return copyFailure; }
    // Something stands at the path: it may still have been refused or unreadable.
    bool found() const { return isFound; }
    // Something stands at the path that could not be read as a file: a folder, a file
    // the user may not read, a failed read. What failed, in the system's words; empty
    // otherwise, also for a file only refused for what it holds or its size.
    QString readError() const { return readFailure; }
    // The same as the system's number: EACCES for a file the user may not read; 0 when
    // readError() is empty.
    int readErrorNumber() const { return readFailureNumber; }
    // Why nothing was taken from the path, in the system's words: readError(), or for a
    // regular file beyond MaxFileSize the system's words for a file too large, or for a
    // path where nothing stands the words for a missing file. Empty when the file was
    // taken.
    QString refusal() const;
    // Only when open.
    QSettings &settings() { return *ini; }
    // Only when open: the private copy, which the settings object writes when it syncs.
    QString copyPath() const { return dir->filePath(QStringLiteral("copy.vn3")); }

    // Far above the largest configuration the tables can hold.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

private:
    // What a read of the file gave: `content` when `read`, else the system's number for why.
    void take(bool read, const QByteArray &content, int error);
    // Hands a copy of `content` to the settings class.
    void open(const QByteArray &content);

    // Declared before the settings object, so that it outlives it: the folder and the
    // copy go when the object does, on every path.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QSettings> ini;
    bool isParsed = false;
    bool hasStruct = false;
    bool isFound = false;
    QString readFailure;
    int readFailureNumber = 0;
    bool tooLarge = false;
    QString copyFailure;
};

// Hands on to `copyError`, when given, what failed when `copy` could not be made; true
// when it could not. `copyError` is left alone otherwise, as the working copy was then
// not what failed.
bool copyFailed(const ConfigFileCopy &copy, QString *copyError);

#endif // CONFIGFILEVALUES_H
