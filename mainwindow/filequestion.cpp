#include "mainwindow/filequestion.h"

#include "mainwindow/listmessagebox.h"
#include "mainwindow/messagebox.h"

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

// The toolkit's save dialog, told not to ask before a file is replaced: the program asks
// itself, in a box that goes the road of every box of the program, so that its title (the
// dialog's caption) is shown whole, and about the files the save really writes. No leaves
// the dialog open for another name, as the toolkit's own question does.
//
// The desktop's own dialog (a platform theme's) closes on its answer before the program
// can ask, and No would then cancel the save: every desktop gets the toolkit's dialog.
class SaveDialog : public QFileDialog
{
    Q_OBJECT

public:
    SaveDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
               const SavedFiles &written)
        : QFileDialog(parent, caption, dir, filter), written(written)
    {
        setAcceptMode(AcceptSave);
        setOptions(DontConfirmOverwrite | DontUseNativeDialog);
    }

    void accept() override
    {
        // A folder is opened by the toolkit, never saved to; a file is asked about under
        // the names the caller writes to.
        const QString selected = selectedFiles().value(0);
        if (!selected.isEmpty() && !QFileInfo(selected).isDir()) {
            const QString name = withFilterSuffix({selected, selectedNameFilter()});
            const QStringList files = written ? written(name) : QStringList{name};
            if (std::any_of(files.begin(), files.end(), replaceable) && !replaceConfirmed(files))
                return;
        }
        QFileDialog::accept();
    }

private:
    bool replaceConfirmed(const QStringList &files)
    {
        if (files.size() == 1)
            return replaceConfirmed(QFileInfo(files.first()));
        // Every file the save writes, the ones it would replace marked; a long list
        // scrolls inside the box. The names are the user's, shown as they are, never
        // as markup.
        QString text = tr("These files will be written. Those marked already exist: do you "
                          "want to replace them?") +
                       QStringLiteral("\n\n");
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            text += (replaceable(file) ? tr("%1 (already exists)").arg(name) : name) +
                    QLatin1Char('\n');
        }
        ListMessageBox question(QMessageBox::Warning, windowTitle(), text, Qt::PlainText,
                                QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        return execMessageBox(question) == QMessageBox::Yes;
    }

    bool replaceConfirmed(const QFileInfo &file)
    {
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             tr("%1 already exists.").arg(file.fileName()),
                             QMessageBox::Yes | QMessageBox::No, this);
        // The name is the user's, shown as it is, never as markup.
        question.setTextFormat(Qt::PlainText);
        question.setInformativeText(tr("Do you want to replace it?"));
        question.setDefaultButton(QMessageBox::No);
        return execMessageBox(question) == QMessageBox::Yes;
    }

    SavedFiles written;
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
ChosenFile askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter, const SavedFiles &written)
{
    SaveDialog dialog(parent, caption, dir, filter, written);
    const auto follow = [&dialog](const QString &selected) {
        dialog.setDefaultSuffix(filterSuffix(selected));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    follow(dialog.selectedNameFilter());
    if (dialog.exec() != QDialog::Accepted)
        return ChosenFile();
    return ChosenFile{dialog.selectedFiles().value(0), dialog.selectedNameFilter()};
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

#include "filequestion.moc"
