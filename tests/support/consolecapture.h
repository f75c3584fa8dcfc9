#ifndef CONSOLECAPTURE_H
#define CONSOLECAPTURE_H

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QtGlobal>

// Catches what the code under test sends to the console while the object lives: every
// Qt message (which the test library would print to its own log) and every byte written
// to standard error, which is pointed at a private file meanwhile.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    bool isCapturing() const { return savedStderr >= 0; }
    // Ends the capture; the Qt messages and the standard error text, one item each.
    QStringList finish();

private:
    static void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QTemporaryFile errFile;
    QtMessageHandler previous = nullptr;
    int savedStderr = -1;
    QStringList messages;
};

#endif // CONSOLECAPTURE_H
