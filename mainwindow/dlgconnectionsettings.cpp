#include "mainwindow/dlgconnectionsettings.h"

#include "model/family.h"
#include "ui_dlgconnectionsettings.h"

#include <QSerialPortInfo>

#include <algorithm>

DlgConnectionSettings::DlgConnectionSettings(int typeConnection, int baudRate, int deviceModel,
                                             const QString &ipAdr, quint8 netAdr, int timeout,
                                             int repeat, bool channelEn, bool comPortsEn,
                                             bool ethEn, bool sysEn, bool userAreaEn, bool screenEn,
                                             QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgConnectionSettings), typeConnection(typeConnection),
      baudRate(baudRate), timeout(timeout), repeat(repeat), channelEn(channelEn),
      comPortsEn(comPortsEn), ethEn(ethEn), sysEn(sysEn), userAreaEn(userAreaEn),
      screenEn(screenEn), ipAdr(ipAdr), netAdr(netAdr)
{
    ui->setupUi(this);
    ui->lblDefaults->hide();
    updateAvaiblePorts();
    setTypeConnection(typeConnection);

    ui->leIPAddr->setText(ipAdr);
    ui->spbNetAdr->setValue(netAdr);
    // A speed the list does not offer leaves the form's choice showing; the member keeps
    // the speed passed in until the user picks one.
    const int baudIndex = ui->cbxBaudRate->findText(QString::number(baudRate));
    if (baudIndex >= 0)
        ui->cbxBaudRate->setCurrentIndex(baudIndex);

    const bool vorna4 = ModelFamily::isVorna4(deviceModel);
    ui->cbxUserAreaEn->setHidden(vorna4);
    ui->cbxScreenEn->setHidden(!vorna4);

    ui->cbxChannelEn->setChecked(channelEn);
    ui->cbxComPortsEn->setChecked(comPortsEn);
    ui->cbxEthEn->setChecked(ethEn);
    ui->cbxSysEn->setChecked(sysEn);
    ui->cbxUserAreaEn->setChecked(userAreaEn);
    ui->cbxScreenEn->setChecked(screenEn);
    ui->spbTimeout->setValue(timeout);
    ui->spbRepeat->setValue(repeat);

    // Connected last, so that the members keep what was passed in until the user changes
    // a field: a spin box shows a value out of its bounds clamped, the member stays.
    connect(ui->tbUpdateComPort, SIGNAL(clicked()), this, SLOT(updateAvaiblePorts()));
    connect(ui->rbtComPort, SIGNAL(clicked(bool)), this, SLOT(setComConnection(bool)));
    connect(ui->rbtTCPIP, SIGNAL(clicked(bool)), this, SLOT(setTCPConnection(bool)));
    connect(ui->rbtUDPIP, SIGNAL(clicked(bool)), this, SLOT(setUDPConnection(bool)));
    connect(ui->spbNetAdr, SIGNAL(valueChanged(int)), this, SLOT(setNetAdr(int)));
    connect(ui->leIPAddr, SIGNAL(textChanged(QString)), this, SLOT(setIPAdr(QString)));
    connect(ui->spbTimeout, SIGNAL(valueChanged(int)), this, SLOT(setTimeout(int)));
    connect(ui->spbRepeat, SIGNAL(valueChanged(int)), this, SLOT(setRepeat(int)));
}

DlgConnectionSettings::~DlgConnectionSettings()
{
    delete ui;
}

QString DlgConnectionSettings::portName() const
{
    return ui->cbxComPort->currentText();
}

void DlgConnectionSettings::noteDefaults()
{
    ui->lblDefaults->show();
    // The note takes as many lines as the window's width leaves it, which the layout's
    // minimum does not count: the window grows by them, or the fields below would be
    // squeezed.
    layout()->activate();
    resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
}

void DlgConnectionSettings::noteNoValues()
{
    ui->lblDefaults->setText(tr("The file of the saved connection settings holds none of them: "
                                "the values shown are the defaults."));
    noteDefaults();
}

// A refresh keeps the chosen port while it is still there; otherwise the first port
// found is current.
void DlgConnectionSettings::updateAvaiblePorts()
{
    const QString chosen = ui->cbxComPort->currentText();
    ui->cbxComPort->clear();
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        ui->cbxComPort->addItem(port.portName());
        if (port.portName() == chosen)
            ui->cbxComPort->setCurrentIndex(ui->cbxComPort->count() - 1);
    }
}

// 0 shows the serial line's fields, any other value the IP address; a value other than
// 0 and 1 shows the UDP choice and is kept as it is.
void DlgConnectionSettings::setTypeConnection(int typeconn)
{
    typeConnection = typeconn;
    const bool serial = typeconn == 0;
    if (serial)
        ui->rbtComPort->setChecked(true);
    else if (typeconn == 1)
        ui->rbtTCPIP->setChecked(true);
    else
        ui->rbtUDPIP->setChecked(true);
    ui->leIPAddr->setHidden(serial);
    ui->cbxBaudRate->setHidden(!serial);
    ui->cbxComPort->setHidden(!serial);
    ui->lblBaud->setHidden(!serial);
    ui->tbUpdateComPort->setHidden(!serial);
}

void DlgConnectionSettings::setComConnection(bool En)
{
    if (En)
        setTypeConnection(0);
}

void DlgConnectionSettings::setTCPConnection(bool En)
{
    if (En)
        setTypeConnection(1);
}

void DlgConnectionSettings::setUDPConnection(bool En)
{
    if (En)
        setTypeConnection(2);
}

void DlgConnectionSettings::setNetAdr(int adr)
{
    netAdr = quint8(adr & 0xFF);
}

void DlgConnectionSettings::setIPAdr(QString ipadr)
{
    ipAdr = ipadr;
}

void DlgConnectionSettings::setTimeout(int val)
{
    timeout = val;
}

void DlgConnectionSettings::setRepeat(int val)
{
    repeat = val;
}

void DlgConnectionSettings::on_cbxChannelEn_clicked(bool checked)
{
    channelEn = checked;
}

void DlgConnectionSettings::on_cbxComPortsEn_clicked(bool checked)
{
    comPortsEn = checked;
}

void DlgConnectionSettings::on_cbxEthEn_clicked(bool checked)
{
    ethEn = checked;
}

void DlgConnectionSettings::on_cbxSysEn_clicked(bool checked)
{
    sysEn = checked;
}

void DlgConnectionSettings::on_cbxUserAreaEn_clicked(bool checked)
{
    userAreaEn = checked;
}

void DlgConnectionSettings::on_cbxScreenEn_clicked(bool checked)
{
    screenEn = checked;
}

// A text that is no number gives 0.
void DlgConnectionSettings::on_cbxBaudRate_currentTextChanged(const QString &text)
{
    baudRate = text.toInt();
}
