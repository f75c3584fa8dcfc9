#ifndef REPORTVERDICT_H
#define REPORTVERDICT_H

#include <QString>

// Which read of a report stopped short of its window.
enum class ReportCut { Archive, Events };

// The status line of a report that was written although one of its reads stopped short:
// the verdict that it is incomplete and which read was interrupted, that read's own status
// as its reason, then the report file last, as every status text that names a file says
// it: its path may be longer than the status line. The archive reports and the template
// reports say it alike.
QString incompleteReportText(const QString &file, ReportCut cut, const QString &reason);

#endif // REPORTVERDICT_H
