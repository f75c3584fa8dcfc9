#ifndef VORNA3DEVICE_H
#define VORNA3DEVICE_H

#include "model/archiverecords.h"
#include "model/family.h"
#include "model/fieldmap.h"
#include "model/records.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QAction;
class QColor;
class QContextMenuEvent;
class QImage;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTextCodec;
class Error;
class Modbus;
class SerialPortConnection;
class TcpIpConnection;
class UdpIpConnection;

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
    // Records in use of a kind (KindPrimCh, KindPipe, KindSite, KindControl; 0 for any
    // other): its count held to its table. The readers of files and of the device hold
    // the counts there already, but one set from outside is kept as it stands, and every
    // index below this number is still a slot.
    int inUse(int kind) const;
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
    // Why the link settings may not be used now, as the status line says it; empty when
    // they may. Whoever keeps the settings sets it on linkOpening: while it is set no link
    // is opened, and the operations give it in place of a lost connection.
    QString linkRefusal;

    UserArea userArea;
    QTextCodec *codec = nullptr; // Windows-1251, for Vorna 3 names; owned by the toolkit
    qint32 selKind = KindNone;
    qint32 selIndex = -1;
    quint8 hovered = 0;
    qint32 errorCount = 0;
    QString lastLinkError; // the text of the last failed request of the operation
    // That request was answered, with a Modbus exception: the device is there and refused.
    bool lastLinkRefused = false;
    // The text of the exception with which the device answered the link's identification
    // probe; empty when the probe was answered, went unanswered or was never sent.
    QString probeRefusal;
    // The last configuration read got past the device's identification: from there on it
    // changes memory, whether it ends whole or not.
    bool configReadIdentified = false;
    // Why the last configuration write sent nothing to the device it reached: the device
    // is of the other family than the configuration, or did not say what it is. Empty
    // otherwise; cleared when a link opens.
    QString writeRefusal;
    FieldMap fieldMaps[FieldMapCount];
    quint32 mediumFlags[MediumCount];
    qint32 timeout = 1000;
    qint32 repeat = 3;

    // ---- Model family -----------------------------------------------------------------
    // The tests of model/family.h on this configuration's model code.
    bool isVorna3() const { return ModelFamily::isVorna3(model); }
    bool isVorna4() const { return ModelFamily::isVorna4(model); }
    bool hasUtf8Names() const { return ModelFamily::hasUtf8Names(model); }
    // Sets the model code and the name length of its family. The records stay, and so do
    // their display names: when the family changes, the device name field of every record
    // is made again from its display name in the new family's encoding, cut to its field
    // at a whole character.
    void setFamily(quint16 newModel);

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
    // A device text field back as text: at most `length` bytes, up to the first NUL,
    // decoded as the family writes it.
    QString fromDeviceString(const char *field, int length) const;
    static int baudByIndex(int index);

    // ---- Record operations --------------------------------------------------------------
    // Add operations never fail: on a full table the last slot is written again. They
    // return the 1-based number of the slot written; an empty name becomes that number
    // (the heat-site add keeps an empty name). Indices are 0-based, numbers 1-based; an
    // index or number outside its table makes an operation do nothing.
    int addPrimCh(int type, QString &name, int sensorKind);
    int addConstant(int type, QString &name, float value);
    int addPipe(int medium, QString &name, int metod, int dpCount);
    void setPrimCh(int index, const PrimChImage *image);
    void setPipe(int index, const PipeChImage *image, bool withChannels);
    int findPrimChByType(int from, int type) const; // number, or -1
    int primChNumberByType(int type) const;         // number, or 0
    int addHeatSite(int siteType, QString &name, int supplyCount, int returnCount,
                    int feedCount);
    int addFormulaSite(QString &name, QString &formula);
    // typeAcc: 0 result with accumulation, 1 with averaging; archiveRules: the whole word.
    void setFormulaSite(int index, const QString &name, const QString &formula, int typeAcc,
                        int archiveRules);
    void setSite(int index, const SiteChImage *image);
    int addControl(int type, QString &name);
    void setControl(int index, const ControlCh *record);

    // The records an add would append with the tables as they are: an opener refuses the
    // add when they do not fit, before a full table makes the add write a record again.
    struct AddNeeds {
        int primCh = 0, pipes = 0, sites = 0, controls = 0;
        AddNeeds &operator+=(const AddNeeds &o)
        {
            primCh += o.primCh, pipes += o.pipes, sites += o.sites, controls += o.controls;
            return *this;
        }
    };
    AddNeeds pipeNeeds(int medium, int metod, int dpCount) const;
    AddNeeds heatSiteNeeds(int siteType, int supplyCount, int returnCount, int feedCount) const;
    bool hasRoomFor(const AddNeeds &needs) const;

    // Deleting a pipeline or site also deletes the records that only it used.
    void deletePrimCh(int number);
    void deletePipe(int number);
    void deleteSite(int number);
    void deleteControl(int number);

    enum InsertResult {
        Inserted,          // the new record is in place and every reference follows
        InsertRefused,     // nothing changed: the table is full or the number is outside it
        InsertFormulaKept  // inserted, but a formula that would outgrow its field was kept
    };
    // Inserts a new record as record `number`, moving that one and those after it up.
    InsertResult insertPrimCh(int number);
    InsertResult insertPipe(int number);
    InsertResult insertSite(int number);
    InsertResult insertControl(int number);

    // Renumbering after deleting (delta -1) or inserting (delta +1) record `number`, in
    // records, formulas and control channels; the user area and screen signals keep
    // their numbers. False when a formula was kept because it would outgrow its field.
    bool renumberPrimRefs(int number, int delta);
    bool renumberPipeRefs(int number, int delta);
    bool renumberSiteRefs(int number, int delta);
    // True when no record, formula or control channel refers to the record.
    bool isPrimChFree(int number) const;
    bool isPipeFree(int number) const;
    bool isSiteFree(int number) const;

    // ---- Consistency check and formula checker ------------------------------------------
    // Checks the whole configuration, corrects what it can in place and appends every
    // finding to the text as a rich-text line.
    void testConfig(QString &text);
    // Flow-element checks of one pipeline (0-based index); true when a finding was made.
    bool checkPipeMethod(int pipe, QString &text);
    bool checkOrifice(int pipe, QString &text);
    bool checkNominalSize(int pipe, QString &text);
    // Checks the formula of a formula node (0-based index), writes its operators in
    // output order into the node's tokens and appends at most one finding.
    void compileFormula(quint8 site, QString &text);

private:
    void checkPrimChannels(QString &text);
    void checkPrimCh(int index, quint8 *inputOwner, QString &text);
    void checkPrimInput(int index, QString &text);
    void checkPipelines(QString &text);
    void checkPipe(int pipe, QString &text);
    void checkPipeSensors(int pipe, QString &text);
    void checkPipeConstants(int pipe, QString &text);
    void checkPipeGasComponents(int pipe, QString &text);
    void checkPipeFlow(int pipe, QString &text);
    void checkSites(QString &text);
    void checkSite(int index, QString &text);
    void checkSiteKinds(QString &text);
    void checkControlChannels(QString &text);
    void checkControl(int index, QString &text);
    // The channel references of a pipeline image's defaults, for any medium but the tray.
    void defaultPipeChannels(PipeChImage &image, int channels, int firstChannel);
    // Type of the primary channel with a 1-based number, -1 for a number not in use.
    int primTypeOf(int number) const;
    bool primTypeIn(int number, std::initializer_list<int> types) const;
    // A reference that is set (not 0) and names no channel in use of one of the types.
    bool wrongReference(int number, std::initializer_list<int> types) const;
    // Medium of the pipeline with a 1-based number, -1 for a number not in use.
    int pipeMediumOf(int number) const;
    // Ends a device name where its field ends, at a whole character.
    void endDeviceName(char *devName) const;
    // A field that is not a number holds 0 afterwards.
    static void clearNaN(std::initializer_list<float *> fields);

public:

    // ---- Message catalogue --------------------------------------------------------------
    // Translated name of a configuration section followed by the 1-based record number.
    static QString sectionName(int section, int index);
    // Appends one check finding, device error or event as a line of plain or rich text.
    static void formatDeviceMessage(QString &out, quint32 time, quint16 kind, int code,
                                    int section, int row, int param, float oldValue,
                                    float newValue, bool showEdge, bool html);

    // ---- Configuration files and value texts --------------------------------------------
    // configuration file: the INI file of one group per record and block. Saving merges
    // into a file at the path; false when it cannot be written or holds faulty lines. A
    // file that may be written but not read is saved whole. One that could not be opened
    // or read otherwise is kept. When the save fails, `reason`, when given, takes the
    // system's words for why: the file could not be opened, read or written.
    // Both go through a working copy in the temporary folder: when that copy is what
    // failed, `copyError` takes the system's words for it, else it is left alone.
    bool saveConfigIni(const QString &fileName, QString *copyError = nullptr,
                       QString *reason = nullptr) const;
    // The save entry: the text description for the suffix "txt" exactly, else the
    // configuration file, with its `copyError` and `reason`.
    bool saveConfig(const QString &fileName, QString *copyError = nullptr,
                    QString *reason = nullptr) const;
    // Reads a configuration file; false when it cannot be read, is no configuration file
    // or holds a faulty line, and then the configuration is as it was. A file that could
    // not be read gives `reason`, when given, the system's words for why (see
    // ConfigFileCopy::refusal); one read whole leaves it empty.
    bool loadConfigIni(const QString &fileName, QString *copyError = nullptr,
                       QString *reason = nullptr);
    // Appends to `differences` "group.key" for each value of the chosen sections that
    // differs between the file and memory; an unreadable file appends its path.
    void compareWithIni(const QString &fileName, QStringList *differences, bool channels,
                        bool ports, bool ethernet, bool system, bool userArea, bool groups);

    // value texts: the words of coded values. A record number n is 1-based; a number
    // outside the records, or a value without a word, gives the empty text.
    QString mediumText(int n) const;
    QString flowMethodText(int n) const;
    QString pipeMaterialText(int n) const;
    QString taperMaterialText(int n) const;
    QString varErrText(int n) const;
    QString leadSensorText(int n) const;
    QString registrationText(int n) const;
    QString siteTypeText(int n) const;
    QString scaleText(int n) const;
    QString controlTypeText(int n) const;
    QString polarityText(int n) const;
    QString quantityText(int n) const;
    QString sensorCurveText(int n) const;
    QString inputTypeText(int n) const;
    static QString materialText(int material);
    static QString parityText(int parity);
    static QString onOffText(int flag);
    static QString accumulationText(int typeAcc);
    static QString contingencyText(int mode);
    static QString accidentText(int mode);
    static QString ipText(quint32 address);
    QString portProtocolText(int port) const;
    // One line naming the archived value kind of record `index` (0-based) of `kind`.
    QString archiveValueText(int kind, int index) const;
    static QString signalRefText(quint16 reference);
    QString pressureUnitText() const;
    QString volumeUnitText() const;
    QString heatUnitText() const;
    QString timeFormatText() const;
    QString ethProtocolText() const;

    // text description: the configuration as a readable text file, never read back. A
    // failed save leaves errno at its cause.
    bool saveConfigText(const QString &fileName) const;


    // ---- Device exchange ----------------------------------------------------------------
    // Field maps: the map of a device record kind (kind 8: ports 0..2, Ethernet above;
    // FieldMapCount for none), the image its offsets apply to, and the place of one field
    // number of a record (in a screen group also the signal numbers); none when absent.
    static FieldMapKind fieldMapOf(int deviceKind, int index);
    char *imageOf(FieldMapKind map, int index);
    char *fieldAddress(FieldMapKind map, int index, int number, const FieldMapEntry **entry);

    // The bracket of every device operation: open the link by the link settings and
    // probe the device; report a failed request; close and release the link.
    bool openLink();
    void closeLink();
    void reportLinkError(Error *error);
    // What an operation says when openLink gave it no link: why the link settings may not
    // be used, the device's refusal of the probe, or no connection.
    QString noLinkText() const;
    // The closing text of a transfer by its failed requests: their number, or success.
    QString transferSummary() const;
    // Requests on the open link to netAddr with the link's time-out (timeoutMs when
    // above 0) and tries; the register data go to or come from ioBuffer at a byte
    // offset. A failure is reported and counted; the result tells success.
    bool readRegisters(quint16 start, int count, int offset = 0);
    bool writeRegisters(quint16 start, int count, int offset = 0, int timeoutMs = 0);
    bool writeWord(quint16 start, quint16 value);
    // zoneDiff and timeAsOleDate from the device, for a caller at zoneMinutes east of UTC.
    bool readZoneCorrection(int zoneMinutes);

    // The I/O buffer: readers at a byte offset (0 beyond the buffer) and writers that
    // append at ioLength (nothing when the buffer is full). Words high byte first,
    // 32-bit values low register first, 64-bit values lowest register first.
    quint16 bufferWord(int offset) const;
    quint32 bufferDword(int offset) const;
    float bufferFloat(int offset) const;
    double bufferDouble(int offset) const;
    quint32 bufferTime(int offset) const;
    void putByte(quint8 value);
    void putWord(quint16 value);
    void putDword(quint32 value);
    void putFloat(float value);
    void putBytes(const char *data, int length);
    void appendTime(quint32 seconds);

    // Configuration transfer; the flags choose records, serial ports, Ethernet, system
    // settings, user area and screen groups. Each returns its status text.
    QString readConfigFromDevice(bool channels, bool ports, bool ethernet, bool system,
                                 bool userArea, bool groups);
    QString writeConfigToDevice(bool channels, bool ports, bool ethernet, bool system,
                                bool userArea, bool groups);
    QString sendDeviceCommands(bool channels, bool ports, bool ethernet, bool system);
    // Steps inside an open link. requestField and requestRecord return true when they failed.
    // The identification block into ioBuffer, the first request of a transfer; the model
    // code it holds.
    bool readIdentificationBlock();
    int identifiedModel() const;
    // Why a transfer stopped before the device said what it is, with the failed request's
    // error: refused (an exception) or unanswered.
    static QString identificationFailure(bool refused, const QString &error);
    void readConfigSignature();
    void writeField(int kind, int index, int number, int size, const char *data);
    bool requestField(int kind, int index, int number, int size);
    bool requestRecord(int kind, int index);
    int readBlockSize(bool check);
    // A Vorna 4 record image into out (room for IoBufferSize bytes); its length.
    int buildRecordImage(int kind, int index, char *out);
    // A Vorna 4 record image of `length` bytes into the record; the walk never reads
    // past them. -1 for a broken image, else the number of entries passed over.
    int parseRecordImage(int kind, int index, const char *image, int length);
    // One record or setting block by the family's exchange: field by field (Vorna 3)
    // or as a record image (Vorna 4; false when its request failed); a screen group
    // in up to four pieces.
    void readRecordFields(int kind, int index);
    bool readRecordImage(int kind, int index);
    void readGroup(int index);
    void writeRecordFields(int kind, int index);
    void writeRecordImage(int kind, int index);
    void writeGroup(int index);
    // The display name (and a formula node's formula) from the device image just read.
    void takeDeviceNames(int kind, int index);

    // Current values, totals, work time, constants, clock and pressure configuration.
    QString readOperativeData();
    QString readPipeChannelValues(int pipe, float values[5]);
    double readTotal(int kind, int index, int which);
    float readWorkTime();
    float readConstant(int channel);
    void writeConstant(int channel, float value);
    void syncDeviceTime(quint32 seconds, int zoneMinutes);
    void sendPressConfig(int command);
    quint32 readDeviceTime();

    // archives: main archives (full records and channel series), event archives and
    // active errors. The caller owns the arrays (room for MaxArchiveRecords, or
    // MaxActiveErrors) and sets the count to 0; the records are stored from the array's
    // start in time order, each adding 1 to the count. zoneMinutes is the caller's UTC
    // offset; start and stop are seconds. Each returns its status text.
    QString readArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                        ArchiveRecord *records, int *count);
    QString readChannelArchive(int archive, int channelKind, int channel, int zoneMinutes,
                               quint32 start, quint32 stop, ChannelArchiveRecord *records,
                               int *count);
    QString readEventArchive(int archive, int zoneMinutes, quint32 start, quint32 stop,
                             EventRecord *records, int *count);
    // The record is left as it was when nothing valid was read.
    QString readFirstEvent(int archive, int zoneMinutes, EventRecord *record);
    // Sets the count to the errors listed.
    QString readActiveErrors(int zoneMinutes, EventRecord *records, int *count);
    // Steps inside an open link. A request is valid when its answer is fresh and echoes
    // it; positioning (kind 16) carries the time.
    bool archiveRequest(int requestKind, int archive, int channelKind, int channel, quint32 time);
    bool eventArchiveRequest(int requestKind, int archive, quint32 time);
    bool seekArchive(int archive, int channelKind, int channel, quint32 time);
    bool seekEventArchive(int archive, quint32 time);
    bool requestFirstEvent(int archive);
    bool requestNextRecord(int archive, int channelKind, int channel);
    bool requestNextEvent(int archive);
    // The last answer into a record; its status.
    int takeArchiveRecord(ArchiveRecord *record) const;
    int takeChannelRecord(ChannelArchiveRecord *record) const;
    int takeEventRecord(EventRecord *record) const;
    ArchiveAnswer archiveAnswer; // the last main-archive answer
    EventAnswer eventAnswer;     // the last event-archive answer
    // Whether the last window read (readArchive, readChannelArchive, readEventArchive)
    // stopped short of its window: on a failure (no link, a failed request, an error
    // status) or with its room full. Reaching the end of the window or of the archive is
    // no cut, nor is an empty archive.
    bool archiveReadCut = false;

    // Exchange state: the link objects exist only inside one device operation.
    enum : int { IoBufferSize = 1024 };
    SerialPortConnection *serialConnection = nullptr;
    TcpIpConnection *tcpConnection = nullptr;
    UdpIpConnection *udpConnection = nullptr;
    Modbus *modbus = nullptr;
    char ioBuffer[IoBufferSize] = {};
    int ioLength = 0;
    quint16 requestCounter = 0; // last archive request
    quint16 lastRecordNo = 0;   // record number of the last archive answer
    bool timeAsOleDate = false; // device times are OLE dates, not seconds
    qint16 zoneDiff = 0;        // caller's UTC offset less the device's zone, minutes

    // ---- Device screen ------------------------------------------------------------------
    // Marks of the terminal strip, one paint long: measuring inputs 1..16, control
    // output 1, the extension; 0 not used, 1 used, 2 used by the record under the pointer.
    enum : int { TerminalMarkCount = 18 };
    using TerminalMarks = int[TerminalMarkCount];

    void drawRecordIcon(QPainter &painter, const QColor &colour, int index,
                        const RecordHeader &header, const QImage &image, bool crossed) const;
    void markChannelInput(int number, TerminalMarks &marks) const;
    void markPipeInputs(int number, TerminalMarks &marks) const;
    void markSiteInputs(int index, TerminalMarks &marks) const;
    // Selects the record whose icon the last paint placed at the point, or none.
    void hitTest(int x, int y);
    // Delete and insert on the selected record (nothing when it names no record); a
    // delete leaves nothing selected. Both repaint.
    void deleteSelected();
    void insertSelected();
    // Forgets the record under the pointer and repaints: the pointer left, or the
    // configuration it pointed into was replaced.
    void clearHover();

public slots:
    void contextmnu(QAction *pAction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;

signals:
    void setErr(const QString &text, int timeout);
    void editch(int kind, int index);
    void pressconfig();
    void setProgress(int percent);
    // Every exchange opens the link first; whoever keeps the link settings may bring
    // them up to date here, before they are used.
    void linkOpening();
    // The device screen changed the configuration (a record deleted or inserted, a
    // pipeline taken out of or into service).
    void configChanged();

private:
    void buildFieldMaps();
};

#endif // VORNA3DEVICE_H
