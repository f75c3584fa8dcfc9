#ifndef FORMTEXTS_H
#define FORMTEXTS_H

#include <QString>
#include <QStringList>

// The texts a dialog shows to the engineer, as the sources hold them: every <string> of
// its form not marked notr, and every tr("...") literal of its source file. Paths are
// relative to the source tree.
QStringList formTexts(const QString &uiFile, const QString &cppFile);

// The texts among them that the Russian catalogue (":/vx_ru.qm") does not translate in
// the context; "no catalogue" when it cannot be loaded.
QStringList untranslatedTexts(const char *context, const QString &uiFile,
                              const QString &cppFile);

#endif // FORMTEXTS_H
