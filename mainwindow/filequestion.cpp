#include "mainwindow/filequestion.h"

#include "mainwindow/listmessagebox.h"
#include "mainwindow/messagebox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

namespace
{

// The suffix a filter's first pattern stands for: "Report file (*.pdf)" and "*.pdf" give
// "pdf"; a pattern with a wildcard after its "*." stands for no single suffix.
QString filterSuffix(const QString &filter)
{
    QString patterns = filter.trimmed();
    const int open = patterns.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && patterns.endsWith(QLatin1Char(')')))
        patterns = patterns.mid(open + 1, patterns.size() - open - 2);
    const QString first = patterns.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0,
                                           QString::SectionSkipEmpty);
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString suffix = first.mid(2);
    if (suffix.isEmpty() || suffix.contains(QRegularExpression(QStringLiteral("[*?\\[]"))))
        return QString();
    return suffix;
}

// A file the save would replace: a folder is never written over, the save fails there.
bool replaceable(const QString &name)
{
    const QFileInfo file(name);
    return file.exists() && !file.isDir();
}

// The question before files are replaced, in a box that goes the road of every box of the
// program, so that its title is shown whole. The names are the user's, shown as they are,
// never as markup.
class ReplaceQuestion
{
    Q_DECLARE_TR_FUNCTIONS(ReplaceQuestion)

public:
    static bool agreed(QWidget *parent, const QString &title, const QStringList &files)
    {
        if (files.size() == 1)
            return agreed(parent, title, QFileInfo(files.first()));
        // Every file the save writes, the ones it would replace marked; a long list
        // scrolls inside the box.
        QString text = tr("These files will be written. Those marked already exist: do you "
                          "want to replace them?") +
                       QStringLiteral("\n\n");
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            text += (replaceable(file) ? tr("%1 (already exists)").arg(name) : name) +
                    QLatin1Char('\n');
        }
        ListMessageBox question(QMessageBox::Warning, title, text, Qt::PlainText,
                                QMessageBox::Yes | QMessageBox::No, parent);
        question.setDefaultButton(QMessageBox::No);
        return execMessageBox(question) == QMessageBox::Yes;
    }

private:
    static bool agreed(QWidget *parent, const QString &title, const QFileInfo &file)
    {
        QMessageBox question(QMessageBox::Warning, title,
                             tr("%1 already exists.").arg(file.fileName()),
                             QMessageBox::Yes | QMessageBox::No, parent);
        question.setTextFormat(Qt::PlainText);
        question.setInformativeText(tr("Do you want to replace it?"));
        question.setDefaultButton(QMessageBox::No);
        return execMessageBox(question) == QMessageBox::Yes;
    }
};

} // namespace

ChosenFile askWithOpenDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    ChosenFile chosen;
    chosen.name = QFileDialog::getOpenFileName(parent, caption, dir, filter, &chosen.filter);
    return chosen;
}

// What QFileDialog::getSaveFileName does, with the selected filter's suffix as the dialog's
// default suffix, and the program's own question before a file is replaced; the question
// names the files that are going to be written, suffix and all.
//
// The question comes once the dialog has returned: the desktop's own dialog is gone by
// then, whatever the program does on its answer, so No opens a new one where the user left.
ChosenFile askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter, const SavedFiles &written)
{
    ChosenFile last{dir, QString()};
    for (;;) {
        QFileDialog dialog(parent, caption, last.name, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!last.filter.isEmpty()) {
            // The toolkit's dialog puts the filter's suffix in the place of the name's when
            // a filter is picked: the name is given again, as the user chose it.
            dialog.selectNameFilter(last.filter);
            dialog.selectFile(last.name);
        }
        const auto follow = [&dialog](const QString &selected) {
            dialog.setDefaultSuffix(filterSuffix(selected));
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
        follow(dialog.selectedNameFilter());
        if (dialog.exec() != QDialog::Accepted)
            return ChosenFile();
        last = ChosenFile{dialog.selectedFiles().value(0), dialog.selectedNameFilter()};
        const QString name = withFilterSuffix(last);
        if (replaceAgreed(parent, caption, written ? written(name) : QStringList{name}))
            return last;
    }
}

bool replaceAgreed(QWidget *parent, const QString &title, const QStringList &files)
{
    return std::none_of(files.begin(), files.end(), replaceable) ||
           ReplaceQuestion::agreed(parent, title, files);
}

QString withFilterSuffix(const ChosenFile &chosen)
{
    // The file name decides: a dot in a folder's name is no suffix of the file.
    const QFileInfo info(chosen.name);
    if (info.fileName().isEmpty() || !info.suffix().isEmpty())
        return chosen.name;
    const QString suffix = filterSuffix(chosen.filter);
    if (suffix.isEmpty())
        return chosen.name;
    // A name typed with a closing dot already has the dot the suffix goes after.
    if (chosen.name.endsWith(QLatin1Char('.')))
        return chosen.name + suffix;
    return chosen.name + QLatin1Char('.') + suffix;
}
