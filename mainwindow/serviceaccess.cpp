#include "mainwindow/serviceaccess.h"

#include "files/configfilevalues.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QSettings>

#include <memory>

namespace ServiceAccess
{

namespace
{

constexpr int DigestBytes = 32; // SHA-256
constexpr int MinSaltBytes = 8;
// A digest this costly is a waste and the user waits for it; the file cannot ask more.
constexpr int MaxIterations = 1000000;

// The factory code's digest, so that the code appears nowhere in the program.
constexpr char FactorySalt[] = "35fd61c639952ac4a9aeff4914c21e70";
constexpr char FactoryDigest[] = "269d9a3102fa45c360ce2b8693f79cad81475f0084b9fe43591fc2aa6be6ccb0";
constexpr int FactoryIterations = 20000;

struct StoredCode {
    QByteArray salt;
    QByteArray digest;
    int iterations = 0;
};

bool isHex(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return text.size() % 2 == 0;
}

enum class Stored { Usable, Damaged, Unreadable };

// Damaged when the file or the group is there but cannot be used; Unreadable when the
// file could not be taken now, which says nothing of what it holds.
Stored readStored(const QString &appDir, StoredCode &stored, QString &readError)
{
    const QString path = settingsPath(appDir);
    std::unique_ptr<ConfigFileCopy> file;
    if (QFileInfo::exists(path)) {
        file = std::make_unique<ConfigFileCopy>(path);
        if (!file->copyError().isEmpty()) {
            readError = file->copyError();
            return Stored::Unreadable;
        }
        if (!file->parsed())
            return Stored::Damaged;
    }
    if (!file || !file->settings().childGroups().contains(QLatin1String("ServiceAccess"))) {
        stored = {QByteArray::fromHex(FactorySalt), QByteArray::fromHex(FactoryDigest),
                  FactoryIterations};
        return Stored::Usable;
    }
    QSettings &settings = file->settings();
    settings.beginGroup(QStringLiteral("ServiceAccess"));
    const QString salt = settings.value(QStringLiteral("Salt")).toString();
    const QString digest = settings.value(QStringLiteral("Digest")).toString();
    bool ok = false;
    stored.iterations = settings.value(QStringLiteral("Iterations")).toInt(&ok);
    if (!ok || stored.iterations < 1 || stored.iterations > MaxIterations || !isHex(salt) ||
        !isHex(digest))
        return Stored::Damaged;
    stored.salt = QByteArray::fromHex(salt.toLatin1());
    stored.digest = QByteArray::fromHex(digest.toLatin1());
    return stored.salt.size() >= MinSaltBytes && stored.digest.size() == DigestBytes
               ? Stored::Usable
               : Stored::Damaged;
}

// Looks at every byte whatever the first difference, so the time taken tells nothing.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString settingsPath(const QString &appDir)
{
    return appDir + QLatin1String("/vornaservice.ini");
}

// A damaged setting is told apart from a wrong code so that the user can be told to
// mend the file, and from one that could not be read now, which must not be mended;
// what the code was, or how near it came, is told to no one.
Verdict check(const QString &code, const QString &appDir, QString *readError)
{
    StoredCode stored;
    QString failure;
    const Stored found = readStored(appDir, stored, failure);
    if (found == Stored::Unreadable && readError)
        *readError = failure;
    if (found != Stored::Usable)
        return found == Stored::Damaged ? SettingsDamaged : SettingsUnreadable;
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, code.toUtf8(), stored.salt, stored.iterations, DigestBytes);
    return sameBytes(derived, stored.digest) ? Accepted : Refused;
}

} // namespace ServiceAccess
