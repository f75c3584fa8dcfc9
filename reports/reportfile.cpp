#include "reports/reportfile.h"

#include "files/localcodec.h"

#include <QSaveFile>
#include <QTextCodec>

bool saveReportFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool saveReportText(const QString &fileName, const QString &text)
{
    return saveReportFile(fileName, localCodec()->fromUnicode(text));
}
