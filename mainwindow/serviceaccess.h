#ifndef SERVICEACCESS_H
#define SERVICEACCESS_H

#include <QString>

// The service access code that guards the pressure-configuration command. The program
// keeps only a salted PBKDF2-SHA256 digest of it, in the group "ServiceAccess" of
// "vornaservice.ini" in the program directory (keys "Salt" and "Digest" in hex,
// "Iterations"); without that group the factory code applies. tools/setaccesscode.py
// writes a new one. The code itself is never stored, logged or shown.
//
// The pressure-configuration command carries a check byte made with a fixed mask that
// must match the device's: RegisterMap::PressConfigCheckMask.
namespace ServiceAccess
{

QString settingsPath(const QString &appDir);

enum Verdict {
    Accepted,          // `code` is the access code, compared whole and case-sensitive
    Refused,           // it is not
    SettingsDamaged,   // the file or its group is there but unusable: no code is accepted
    SettingsUnreadable // the file could not be read now (no private working copy of it
                       // could be made); it may be sound, but no code is accepted
};
// For SettingsUnreadable, `readError` takes what failed, in the system's words.
Verdict check(const QString &code, const QString &appDir, QString *readError = nullptr);

} // namespace ServiceAccess

#endif // SERVICEACCESS_H
