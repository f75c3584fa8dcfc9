#ifndef SYSTEMLOCALE_H
#define SYSTEMLOCALE_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The C library's Russian locale, ru_RU.UTF-8, for the life of the object, as a Russian
// desktop session runs the program: the system's own messages for a failed call come in
// Russian. A system that has not built that locale gets it built into a private folder,
// found through LOCPATH. LANGUAGE, which would choose the messages' language over the
// locale, is unset meanwhile. The locale and the variables are given back at the end.
class RussianSystemLocale
{
public:
    RussianSystemLocale();
    ~RussianSystemLocale();
    RussianSystemLocale(const RussianSystemLocale &) = delete;
    RussianSystemLocale &operator=(const RussianSystemLocale &) = delete;

    // False when the system has no Russian messages (glibc's catalogues, Debian's
    // libc-l10n) or the locale could not be made; whyNot() then says which.
    bool isActive() const { return active; }
    QString whyNot() const { return failure; }

private:
    // Sets `name` to `value`, or unsets it for a null value.
    static void restore(const char *name, const QByteArray &value);

    QByteArray previous;
    QByteArray language;
    QByteArray localePath;
    std::unique_ptr<QTemporaryDir> built;
    bool active = false;
    QString failure;
};

#endif // SYSTEMLOCALE_H
