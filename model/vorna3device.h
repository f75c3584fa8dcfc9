#ifndef VORNA3DEVICE_H
#define VORNA3DEVICE_H

#include "model/fieldmap.h"
#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QTextCodec;

// Built-in network defaults; they are settings of this program, kept in one place.
namespace DeviceDefaults {
// The link's default device address, and the Ethernet block of a new configuration.
constexpr const char *linkIpAddress = "192.168.1.10";
constexpr quint32 ethAddress = 0x0A01A8C0u;       // 192.168.1.10
// The Ethernet block a Vorna 4 record image starts from before its own fields apply.
constexpr quint32 ethImageAddress = 0x0B01A8C0u;  // 192.168.1.11
constexpr quint32 ethGateway = 0x0101A8C0u;       // 192.168.1.1
constexpr quint32 ethNetMask = 0x00FFFFFFu;       // 255.255.255.0
} // namespace DeviceDefaults

// The one configuration in memory: the tables, the setting blocks, the link settings
// and the state of the device screen. It is also the widget that draws the
// configuration and the object whose methods exchange it with the device and files.
class Vorna3Device : public QWidget
{
    Q_OBJECT

public:
    explicit Vorna3Device(QWidget *parent = nullptr);
    ~Vorna3Device() override;

    // ---- Configuration tables -------------------------------------------------------
    quint8 modified = 0;
    qint32 CntPrimCh = 0;
    qint32 CntPipeCh = 0;
    qint32 CntSiteCh = 0;
    qint32 CntControlCh = 0;
    PrimCh primCh[MaxPrimCh];
    PipeCh pipeCh[MaxPipeCh];
    SiteCh siteCh[MaxSiteCh];
    ControlCh controlCh[MaxControlCh];
    quint32 configSignature = 0;
    gui_data_content_t groups[MaxGroups];
    qint32 hoverKind = KindNone;
    qint32 hoverIndex = -1;
    SettingCom settingCom[MaxSettingCom];
    quint8 ExtDev[8];
    SettingEth settingEth;
    quint8 sysChanged = 0;
    SysConf sysConf;
    quint32 serialNumber = 0;
    quint16 firmwareVersion = 0;
    quint16 madeDate = 0; // year << 9 | month << 5 | day
    quint16 model = 3;
    quint16 nameLength = 16;

    // ---- Link settings ----------------------------------------------------------------
    qint32 typeConnection = 0; // 0 serial port, 1 TCP, 2 UDP
    quint8 netAddr = 1;
    QString portName;
    qint32 baudRate = 115200;
    QString ipAddr;

    UserArea userArea;
    QTextCodec *codec = nullptr; // Windows-1251, for Vorna 3 names; owned by the toolkit
    qint32 selKind = KindNone;
    qint32 selIndex = -1;
    quint8 hovered = 0;
    qint32 errorCount = 0;
    FieldMap fieldMaps[FieldMapCount];
    quint32 mediumFlags[MediumCount];
    qint32 timeout = 1000;
    qint32 repeat = 3;

    // ---- Model family -----------------------------------------------------------------
    bool isVorna4() const { return (model >> 4) == 4; }

    // ---- Record-image defaults ----------------------------------------------------------
    void defaultPrimCh(PrimChImage &image, int type, int input);
    void defaultPipe(PipeChImage &image, int medium, int firstChannel);
    void defaultSite(SiteChImage &image, int type, int firstPipe);
    void defaultControl(ControlChImage &image, int index);
    void defaultSettingCom(int port);
    void defaultGroupHeader(int group);
    void defaultSysConf();
    void defaultSettingEth();

    // ---- Measuring inputs ---------------------------------------------------------------
    enum InputClass { CurrentInput, ResistanceInput, FrequencyInput };
    // The next free input of a class, looking at the first `channels` primary channels.
    int nextInput(InputClass cls, int channels) const;

    // ---- Value helpers ------------------------------------------------------------------
    void toDeviceString(const QString &text, char *dest, int length = 0) const;
    static int baudByIndex(int index);

    // ---- Record operations --------------------------------------------------------------

    // ---- Consistency check and formula checker ------------------------------------------

    // ---- Message catalogue --------------------------------------------------------------

    // ---- Configuration files and value texts --------------------------------------------

    // ---- Device exchange ----------------------------------------------------------------

    // ---- Device screen ------------------------------------------------------------------

signals:
    void setErr(const QString &text, int timeout);
    void editch(int kind, int index);
    void pressconfig();
    void setProgress(int percent);

private:
    void buildFieldMaps();
};

#endif // VORNA3DEVICE_H
