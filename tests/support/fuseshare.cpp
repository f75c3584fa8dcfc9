#include "support/fuseshare.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

FuseShare::FuseShare(const QString &source, const QString &mountPoint, const QStringList &options)
    : mountPoint(mountPoint)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
        return;
    // bindfs returns once the share is mounted and serves it from a process of its own.
    mounted = QProcess::execute(QStringLiteral("bindfs"), QStringList(options)
                                                              << source << mountPoint) == 0;
}

FuseShare::~FuseShare()
{
    if (mounted)
        QProcess::execute(QStringLiteral("umount"), {mountPoint});
}
