/*
 * Collects a test's log messages and its raw standard-error output. The constructor points stderr
 * at errFile and installs a handler that appends each message to the list; finish undoes both and
 * adds the file's text as one "stderr: " entry. Only one capture is active at a time, through the
 * shared pointer.
 */
#include "support/consolecapture.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace
{

QStringList *activeMessages = nullptr;

} // namespace

ConsoleCapture::ConsoleCapture()
{
    if (activeMessages || !errFile.open())
        return;
    // Flushed first, so that output buffered before the capture does not land in the file.
    std::fflush(stderr);
    savedStderr = ::dup(STDERR_FILENO);
    if (savedStderr < 0 || ::dup2(errFile.handle(), STDERR_FILENO) < 0) {
        if (savedStderr >= 0)
            ::close(savedStderr);
        savedStderr = -1;
        return;
    }
    activeMessages = &messages;
    previous = qInstallMessageHandler(&ConsoleCapture::onMessage);
}

ConsoleCapture::~ConsoleCapture()
{
    finish();
}

QStringList ConsoleCapture::finish()
{
    if (savedStderr < 0)
        return messages;
    qInstallMessageHandler(previous);
    activeMessages = nullptr;
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    savedStderr = -1;
    QFile written(errFile.fileName());
    if (written.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = written.readAll();
        if (!bytes.isEmpty())
            messages << QStringLiteral("stderr: ") + QString::fromLocal8Bit(bytes);
    }
    return messages;
}

void ConsoleCapture::onMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (activeMessages)
        activeMessages->append(text);
}
