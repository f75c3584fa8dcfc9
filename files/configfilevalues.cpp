/*
 * Reads and writes typed fields of a raw configuration image at the offset a key gives, turns
 * stored settings values into text, booleans and integers, and opens configuration files through a
 * private copy. Each ConfigFileCopy constructor first takes the file's bytes whole and hands them
 * to take. take records whether anything stood at the path, why a read failed, or that the file
 * was too large. It calls open only for content whose typed values are all floats. open writes the
 * bytes into a fresh temporary folder and lets QSettings parse that copy.
 */
#include "files/configfilevalues.h"

#include "files/initypedvalues.h"
#include "save/filesave.h"
#include "save/regularfile.h"
#include "save/systemreason.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace
{

// Copying bytes with memcpy means the offset need not suit V's alignment, and the image is never
// read through a pointer of another type.
template <class V> V load(const void *image, const ConfigKey &key)
{
    V value;
    std::memcpy(&value, static_cast<const char *>(image) + key.offset, sizeof value);
    return value;
}

template <class V> void store(void *image, const ConfigKey &key, V value)
{
    std::memcpy(static_cast<char *>(image) + key.offset, &value, sizeof value);
}

} // namespace

qint64 intField(const void *image, const ConfigKey &key)
{
    // Signed kinds are sign-extended and unsigned ones zero-extended: a byte 0xFF reads as -1 for
    // I8 and as 255 for U8. Float, name and formula keys fall to the default and give 0.
    switch (key.type) {
    case KeyType::U8:
    case KeyType::Flag:
        return load<quint8>(image, key);
    case KeyType::I8:
        return load<qint8>(image, key);
    case KeyType::U16:
        return load<quint16>(image, key);
    case KeyType::I16:
        return load<qint16>(image, key);
    case KeyType::I32:
        return load<qint32>(image, key);
    case KeyType::U32:
        return load<quint32>(image, key);
    case KeyType::ArhType:
        // Only the low nibble is the value: a byte of 0x35 reads as 5.
        return load<quint8>(image, key) & 0x0F;
    default:
        return 0;
    }
}

void setIntField(void *image, const ConfigKey &key, qint64 value)
{
    // Signed and unsigned kinds of one width share a store, since cutting to the width keeps the
    // same bits: -1 as I16 stores 0xFFFF. Any other key type leaves the image untouched.
    switch (key.type) {
    case KeyType::U8:
    case KeyType::I8:
    case KeyType::Flag:
        store(image, key, quint8(value));
        break;
    case KeyType::U16:
    case KeyType::I16:
        store(image, key, quint16(value));
        break;
    case KeyType::I32:
    case KeyType::U32:
        store(image, key, quint32(value));
        break;
    case KeyType::ArhType:
        // The high nibble of the value-kind byte is the device's and stays as it is.
        store(image, key, quint8((load<quint8>(image, key) & 0xF0) | (value & 0x0F)));
        break;
    default:
        break;
    }
}

float floatField(const void *image, const ConfigKey &key)
{
    return load<float>(image, key);
}

void setFloatField(void *image, const ConfigKey &key, float value)
{
    store(image, key, value);
}

bool archiveBit(const void *image, const ConfigKey &key)
{
    // The result is true when any bit of the mask is set in the byte.
    return (load<quint8>(image, key) & key.mask) != 0;
}

void setArchiveBit(void *image, const ConfigKey &key, bool on)
{
    const quint8 flags = load<quint8>(image, key);
    // Only the mask's bits change; every other bit of the byte keeps its value.
    store(image, key, quint8(on ? flags | key.mask : flags & ~key.mask));
}

QByteArray formulaBytes(const void *image, const ConfigKey &key)
{
    const char *field = static_cast<const char *>(image) + key.offset;
    // The scan stops at FormulaSize, so a field with no zero byte gives all FormulaSize bytes.
    return QByteArray(field, int(qstrnlen(field, FormulaSize)));
}

QString storedText(const QVariant &value)
{
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool storedBool(const QVariant &value)
{
    const QString text = storedText(value);
    return !(text.isEmpty() || text == QLatin1String("0") ||
             text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

qint64 storedInt(const QVariant &value)
{
    bool ok = false;
    // Text such as "12.5" or "1,5" is no integer and gives 0. Surrounding spaces are trimmed
    // first, so " 7 " gives 7.
    const qint64 number = storedText(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

qint64 readInt(const QSettings &ini, const QString &key, qint64 missing)
{
    const QVariant value = ini.value(key);
    // A key that is present but empty counts as present and gives 0, not `missing`.
    return value.isValid() ? storedInt(value) : missing;
}

qint64 missingInt(const ConfigKey &key, double tableDefault, int group)
{
    return (key.flags & DefaultIsGroup) ? group : qint64(tableDefault);
}

int clampCount(qint64 count, int capacity)
{
    // With a capacity of 256, a count of 300 gives 256 and -4 gives 0, so no out-of-range qint64
    // is narrowed to int.
    return count < 0 ? 0 : count > capacity ? capacity : int(count);
}

QString numberedGroup(const char *prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

ConfigFileCopy::ConfigFileCopy(const QString &path)
{
    QByteArray content;
    int error = 0;
    // An error number left at 0 after a failed read is how take recognises a file beyond
    // MaxFileSize.
    const bool read = readWholeRegularFile(path, MaxFileSize, content, &error);
    take(read, content, error);
}

ConfigFileCopy::ConfigFileCopy(const MergedSave &save)
{
    QByteArray content;
    int error = 0;
    const bool read = save.readOld(MaxFileSize, content, error);
    take(read, content, error);
}

ConfigFileCopy::ConfigFileCopy()
{
    // The empty content goes straight to open, without the float check in take.
    open(QByteArray());
}

bool copyFailed(const ConfigFileCopy &copy, QString *copyError)
{
    if (copy.copyError().isEmpty())
        return false;
    if (copyError)
        *copyError = copy.copyError();
    return true;
}

QString ConfigFileCopy::refusal() const
{
    // A missing path is reported first, then size, then the read failure.
    if (!isFound)
        return systemReason(ENOENT);
    return tooLarge ? systemReason(EFBIG) : readFailure;
}

void ConfigFileCopy::take(bool read, const QByteArray &content, int error)
{
    // Only ENOENT means nothing stands there; any other error still counts as found.
    isFound = error != ENOENT;
    if (!read) {
        // The whole read refuses a regular file that goes on past the bound without an error.
        tooLarge = error == 0;
        // For ENOENT readFailure stays empty, so refusal gives the missing-file words.
        if (isFound && error != 0) {
            readFailureNumber = error;
            readFailure = systemReason(error);
        }
        return;
    }
    // Content refused here leaves the copy unopened, with no error text.
    if (holdsOnlyTypedFloats(content))
        open(content);
}

void ConfigFileCopy::open(const QByteArray &content)
{
    // The toolkit keeps no errno of its own: it is read right after the call that failed.
    errno = 0;
    // Each copy gets a new folder, so the path the settings class parses is fresh.
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        copyFailure = systemReason(errno, dir->errorString());
        return;
    }
    const QString copy = copyPath();
    QFile file(copy);
    // errno is reset again, so a failure reports the file step rather than a value left from the
    // folder.
    errno = 0;
    bool written =
        file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
    // Closing writes out what is still buffered, so the error is checked again after close.
    if (written) {
        file.close();
        written = file.error() == QFileDevice::NoError;
    }
    if (!written) {
        copyFailure = systemReason(errno, file.errorString());
        return;
    }
    ini = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    // The settings class parses a group when it is first asked for; listing the groups
    // parses every one, so the status now covers the whole file.
    hasStruct = ini->childGroups().contains(QLatin1String("STRUCT"));
    isParsed = ini->status() == QSettings::NoError;
}
