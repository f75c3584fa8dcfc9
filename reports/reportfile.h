#ifndef REPORTFILE_H
#define REPORTFILE_H

class QByteArray;
class QString;

// Writes a report file whole or not at all: through a save file that replaces an existing
// file of that name only once every byte is written. False when the file cannot be
// written completely; nothing half-written is then left at the name.
bool saveReportFile(const QString &fileName, const QByteArray &bytes);

// The same for a report text, in the local 8-bit encoding.
bool saveReportText(const QString &fileName, const QString &text);

#endif // REPORTFILE_H
