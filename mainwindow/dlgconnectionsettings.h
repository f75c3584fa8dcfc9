#ifndef DLGCONNECTIONSETTINGS_H
#define DLGCONNECTIONSETTINGS_H

#include <QDialog>
#include <QString>

namespace Ui
{
class DlgConnectionSettings;
}

// "Communications settings": how the program reaches the device and what a device
// exchange covers. It edits copies of the link settings and of the main window's six
// exchange flags; the main window reads the members back when the dialog is accepted.
// The dialog reads and writes no file and talks to no device.
class DlgConnectionSettings : public QDialog
{
    Q_OBJECT

public:
    // deviceModel, the model code of the configuration in memory, only chooses which of
    // the user-area and screen-group check boxes shows.
    DlgConnectionSettings(int typeConnection, int baudRate, int deviceModel, const QString &ipAdr,
                          quint8 netAdr, int timeout, int repeat, bool channelEn, bool comPortsEn,
                          bool ethEn, bool sysEn, bool userAreaEn, bool screenEn,
                          QWidget *parent = nullptr);
    ~DlgConnectionSettings() override;

    // The chosen serial port; empty when the computer lists none.
    QString portName() const;
    // Says in the window that the values shown are the defaults, not the saved settings,
    // which could not be read.
    void noteDefaults();
    // Says in the window that the values shown are the defaults, as the saved settings'
    // file gave none.
    void noteNoValues();

    Ui::DlgConnectionSettings *ui;
    int typeConnection; // 0 serial port, 1 TCP, 2 UDP
    int baudRate;
    int timeout; // answer time-out, ms
    int repeat;  // tries per request
    bool channelEn;
    bool comPortsEn;
    bool ethEn;
    bool sysEn;
    bool userAreaEn;
    bool screenEn;
    QString ipAdr; // as typed, not validated
    quint8 netAdr;

public slots:
    void updateAvaiblePorts();
    void setTypeConnection(int typeconn);
    void setComConnection(bool En);
    void setTCPConnection(bool En);
    void setUDPConnection(bool En);
    void setNetAdr(int adr);
    void setIPAdr(QString ipadr);
    void setTimeout(int val);
    void setRepeat(int val);
    void on_cbxChannelEn_clicked(bool checked);
    void on_cbxComPortsEn_clicked(bool checked);
    void on_cbxEthEn_clicked(bool checked);
    void on_cbxSysEn_clicked(bool checked);
    void on_cbxUserAreaEn_clicked(bool checked);
    void on_cbxScreenEn_clicked(bool checked);
    void on_cbxBaudRate_currentTextChanged(const QString &text);
};

#endif // DLGCONNECTIONSETTINGS_H
