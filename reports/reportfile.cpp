/*
 * Encodes a report text in the local codec, writes it through saveWholeFile and turns a failure's
 * error code into the system's words.
 */
#include "reports/reportfile.h"

#include "files/localcodec.h"
#include "save/filesave.h"
#include "save/systemreason.h"

#include <QFile>
#include <QTextCodec>

bool saveReportText(const QString &fileName, const QString &text, QString *reason)
{
    int error = 0;
    if (saveWholeFile(fileName, localCodec()->fromUnicode(text), &error))
        return true;
    // A null reason pointer leaves only the false result.
    if (reason)
        *reason = systemReason(error, QFile().errorString());
    return false;
}
