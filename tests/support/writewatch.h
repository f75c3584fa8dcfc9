#ifndef WRITEWATCH_H
#define WRITEWATCH_H

#include <QString>
#include <QVector>

#include <sys/types.h>

// Sees every file this process writes inside one folder while the object lives, at the
// moment of its first write: its name and the mode it had before its first byte. A file
// that is readable by others then can be read by them, whatever mode it takes later.
class WriteWatch
{
public:
    explicit WriteWatch(const QString &folder);
    ~WriteWatch();
    WriteWatch(const WriteWatch &) = delete;
    WriteWatch &operator=(const WriteWatch &) = delete;

    struct FirstWrite {
        QString path;
        mode_t mode;
    };
    QVector<FirstWrite> seen() const;
};

#endif // WRITEWATCH_H
