#ifndef REPORTFILE_H
#define REPORTFILE_H

class QString;

// Writes a report text whole or not at all, in the local 8-bit encoding (saveWholeFile).
// A report that was not written gives `reason`, when given, the system's words for why.
bool saveReportText(const QString &fileName, const QString &text, QString *reason = nullptr);

#endif // REPORTFILE_H
