#ifndef TEMPCONFIGFILE_H
#define TEMPCONFIGFILE_H

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The configuration file a device write is verified against, "__tmpconf.vn3". It lives
// in a fresh directory that only this user may enter, so nothing another user leaves at
// that name in a shared place, a file or a link, is read, followed or overwritten. The
// file is created exclusively, readable and writable by its owner only, and goes with
// its directory when the object does, on every return path.
class TempConfigFile
{
public:
    TempConfigFile();

    bool isValid() const { return !filePath.isEmpty(); }
    QString path() const { return filePath; }
    // When not valid: what failed in the temporary folder, in the system's words.
    QString errorString() const { return failure; }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString filePath;
    QString failure;
};

#endif // TEMPCONFIGFILE_H
