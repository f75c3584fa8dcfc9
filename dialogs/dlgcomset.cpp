#include "dialogs/dlgcomset.h"

#include "model/family.h"
#include "model/valuehelpers.h"
#include "ui_dlgcomset.h"

namespace
{

// A stored value beyond a spin box's range shows at the nearest end; the record keeps
// it until the user changes the spin box. Computed wide, so no stored value overflows.
void showBounded(QSpinBox *spin, qint64 value)
{
    spin->setValue(int(qBound<qint64>(spin->minimum(), value, spin->maximum())));
}

} // namespace

dlgComSet::dlgComSet(SettingCom *ports, int model, uchar *extDev, QWidget *parent)
    : QDialog(parent), ports(ports), extDev(extDev), ui(new Ui::dlgComSet)
{
    // The baud-rate slots are connected by name here, so loading a stored rate other
    // than the form's 38400 rewrites that port's symbol time-out.
    ui->setupUi(this);

    const bool vorna4 = ModelFamily::isVorna4(model);
    for (int port = 0; port < MaxSettingCom; ++port)
        loadPort(port, vorna4);
    chProt3(ports[2].protokol);
    ui->cbxExtDrv->setCurrentIndex(extDev[0]);

    // Connected after loading, so that loading writes nothing more into the records.
    connect(ui->spbCom1NBits, SIGNAL(valueChanged(int)), this, SLOT(setNBit1(int)));
    connect(ui->spbCom2NBits, SIGNAL(valueChanged(int)), this, SLOT(setNBit2(int)));
    connect(ui->spbCom3NBits, SIGNAL(valueChanged(int)), this, SLOT(setNBit3(int)));
    connect(ui->cbxCom1Par, SIGNAL(currentIndexChanged(int)), this, SLOT(setPar1(int)));
    connect(ui->cbxCom2Par, SIGNAL(currentIndexChanged(int)), this, SLOT(setPar2(int)));
    connect(ui->cbxCom3Par, SIGNAL(currentIndexChanged(int)), this, SLOT(setPar3(int)));
    connect(ui->spbCom1Stp, SIGNAL(valueChanged(int)), this, SLOT(setStp1(int)));
    connect(ui->spbCom2Stp, SIGNAL(valueChanged(int)), this, SLOT(setStp2(int)));
    connect(ui->spbCom3Stp, SIGNAL(valueChanged(int)), this, SLOT(setStp3(int)));
    connect(ui->spbCom1Delay, SIGNAL(valueChanged(int)), this, SLOT(setDelay1(int)));
    connect(ui->spbCom2Delay, SIGNAL(valueChanged(int)), this, SLOT(setDelay2(int)));
    connect(ui->spbCom3Delay, SIGNAL(valueChanged(int)), this, SLOT(setDelay3(int)));
    connect(ui->spbCom1Adr, SIGNAL(valueChanged(int)), this, SLOT(setAdr1(int)));
    connect(ui->spbCom2Adr, SIGNAL(valueChanged(int)), this, SLOT(setAdr2(int)));
    connect(ui->spbCom3Adr, SIGNAL(valueChanged(int)), this, SLOT(setAdr3(int)));
    connect(ui->spbCom1SymTo, SIGNAL(valueChanged(int)), this, SLOT(setSymTo1(int)));
    connect(ui->spbCom2SymTo, SIGNAL(valueChanged(int)), this, SLOT(setSymTo2(int)));
    connect(ui->spbCom3SymTo, SIGNAL(valueChanged(int)), this, SLOT(setSymTo3(int)));
    connect(ui->cbxCom1Protocol, SIGNAL(currentIndexChanged(int)), this, SLOT(setProt1(int)));
    connect(ui->cbxCom3Protocol, SIGNAL(currentIndexChanged(int)), this, SLOT(setProt3(int)));
    connect(ui->spbExtDrv, SIGNAL(valueChanged(int)), this, SLOT(setExtDev(int)));
    connect(ui->cbxExtDrv, SIGNAL(currentIndexChanged(int)), this, SLOT(setExtDevVal(int)));
}

dlgComSet::~dlgComSet()
{
    delete ui;
}

dlgComSet::PortWidgets dlgComSet::portWidgets(int port) const
{
    switch (port) {
    case 0:
        return {ui->cbxCom1Baud,  ui->spbCom1NBits, ui->cbxCom1Par,   ui->spbCom1Stp,
                ui->spbCom1Delay, ui->spbCom1Adr,   ui->spbCom1SymTo, ui->cbxCom1Protocol};
    case 1:
        return {ui->cbxCom2Baud,  ui->spbCom2NBits, ui->cbxCom2Par,   ui->spbCom2Stp,
                ui->spbCom2Delay, ui->spbCom2Adr,   ui->spbCom2SymTo, ui->cbxCom2Protocol};
    default:
        return {ui->cbxCom3Baud,  ui->spbCom3NBits, ui->cbxCom3Par,   ui->spbCom3Stp,
                ui->spbCom3Delay, ui->spbCom3Adr,   ui->spbCom3SymTo, ui->cbxCom3Protocol};
    }
}

// A list shows no item for a stored index it does not offer. The Vorna 4 family always
// sends 8 data bits: its spin box shows 8, cannot be changed, and the record's nbits
// passes through.
void dlgComSet::loadPort(int port, bool vorna4)
{
    const SettingCom &rec = ports[port];
    const PortWidgets w = portWidgets(port);
    w.baud->setCurrentIndex(rec.baudrate);
    showBounded(w.nbits, vorna4 ? 8 : qint64(rec.nbits) + 8);
    w.nbits->setEnabled(!vorna4);
    w.parity->setCurrentIndex(rec.parity);
    showBounded(w.stopbits, qint64(rec.stopbits) + 1);
    showBounded(w.delay, rec.responseDelay);
    showBounded(w.address, rec.NetAdr);
    showBounded(w.symTimeout, rec.SymTimeout);
    w.protocol->setCurrentIndex(rec.protokol);
}

// Only a Modbus master on port 3 has expanders; hiding the row keeps their kinds.
void dlgComSet::chProt3(int index)
{
    const bool master = index == 1;
    ui->lblExtDrv->setVisible(master);
    ui->spbExtDrv->setVisible(master);
    ui->cbxExtDrv->setVisible(master);
}

void dlgComSet::setProt3(int index)
{
    ports[2].protokol = index;
    chProt3(index);
}

// Shows the kind held for expander port `index` (1 to 8).
void dlgComSet::setExtDev(int index)
{
    ui->cbxExtDrv->setCurrentIndex(extDev[index - 1]);
}

// A kind the list does not offer shows no item; that expander keeps it until the user
// picks one.
void dlgComSet::setExtDevVal(int val)
{
    if (val < 0)
        return;
    extDev[ui->spbExtDrv->value() - 1] = uchar(val);
}

// A new rate brings its own symbol time-out, which the user may change afterwards. A
// stored rate the list does not offer shows no item and leaves rate and time-out alone.
void dlgComSet::changeBaud(int port, int index)
{
    if (index < 0)
        return;
    ports[port].baudrate = quint16(index);
    ports[port].SymTimeout = quint32(baudTimeout(index));
    portWidgets(port).symTimeout->setValue(baudTimeout(index));
}
