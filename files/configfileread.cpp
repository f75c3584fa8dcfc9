#include "files/configfilekeys.h"
#include "files/configfiletables.h"
#include "files/configfilevalues.h"
#include "model/valuehelpers.h"
#include "model/vorna3device.h"

#include <QSettings>

#include <memory>

namespace
{

// Reads the keys of the current group; `group` is its number, `formula` takes the text
// of a formula key.
void readKeys(QSettings &ini, KeyTable keys, RecordHeader *head, void *image, int group,
              QString *formula)
{
    for (const ConfigKey &key : keys) {
        const QVariant value = ini.value(QLatin1String(key.name));
        const bool present = value.isValid();
        switch (key.type) {
        case KeyType::FloatText:
            setFloatField(image, key, textToFloat(storedText(value), float(key.readDefault)));
            break;
        case KeyType::TypedFloat:
            setFloatField(image, key, present ? value.toFloat() : float(key.readDefault));
            break;
        case KeyType::Flag:
            setIntField(image, key, present ? storedBool(value) : key.readDefault != 0);
            break;
        case KeyType::ArhBit:
            setArchiveBit(image, key, present ? storedBool(value) : key.readDefault != 0);
            break;
        case KeyType::Name:
            head->name = storedText(value);
            break;
        case KeyType::Formula:
            if (formula)
                *formula = storedText(value);
            break;
        default:
            // Stored in the field's width as it stands: a reference to a record that does
            // not exist is the consistency check's to report, and every reader of a
            // reference looks at the counts before it follows one.
            setIntField(image, key,
                        present ? storedInt(value) : missingInt(key, key.readDefault, group));
            break;
        }
    }
}

// `count` is one that readStruct held to the table.
template <class Record, std::size_t N>
void readRecords(QSettings &ini, Record (&records)[N], int count, QString *formulas = nullptr)
{
    for (int n = 1; n <= count; ++n) {
        ini.beginGroup(numberedGroup(RecordFile<Record>::prefix, n));
        readKeys(ini, RecordFile<Record>::keys, &records[n - 1], imageOf(records[n - 1]), n,
                 formulas ? &formulas[n - 1] : nullptr);
        ini.endGroup();
    }
}

void readBlock(QSettings &ini, const QString &group, KeyTable keys, void *block, int number)
{
    ini.beginGroup(group);
    readKeys(ini, keys, nullptr, block, number, nullptr);
    ini.endGroup();
}

void readStruct(QSettings &ini, ConfigTables &t, qint32 &serviceVer)
{
    ini.beginGroup(QLatin1String(configname::structGroup));
    serviceVer = qint32(readInt(ini, QLatin1String(configname::serviceVer), 0));
    t.model = quint16(readInt(ini, QLatin1String(configname::device), 3));
    t.nameLength = ModelFamily::nameLength(t.model);
    // The counts are held to their tables here, where they enter: the reader and every
    // user of the configuration after it loop over the tables by them.
    qint32 *counts[] = {&t.CntPrimCh, &t.CntPipeCh, &t.CntSiteCh, &t.CntControlCh};
    for (int i = 0; i < 4; ++i) {
        const auto count = qint32(readInt(ini, QLatin1String(configname::counts[i]), 0));
        *counts[i] = clampCount(count, configname::countCapacities[i]);
    }
    ini.endGroup();
}

// Files of the Vorna 3 family before the format version kept a constant channel's value
// in its range maximum.
void takeOldConstants(ConfigTables &t, qint32 serviceVer)
{
    if (!ModelFamily::isVorna3(t.model) || serviceVer != 0)
        return;
    for (int i = 0; i < t.CntPrimCh; ++i) {
        PrimCh &channel = t.primCh[i];
        if (channel.featsens == 0 || channel.featsens == 8)
            channel.data = channel.max;
    }
}

void readPorts(QSettings &ini, ConfigTables &t)
{
    for (int p = 0; p < MaxSettingCom; ++p) {
        SettingCom &port = t.settingCom[p];
        readBlock(ini, numberedGroup(configname::settingCom, p + 1), configkeys::settingComKeys,
                  &port, p + 1);
        // No time-out in the file: the character time-out of the speed. Every speed index
        // from 3 up gives the same 3, so the shift stays below the width of the type.
        if (port.SymTimeout == 0)
            port.SymTimeout = quint32(baudTimeout(qMin<int>(port.baudrate, 3)));
    }
}

void readUserArea(QSettings &ini, UserArea &area)
{
    ini.beginGroup(QLatin1String(configname::userArea));
    const auto count = quint16(readInt(ini, QLatin1String(configname::userAreaCount), 0));
    area.cnt = quint16(clampCount(count, MaxUserArea));
    for (int j = 0; j < area.cnt; ++j)
        area.UsData[j] = quint16(readInt(ini, numberedGroup(configname::userAreaWord, j), 0));
    ini.endGroup();
}

void readGroups(QSettings &ini, gui_data_content_t (&groups)[MaxGroups])
{
    ini.beginGroup(QLatin1String(configname::groups));
    for (int j = 0; j < MaxGroups; ++j) {
        gui_data_content_t &group = groups[j];
        ini.beginGroup(numberedGroup(configname::group, j));
        const auto count = qint16(readInt(ini, QLatin1String(configname::groupCount), 0));
        group.count = qint16(clampCount(count, MaxGroupItems));
        readKeys(ini, configkeys::groupKeys, nullptr, &group, j, nullptr);
        for (int k = 0; k < group.count; ++k)
            readBlock(ini, numberedGroup(configname::item, k), configkeys::itemKeys,
                      &group.items[k], k);
        ini.endGroup();
    }
    ini.endGroup();
}

void readTables(QSettings &ini, ConfigTables &t)
{
    qint32 serviceVer = 0;
    readStruct(ini, t, serviceVer);
    readRecords(ini, t.primCh, t.CntPrimCh);
    takeOldConstants(t, serviceVer);
    readRecords(ini, t.pipeCh, t.CntPipeCh);
    readRecords(ini, t.siteCh, t.CntSiteCh, t.formula);
    readRecords(ini, t.controlCh, t.CntControlCh);
    readPorts(ini, t);
    readBlock(ini, QLatin1String(configname::settingEth), configkeys::settingEthKeys, &t.settingEth,
              0);
    readBlock(ini, QLatin1String(configname::sysConf), configkeys::sysConfKeys, &t.sysConf, 0);
    if (ModelFamily::userAreaInFiles(t.model))
        readUserArea(ini, t.userArea);
    else
        readGroups(ini, t.groups);
}

} // namespace

bool Vorna3Device::loadConfigIni(const QString &fileName, QString *copyError, QString *reason)
{
    // The whole file is parsed before anything is read from it, so a file that cannot be
    // read, or holds a faulty line anywhere, fails before the configuration is touched.
    ConfigFileCopy file(fileName);
    if (copyFailed(file, copyError))
        return false;
    if (!file.holdsConfiguration()) {
        if (reason)
            *reason = file.refusal();
        return false;
    }
    auto tables = std::make_unique<ConfigTables>(*this);
    readTables(file.settings(), *tables);
    if (file.settings().status() != QSettings::NoError)
        return false;
    tables->applyTo(*this);
    return true;
}
