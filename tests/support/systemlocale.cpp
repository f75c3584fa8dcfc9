#include "support/systemlocale.h"

#include <QFile>
#include <QProcess>

#include <clocale>
#include <cstring>

#include <libintl.h>

namespace
{

const char *const Russian = "ru_RU.UTF-8";

// A variable's value, null when it is not set, so that an empty value is given back too.
QByteArray variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

} // namespace

RussianSystemLocale::RussianSystemLocale()
    : previous(std::setlocale(LC_ALL, nullptr)), language(variable("LANGUAGE")),
      localePath(variable("LOCPATH"))
{
    qunsetenv("LANGUAGE");
    if (!std::setlocale(LC_ALL, Russian)) {
        built = std::make_unique<QTemporaryDir>();
        if (!built->isValid()) {
            failure = QStringLiteral("no folder for the locale: ") + built->errorString();
            return;
        }
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), built->filePath(QString::fromLatin1(Russian))});
        // localedef ends with 1 on mere warnings; the locale is there or it is not.
        if (!localedef.waitForFinished(120000)) {
            failure = QStringLiteral("localedef could not build %1: %2")
                          .arg(QLatin1String(Russian), localedef.errorString());
            return;
        }
        qputenv("LOCPATH", QFile::encodeName(built->path()));
        if (!std::setlocale(LC_ALL, Russian)) {
            failure = QStringLiteral("the system has no locale %1, and localedef built none: %2")
                          .arg(QLatin1String(Russian),
                               QString::fromLocal8Bit(localedef.readAllStandardError()));
            return;
        }
    }
    // The C library's catalogue, asked directly rather than through the calls under test.
    const char *english = "Permission denied";
    if (std::strcmp(dgettext("libc", english), english) == 0) {
        failure = QStringLiteral("the system has no Russian messages (glibc's catalogues, "
                                 "Debian's libc-l10n)");
        return;
    }
    active = true;
}

RussianSystemLocale::~RussianSystemLocale()
{
    restore("LOCPATH", localePath);
    std::setlocale(LC_ALL, previous.constData());
    restore("LANGUAGE", language);
}

void RussianSystemLocale::restore(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
