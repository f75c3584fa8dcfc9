#include "reports/reportfile.h"

#include "save/filesave.h"
#include "files/localcodec.h"

#include <QTextCodec>

bool saveReportText(const QString &fileName, const QString &text)
{
    return saveWholeFile(fileName, localCodec()->fromUnicode(text));
}
