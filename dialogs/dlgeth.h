#ifndef DLGETH_H
#define DLGETH_H

#include "model/records.h"

#include <QDialog>
#include <QString>

namespace Ui
{
class dlgEth;
}

// "Configure port Ethernet device": the device's addresses, DHCP, protocols and NTP
// servers. Every change goes at once into the block the opener passes (its copy). An
// address field always shows the dotted form of what the block holds: whatever is typed
// becomes an address at once and the field is rewritten in that form.
class dlgEth : public QDialog
{
    Q_OBJECT

public:
    explicit dlgEth(SettingEth *rec, QWidget *parent = nullptr);
    ~dlgEth() override;

    // The address a text stands for, first octet in the lowest byte: each octet is the
    // run of digits up to the next "." (other characters are dropped), 1 when it has no
    // digits or does not fit a signed 32-bit number, at most 255.
    static quint32 parseIpText(const QString &text);
    // "a.b.c.d" from the lowest byte up.
    static QString formatIpText(quint32 address);

public slots:
    void setDHCP(bool en);
    void on_leIP_textChanged(const QString &arg1);
    void on_leNetMask_textChanged(const QString &arg1);
    void on_leDNS_textChanged(const QString &arg1);
    void on_chbTCPModbus_toggled(bool checked);
    void on_chbUDPModbus_toggled(bool checked);
    void on_chbHTTP_toggled(bool checked);
    void on_chbNTP_toggled(bool checked);
    void on_leIPNTP1_textChanged(const QString &arg1);
    void on_leIPNTP2_textChanged(const QString &arg1);

private:
    void showNTP(bool show);
    void setProtocolBit(int bit, bool on);

    SettingEth *rec;
    Ui::dlgEth *ui;
};

#endif // DLGETH_H
