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
    QString text =
        cut == ReportCut::Archive
            ? Words::tr("The report is incomplete (%1): the archive read was interrupted").arg(file)
            : Words::tr("The report is incomplete (%1): the event read was interrupted").arg(file);
    if (!reason.isEmpty())
        text += QLatin1String(". ") + reason;
    return text;
}
