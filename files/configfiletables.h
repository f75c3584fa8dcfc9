#ifndef CONFIGFILETABLES_H
#define CONFIGFILETABLES_H

#include "model/records.h"

#include <QString>

class Vorna3Device;

// The part of a configuration that a configuration file carries, held apart from the
// device object. The reader fills a copy of the configuration and hands it over only
// when the whole file was read, so a failed read leaves the configuration as it was.
struct ConfigTables {
    quint16 model;
    quint16 nameLength;
    qint32 CntPrimCh;
    qint32 CntPipeCh;
    qint32 CntSiteCh;
    qint32 CntControlCh;
    PrimCh primCh[MaxPrimCh];
    PipeCh pipeCh[MaxPipeCh];
    SiteCh siteCh[MaxSiteCh];
    ControlCh controlCh[MaxControlCh];
    gui_data_content_t groups[MaxGroups];
    SettingCom settingCom[MaxSettingCom];
    SettingEth settingEth;
    SysConf sysConf;
    UserArea userArea;
    // The formula texts read for the sites; their device fields are made on handing over,
    // when the model code that chooses the encoding is the device object's.
    QString formula[MaxSiteCh];

    explicit ConfigTables(const Vorna3Device &device);
    // Copies everything into the device object and makes from their texts the device
    // name fields of every slot and the formula fields of the records in use.
    void applyTo(Vorna3Device &device) const;
};

#endif // CONFIGFILETABLES_H
