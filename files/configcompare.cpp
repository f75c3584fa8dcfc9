#include "files/configfilekeys.h"
#include "files/configfilevalues.h"
#include "model/valuehelpers.h"
#include "model/vorna3device.h"

#include <QSettings>

namespace
{

// Which keys of a record take part: the archive flags only for the Vorna 4 family, whose
// exchange carries them, and the value only of a constant channel.
struct Scope {
    bool archive;
    bool constant;
};

bool isConstant(const PrimCh &channel)
{
    return channel.featsens == 0 || channel.featsens == 8;
}

template <class Record> bool isConstant(const Record &)
{
    return false;
}

// A name or formula as the device holds it: encoded by the model code and cut to its field.
QByteArray deviceForm(const Vorna3Device &device, const QString &text, int length)
{
    char field[FormulaSize];
    device.toDeviceString(text, field, qBound(1, length, int(FormulaSize)));
    return QByteArray(field);
}

bool differs(const Vorna3Device &device, const QVariant &value, const ConfigKey &key,
             const RecordHeader *head, const void *image, int group)
{
    const bool present = value.isValid();
    switch (key.type) {
    case KeyType::FloatText:
        // Exact equality; a NaN on either side never compares equal.
        return !(textToFloat(storedText(value), float(key.compareDefault)) ==
                 floatField(image, key));
    case KeyType::TypedFloat:
        return !((present ? value.toFloat() : float(key.compareDefault)) == floatField(image, key));
    case KeyType::Flag:
        return (present ? storedBool(value) : key.compareDefault != 0) !=
               (intField(image, key) != 0);
    case KeyType::ArhBit:
        return (present ? storedBool(value) : key.compareDefault != 0) != archiveBit(image, key);
    case KeyType::Name: {
        const int length = qMin<int>(device.nameLength, DevNameSize);
        return deviceForm(device, storedText(value), length) !=
               deviceForm(device, head->name, length);
    }
    case KeyType::Formula:
        return deviceForm(device, storedText(value), FormulaSize) != formulaBytes(image, key);
    default: {
        // The stored integer taken in 32 bits against the field in its own width.
        const qint64 stored =
            present ? storedInt(value) : missingInt(key, key.compareDefault, group);
        if (key.type == KeyType::U32)
            return quint32(stored) != quint32(intField(image, key));
        return qint32(stored) != intField(image, key);
    }
    }
}

// Compares the keys of the current group; `entry` names the group in the list.
void compareKeys(const Vorna3Device &device, QSettings &ini, KeyTable keys,
                 const RecordHeader *head, const void *image, const QString &entry, int group,
                 Scope scope, QStringList &out)
{
    for (const ConfigKey &key : keys) {
        if ((key.flags & NeverCompared) || ((key.flags & ComparedForVorna4) && !scope.archive) ||
            ((key.flags & OnlyForConstant) && !scope.constant))
            continue;
        if (differs(device, ini.value(QLatin1String(key.name)), key, head, image, group))
            out << entry + QLatin1Char('.') + QLatin1String(key.name);
    }
}

void compareBlock(const Vorna3Device &device, QSettings &ini, const QString &group, KeyTable keys,
                  const void *block, int number, QStringList &out)
{
    ini.beginGroup(group);
    compareKeys(device, ini, keys, nullptr, block, group, number, {false, false}, out);
    ini.endGroup();
}

// A 32-bit integer key against a value in memory.
void compareInt(QSettings &ini, const char *key, qint64 memory, const QString &entry,
                QStringList &out)
{
    if (qint32(readInt(ini, QLatin1String(key), 0)) != memory)
        out << entry;
}

// The counts in memory decide how many records are visited.
template <class Record, std::size_t N>
void compareRecords(const Vorna3Device &device, QSettings &ini, const Record (&records)[N],
                    int used, QStringList &out)
{
    for (int n = 1; n <= used; ++n) {
        const Record &record = records[n - 1];
        const QString group = numberedGroup(RecordFile<Record>::prefix, n);
        ini.beginGroup(group);
        compareKeys(device, ini, RecordFile<Record>::keys, &record, imageOf(record), group, n,
                    {device.isVorna4(), isConstant(record)}, out);
        ini.endGroup();
    }
}

void compareCounts(const Vorna3Device &device, QSettings &ini, QStringList &out)
{
    const QString group = QLatin1String(configname::structGroup);
    const qint32 counts[] = {device.CntPrimCh, device.CntPipeCh, device.CntSiteCh,
                             device.CntControlCh};
    ini.beginGroup(group);
    for (int i = 0; i < 4; ++i)
        compareInt(ini, configname::counts[i], counts[i],
                   group + QLatin1Char('.') + QLatin1String(configname::counts[i]), out);
    ini.endGroup();
}

void compareUserArea(QSettings &ini, UserArea &area, QStringList &out)
{
    const QString group = QLatin1String(configname::userArea);
    ini.beginGroup(group);
    compareInt(ini, configname::userAreaCount, area.cnt,
               group + QLatin1Char('.') + QLatin1String(configname::userAreaCount), out);
    // The count in memory is listed as it stands, then held to the area's capacity.
    area.cnt = quint16(clampCount(area.cnt, MaxUserArea));
    for (int k = 0; k < area.cnt; ++k) {
        const QString key = numberedGroup(configname::userAreaWord, k);
        if (quint16(readInt(ini, key, 0)) != area.UsData[k])
            out << group + QLatin1Char('.') + key;
    }
    ini.endGroup();
}

void compareGroups(const Vorna3Device &device, QSettings &ini, QStringList &out)
{
    ini.beginGroup(QLatin1String(configname::groups));
    for (int j = 0; j < MaxGroups; ++j) {
        const gui_data_content_t &group = device.groups[j];
        const QString entry = numberedGroup(configname::group, j);
        ini.beginGroup(entry);
        compareInt(ini, configname::groupCount, group.count, entry + QLatin1String(".cnt"), out);
        // The device keeps nothing of an empty group but its count.
        if (group.count != 0) {
            compareKeys(device, ini, configkeys::groupKeys, nullptr, &group, entry, j,
                        {false, false}, out);
            for (int k = 0; k < clampCount(group.count, MaxGroupItems); ++k) {
                const QString item = numberedGroup(configname::item, k);
                ini.beginGroup(item);
                compareKeys(device, ini, configkeys::itemKeys, nullptr, &group.items[k],
                            entry + QLatin1Char('.') + item, k, {false, false}, out);
                ini.endGroup();
            }
        }
        ini.endGroup();
    }
    ini.endGroup();
}

} // namespace

void Vorna3Device::compareWithIni(const QString &fileName, QStringList *differences, bool channels,
                                  bool ports, bool ethernet, bool system, bool userArea,
                                  bool groups)
{
    if (!differences || !(channels || ports || ethernet || system || userArea || groups))
        return;
    // A file that cannot be read verifies nothing: it is one difference, named by its path.
    ConfigFileCopy file(fileName);
    if (!file.holdsConfiguration()) {
        differences->append(fileName);
        return;
    }
    QSettings &ini = file.settings();
    QStringList &out = *differences;

    if (channels) {
        compareCounts(*this, ini, out);
        compareRecords(*this, ini, primCh, inUse(KindPrimCh), out);
        compareRecords(*this, ini, pipeCh, inUse(KindPipe), out);
        compareRecords(*this, ini, siteCh, inUse(KindSite), out);
        compareRecords(*this, ini, controlCh, inUse(KindControl), out);
    }
    if (ports) {
        for (int p = 0; p < MaxSettingCom; ++p)
            compareBlock(*this, ini, numberedGroup(configname::settingCom, p + 1),
                         configkeys::settingComKeys, &settingCom[p], p + 1, out);
    }
    if (ethernet)
        compareBlock(*this, ini, QLatin1String(configname::settingEth), configkeys::settingEthKeys,
                     &settingEth, 0, out);
    if (system)
        compareBlock(*this, ini, QLatin1String(configname::sysConf), configkeys::sysConfKeys,
                     &sysConf, 0, out);
    // The user area goes with the one model code 3, as in the file.
    if (ModelFamily::userAreaInFiles(model)) {
        if (userArea)
            compareUserArea(ini, this->userArea, out);
    } else if (groups) {
        compareGroups(*this, ini, out);
    }
}
