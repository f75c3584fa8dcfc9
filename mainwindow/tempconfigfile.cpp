#include "mainwindow/tempconfigfile.h"

#include "save/systemreason.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

TempConfigFile::TempConfigFile()
{
    // Made here rather than as a member, so that errno is read right after it fails: the
    // toolkit keeps none.
    errno = 0;
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        failure = systemReason(errno, dir->errorString());
        return;
    }
    const QString path = dir->filePath(QStringLiteral("__tmpconf.vn3"));
    // Made empty here with the owner's rights only; the configuration writer replaces
    // an existing file keeping its permissions.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::close(fd) != 0) {
        failure = systemReason(errno);
        return;
    }
    filePath = path;
}
