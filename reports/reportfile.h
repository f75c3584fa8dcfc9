#ifndef REPORTFILE_H
#define REPORTFILE_H

class QString;

// Writes a report text whole or not at all, in the local 8-bit encoding (saveWholeFile).
bool saveReportText(const QString &fileName, const QString &text);

#endif // REPORTFILE_H
