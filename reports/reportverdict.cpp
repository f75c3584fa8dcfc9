/*
 * Picks one of four translated status texts for a report written despite a cut-short read, by
 * which read stopped and whether that read left a reason.
 */
#include "reports/reportverdict.h"

#include <QCoreApplication>

namespace
{

// The verdict is one of the main window's status texts.
class Words
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

} // namespace

QString incompleteReportText(const QString &file, ReportCut cut, const QString &reason)
{
    const bool archive = cut == ReportCut::Archive;
    // An empty reason leaves out the parentheses altogether; otherwise %2 takes the reason and %1
    // the file, so the path still ends the line.
    if (reason.isEmpty())
        return archive ? Words::tr("The report is incomplete: the archive read was interrupted: %1")
                             .arg(file)
                       : Words::tr("The report is incomplete: the event read was interrupted: %1")
                             .arg(file);
    return archive
               ? Words::tr("The report is incomplete: the archive read was interrupted (%2): %1")
                     .arg(file, reason)
               : Words::tr("The report is incomplete: the event read was interrupted (%2): %1")
                     .arg(file, reason);
}
