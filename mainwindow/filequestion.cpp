#include "mainwindow/filequestion.h"

#include <QFileDialog>
#include <QFileInfo>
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

} // namespace

ChosenFile askWithOpenDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    ChosenFile chosen;
    chosen.name = QFileDialog::getOpenFileName(parent, caption, dir, filter, &chosen.filter);
    return chosen;
}

// What QFileDialog::getSaveFileName does, with the selected filter's suffix as the dialog's
// default suffix: the dialog then adds it before it asks whether to replace a file, so the
// question names the file that is going to be written.
ChosenFile askWithSaveDialog(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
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
