#include "mainwindow/filequestion.h"

#include "mainwindow/messagebox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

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

// The toolkit's save dialog, told not to ask before a file is replaced: the program asks
// itself, in a box that goes the road of every box of the program, so that its title (the
// dialog's caption) is shown whole. No leaves the dialog open for another name, as the
// toolkit's own question does.
class SaveDialog : public QFileDialog
{
    Q_OBJECT

public:
    SaveDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
        : QFileDialog(parent, caption, dir, filter)
    {
        setAcceptMode(AcceptSave);
        setOption(DontConfirmOverwrite);
    }

    void accept() override
    {
        // A folder is opened by the toolkit, never saved to; a file is asked about under
        // the name the caller writes to.
        const QString selected = selectedFiles().value(0);
        if (!selected.isEmpty() && !QFileInfo(selected).isDir()) {
            const QFileInfo file(withFilterSuffix({selected, selectedNameFilter()}));
            if (file.exists() && !file.isDir() && !replaceConfirmed(file))
                return;
        }
        QFileDialog::accept();
    }

private:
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
// names the file that is going to be written, suffix and all.
ChosenFile askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    SaveDialog dialog(parent, caption, dir, filter);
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
