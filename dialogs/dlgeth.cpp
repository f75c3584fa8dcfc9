#include "dialogs/dlgeth.h"

#include "ui_dlgeth.h"

#include <QLineEdit>
#include <limits>

namespace
{

// Stores the address a field's text stands for and shows it back in dotted form. The
// rewrite runs the field's slot once more, which finds the text unchanged and stops.
void takeAddress(QLineEdit *edit, const QString &text, quint32 &field)
{
    field = dlgEth::parseIpText(text);
    edit->setText(dlgEth::formatIpText(field));
}

} // namespace

dlgEth::dlgEth(SettingEth *rec, QWidget *parent) : QDialog(parent), rec(rec), ui(new Ui::dlgEth)
{
    ui->setupUi(this);
    // Each of these runs its slot, which stores the same value back.
    ui->leIP->setText(formatIpText(rec->IPadr));
    ui->leNetMask->setText(formatIpText(rec->NetMask));
    ui->leDNS->setText(formatIpText(rec->IPgtw));
    ui->chbDHCP->setChecked(rec->DHCP != 0);
    ui->chbTCPModbus->setChecked(rec->protokol & 0x01);
    ui->chbUDPModbus->setChecked(rec->protokol & 0x02);
    ui->chbHTTP->setChecked(rec->protokol & 0x04);
    ui->chbNTP->setChecked(rec->protokol & 0x08);
    showNTP(rec->protokol & 0x08);
    ui->leIPNTP1->setText(formatIpText(rec->IPNTP1));
    ui->leIPNTP2->setText(formatIpText(rec->IPNTP2));
    connect(ui->chbDHCP, SIGNAL(toggled(bool)), this, SLOT(setDHCP(bool)));
}

dlgEth::~dlgEth()
{
    delete ui;
}

quint32 dlgEth::parseIpText(const QString &text)
{
    constexpr qint64 tooLarge = qint64(std::numeric_limits<qint32>::max()) + 1;
    quint32 address = 0;
    int pos = 0;
    for (int octet = 0; octet < 4; ++octet) {
        qint64 number = 0;
        bool digits = false;
        for (; pos < text.size(); ++pos) {
            const QChar c = text.at(pos);
            if (c == QLatin1Char('.')) {
                ++pos;
                break;
            }
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                continue;
            digits = true;
            // Stops growing once too large, so no run of digits can overflow.
            if (number < tooLarge)
                number = number * 10 + (c.unicode() - '0');
        }
        const qint64 value = !digits || number >= tooLarge ? 1 : qMin<qint64>(number, 255);
        address |= quint32(value) << (8 * octet);
    }
    return address;
}

QString dlgEth::formatIpText(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg(address >> 24);
}

void dlgEth::setDHCP(bool en)
{
    rec->DHCP = en ? 1 : 0;
}

void dlgEth::on_leIP_textChanged(const QString &arg1)
{
    takeAddress(ui->leIP, arg1, rec->IPadr);
}

void dlgEth::on_leNetMask_textChanged(const QString &arg1)
{
    takeAddress(ui->leNetMask, arg1, rec->NetMask);
}

void dlgEth::on_leDNS_textChanged(const QString &arg1)
{
    takeAddress(ui->leDNS, arg1, rec->IPgtw);
}

void dlgEth::on_chbTCPModbus_toggled(bool checked)
{
    setProtocolBit(0, checked);
}

void dlgEth::on_chbUDPModbus_toggled(bool checked)
{
    setProtocolBit(1, checked);
}

void dlgEth::on_chbHTTP_toggled(bool checked)
{
    setProtocolBit(2, checked);
}

void dlgEth::on_chbNTP_toggled(bool checked)
{
    setProtocolBit(3, checked);
    showNTP(checked);
}

void dlgEth::on_leIPNTP1_textChanged(const QString &arg1)
{
    takeAddress(ui->leIPNTP1, arg1, rec->IPNTP1);
}

void dlgEth::on_leIPNTP2_textChanged(const QString &arg1)
{
    takeAddress(ui->leIPNTP2, arg1, rec->IPNTP2);
}

// Hiding the NTP rows keeps both server addresses.
void dlgEth::showNTP(bool show)
{
    ui->line_NTP->setVisible(show);
    ui->lblNTP1->setVisible(show);
    ui->leIPNTP1->setVisible(show);
    ui->lblNTP2->setVisible(show);
    ui->leIPNTP2->setVisible(show);
}

// Bits 4 to 15 are the device's and pass through.
void dlgEth::setProtocolBit(int bit, bool on)
{
    const quint16 mask = quint16(1u << bit);
    rec->protokol = on ? quint16(rec->protokol | mask) : quint16(rec->protokol & ~mask);
}
