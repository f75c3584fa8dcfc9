#include "files/configfilekeys.h"
#include "files/configfilevalues.h"
#include "files/inisave.h"
#include "model/valuehelpers.h"
#include "model/vorna3device.h"
#include "save/filesave.h"
#include "save/systemreason.h"

#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <memory>

namespace
{

void writeKeys(QSettings &ini, KeyTable keys, const RecordHeader *head, const void *image)
{
    for (const ConfigKey &key : keys) {
        const QString name = QLatin1String(key.name);
        switch (key.type) {
        case KeyType::FloatText:
            ini.setValue(name, floatToText(floatField(image, key)));
            break;
        case KeyType::TypedFloat:
            ini.setValue(name, floatField(image, key));
            break;
        case KeyType::Flag:
            ini.setValue(name, intField(image, key) != 0);
            break;
        case KeyType::ArhBit:
            ini.setValue(name, archiveBit(image, key));
            break;
        case KeyType::Name:
            ini.setValue(name, head->name);
            break;
        case KeyType::Formula:
            // Formulas are ASCII tokens; UTF-8 keeps whatever else a field holds readable.
            ini.setValue(name, QString::fromUtf8(formulaBytes(image, key)));
            break;
        default:
            ini.setValue(name, intField(image, key));
            break;
        }
    }
}

template <class Record, std::size_t N>
void writeRecords(QSettings &ini, const Record (&records)[N], int used)
{
    for (int n = 1; n <= used; ++n) {
        ini.beginGroup(numberedGroup(RecordFile<Record>::prefix, n));
        writeKeys(ini, RecordFile<Record>::keys, &records[n - 1], imageOf(records[n - 1]));
        ini.endGroup();
    }
}

void writeBlock(QSettings &ini, const QString &group, KeyTable keys, const void *block)
{
    ini.beginGroup(group);
    writeKeys(ini, keys, nullptr, block);
    ini.endGroup();
}

void writeUserArea(QSettings &ini, const UserArea &area)
{
    ini.beginGroup(QLatin1String(configname::userArea));
    ini.setValue(QLatin1String(configname::userAreaCount), int(area.cnt));
    for (int j = 0; j < clampCount(area.cnt, MaxUserArea); ++j)
        ini.setValue(numberedGroup(configname::userAreaWord, j), int(area.UsData[j]));
    ini.endGroup();
}

void writeGroups(QSettings &ini, const gui_data_content_t (&groups)[MaxGroups])
{
    ini.beginGroup(QLatin1String(configname::groups));
    for (int j = 0; j < MaxGroups; ++j) {
        const gui_data_content_t &group = groups[j];
        ini.beginGroup(numberedGroup(configname::group, j));
        ini.setValue(QLatin1String(configname::groupCount), int(group.count));
        writeKeys(ini, configkeys::groupKeys, nullptr, &group);
        for (int k = 0; k < clampCount(group.count, MaxGroupItems); ++k)
            writeBlock(ini, numberedGroup(configname::item, k), configkeys::itemKeys,
                       &group.items[k]);
        ini.endGroup();
    }
    ini.endGroup();
}

void writeConfiguration(QSettings &ini, const Vorna3Device &d)
{
    ini.beginGroup(QLatin1String(configname::structGroup));
    ini.setValue(QLatin1String(configname::serviceVer), 1);
    ini.setValue(QLatin1String(configname::device), int(d.model));
    const qint32 counts[] = {d.CntPrimCh, d.CntPipeCh, d.CntSiteCh, d.CntControlCh};
    for (int i = 0; i < 4; ++i)
        ini.setValue(QLatin1String(configname::counts[i]), counts[i]);
    ini.endGroup();

    writeRecords(ini, d.primCh, d.inUse(KindPrimCh));
    writeRecords(ini, d.pipeCh, d.inUse(KindPipe));
    writeRecords(ini, d.siteCh, d.inUse(KindSite));
    writeRecords(ini, d.controlCh, d.inUse(KindControl));

    for (int p = 0; p < MaxSettingCom; ++p)
        writeBlock(ini, numberedGroup(configname::settingCom, p + 1), configkeys::settingComKeys,
                   &d.settingCom[p]);
    writeBlock(ini, QLatin1String(configname::settingEth), configkeys::settingEthKeys, &d.settingEth);
    writeBlock(ini, QLatin1String(configname::sysConf), configkeys::sysConfKeys, &d.sysConf);

    // The user area goes with the one model code 3, not with the whole Vorna 3 family.
    if (ModelFamily::userAreaInFiles(d.model))
        writeUserArea(ini, d.userArea);
    else
        writeGroups(ini, d.groups);
}

} // namespace

bool Vorna3Device::saveConfigIni(const QString &fileName, QString *copyError, QString *reason) const
{
    // A save merges into the file that stands at the path. One whose syntax the settings
    // class rejects stays as it is, rather than being rewritten without its faulty lines.
    const MergedSave save(fileName);
    if (!save.mayGo()) {
        if (reason)
            *reason = refusalOf(save, fileName);
        return false;
    }
    auto old = std::make_unique<ConfigFileCopy>(save);
    // A file the user may write but not read keeps nothing a merge could take: it is saved
    // whole, as any plain write saves it.
    if (!old->found() || old->readErrorNumber() == EACCES)
        old = std::make_unique<ConfigFileCopy>();
    if (copyFailed(*old, copyError))
        return false;
    // Any other file that could not be read may be sound, and is not saved over.
    if (!old->readError().isEmpty()) {
        if (reason)
            *reason = old->readError();
        return false;
    }
    if (!old->parsed())
        return false;
    return saveIniFile(
        save, *old, [this](QSettings &ini) { writeConfiguration(ini, *this); }, copyError, reason);
}

// Only the lower-case suffix names a description; "TXT" is saved as a configuration file.
// A description that was not saved gives `reason` the system's words for why.
bool Vorna3Device::saveConfig(const QString &fileName, QString *copyError, QString *reason) const
{
    if (QFileInfo(fileName).suffix() != QLatin1String("txt"))
        return saveConfigIni(fileName, copyError, reason);
    if (saveConfigText(fileName))
        return true;
    if (reason)
        *reason = systemReason(errno);
    return false;
}
