#ifndef FILEQUESTION_H
#define FILEQUESTION_H

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the user answered a file dialog with: the name as typed or picked (empty when
// cancelled) and the filter that was selected at the time.
struct ChosenFile {
    QString name;
    QString filter;
};

// Where a window asks the user for a file (parent, caption, start path, filters).
// The windows hold one of these, or a SaveQuestion, the file dialogs below by default, so
// that a test can put its own answer in their place.
using FileQuestion =
    std::function<ChosenFile(QWidget *, const QString &, const QString &, const QString &)>;

// The files a save writes under the name chosen in its dialog, the name as withFilterSuffix
// gives it: a save that writes other files than that name says which.
using SavedFiles = std::function<QStringList(const QString &name)>;

// Where a window asks the user for the file to save to: a file question that also knows
// the files the save writes (none given: the chosen name alone).
using SaveQuestion = std::function<ChosenFile(QWidget *, const QString &, const QString &,
                                              const QString &, const SavedFiles &)>;

// The open and the save dialogs are of one kind on every desktop: the desktop's own where
// the platform has one, else the toolkit's.
ChosenFile askWithOpenDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter);
// Every save of the program asks through this one. The dialog's own question before a file
// is replaced is off: once the dialog returns, the program asks (replaceAgreed), titled
// with the dialog's caption, about the files the save writes; No opens the dialog again at
// the same folder, name and filter, where Cancel cancels the save.
ChosenFile askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter, const SavedFiles &written = SavedFiles());

// Whether `files` may be written over: true when none of them is a file that is there
// already, else what the user answers in the program's own box, titled `title`, that names
// them: one by its name, several in a list with the present ones marked. No is the default.
bool replaceAgreed(QWidget *parent, const QString &title, const QStringList &files);

// The name a save writes to: a name whose file name has no suffix gets the one the chosen
// filter names ("desc" under "Report file (*.pdf)" becomes "desc.pdf"); a name with any
// suffix, and a filter that names none ("*", "*.*"), leave the name as it was typed.
// Some platforms' dialogs do this themselves; doing it here gives every platform the same
// files and leaves their answers as they are.
QString withFilterSuffix(const ChosenFile &chosen);

#endif // FILEQUESTION_H
