#include "save/systemreason.h"

#include <QTextCodec>

#include <cstring>

#include <langinfo.h>

QString systemReason(int error, const QString &otherwise)
{
    if (error == 0)
        return otherwise;
    // The GNU form: the message may be a constant of the library rather than the buffer.
    char buffer[256];
    const char *message = strerror_r(error, buffer, sizeof buffer);
    // The message catalogue gives its text in the character set of the locale, which
    // need not be the one the toolkit took at start-up.
    if (QTextCodec *codec = QTextCodec::codecForName(nl_langinfo(CODESET)))
        return codec->toUnicode(message).trimmed();
    return QString::fromLocal8Bit(message).trimmed();
}
