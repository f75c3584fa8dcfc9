#include "dialogs/dlgpipeedchannel.h"

#include "dialogs/pipechannelrows.h"
#include "model/records.h"

#include "ui_dlgpipeedchannel.h"

namespace
{
void showRow(QWidget *label, QWidget *field, bool shown)
{
    label->setVisible(shown);
    field->setVisible(shown);
}
} // namespace

dlgPipeEdChannel::dlgPipeEdChannel(PipeChImage *image, bool overpressure, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgPipeEdChannel)
{
    this->image = image;
    ui->setupUi(this);
    const PipeChannelRows rows = pipeChannelRows(image->tmedium);

    showRow(ui->lblPch, ui->spbPch, !rows.levelInsteadOfPressure);
    ui->lblTch->setText(rows.levelInsteadOfPressure ? tr("Level channel:")
                                                    : tr("Temperature channel:"));
    ui->spbPch->setValue(image->chP);
    ui->spbTch->setValue(image->chT);

    // Checking "temperature" here reaches on_rbtPrimaryT_toggled, which repeats the call.
    ui->rbtPrimaryP->setVisible(rows.leadSensor);
    ui->rbtPrimaryT->setVisible(rows.leadSensor);
    if (rows.leadSensor)
        setLeadSens(image->LeadSens == 1);

    showRow(ui->lblHch, ui->spbHch, rows.humidity);
    ui->spbHch->setValue(image->chFi);

    showRow(ui->lblRch, ui->spbRch, rows.density);
    showRow(ui->lblCO2ch, ui->spbCO2ch, rows.co2);
    showRow(ui->lblN2ch, ui->spbN2ch, rows.n2);
    showRow(ui->lblWGch, ui->spbWGch, rows.combustion);
    if (rows.co2AsLeadComponent)
        ui->lblCO2ch->setText(tr("Channel lead component:"));
    if (rows.n2AsConcentration)
        ui->lblN2ch->setText(tr("Channel concentration:"));
    ui->spbRch->setValue(image->chPnom);
    ui->spbCO2ch->setValue(image->chCO2);
    ui->spbN2ch->setValue(image->chN2);
    ui->spbWGch->setValue(image->ch_h);

    showRow(ui->lblPach, ui->spbPach, overpressure);
    ui->spbPach->setValue(image->chPatm);

    // A flow row offers itself once the row above names a channel.
    const bool flows = !rows.levelInsteadOfPressure;
    showRow(ui->lblFch1, ui->spbFch1, flows);
    showRow(ui->lblFch2, ui->spbFch2, flows && image->chQ1 != 0);
    showRow(ui->lblFch3, ui->spbFch3, flows && image->chQ1 != 0 && image->chQ2 != 0);
    ui->spbFch1->setValue(image->chQ1);
    ui->spbFch2->setValue(image->chQ2);
    ui->spbFch3->setValue(image->chQ3);

    // Connected after loading: a reference beyond the spin box's range shows as 32 and
    // stays as it is until the user changes that spin box. The spin boxes do not track
    // the keyboard, so Return in one of them (which also accepts the dialog) does not
    // store the clamped value it shows.
    connect(ui->spbPch, SIGNAL(valueChanged(int)), this, SLOT(setPch(int)));
    connect(ui->spbTch, SIGNAL(valueChanged(int)), this, SLOT(setTch(int)));
    connect(ui->spbHch, SIGNAL(valueChanged(int)), this, SLOT(setHch(int)));
    connect(ui->spbCO2ch, SIGNAL(valueChanged(int)), this, SLOT(setCO2ch(int)));
    connect(ui->spbN2ch, SIGNAL(valueChanged(int)), this, SLOT(setN2ch(int)));
    connect(ui->spbFch1, SIGNAL(valueChanged(int)), this, SLOT(setFch1(int)));
    connect(ui->spbFch2, SIGNAL(valueChanged(int)), this, SLOT(setFch2(int)));
    connect(ui->spbFch3, SIGNAL(valueChanged(int)), this, SLOT(setFch3(int)));
    connect(ui->spbPach, SIGNAL(valueChanged(int)), this, SLOT(setPach(int)));
    connect(ui->spbRch, SIGNAL(valueChanged(int)), this, SLOT(setRch(int)));
    connect(ui->spbWGch, SIGNAL(valueChanged(int)), this, SLOT(setWGch(int)));
    connect(ui->rbtPrimaryP, SIGNAL(toggled(bool)), this, SLOT(setLeadSens(bool)));
}

dlgPipeEdChannel::~dlgPipeEdChannel()
{
    delete ui;
}

void dlgPipeEdChannel::setPch(int ch)
{
    image->chP = quint8(ch);
}

void dlgPipeEdChannel::setTch(int ch)
{
    image->chT = quint8(ch);
}

void dlgPipeEdChannel::setHch(int ch)
{
    image->chFi = quint8(ch);
}

void dlgPipeEdChannel::setPach(int ch)
{
    image->chPatm = quint8(ch);
}

void dlgPipeEdChannel::setFch1(int ch)
{
    image->chQ1 = quint8(ch);
}

void dlgPipeEdChannel::setFch2(int ch)
{
    image->chQ2 = quint8(ch);
}

void dlgPipeEdChannel::setFch3(int ch)
{
    image->chQ3 = quint8(ch);
}

void dlgPipeEdChannel::setRch(int ch)
{
    image->chPnom = quint8(ch);
}

void dlgPipeEdChannel::setCO2ch(int ch)
{
    image->chCO2 = quint8(ch);
}

void dlgPipeEdChannel::setN2ch(int ch)
{
    image->chN2 = quint8(ch);
}

void dlgPipeEdChannel::setWGch(int ch)
{
    image->ch_h = quint8(ch);
}

// The leading sensor's own reading is measured; the other row is hidden.
void dlgPipeEdChannel::setLeadSens(bool isP)
{
    image->LeadSens = isP ? 1 : 0;
    (isP ? ui->rbtPrimaryP : ui->rbtPrimaryT)->setChecked(true);
    showRow(ui->lblTch, ui->spbTch, !isP);
    showRow(ui->lblPch, ui->spbPch, isP);
}

void dlgPipeEdChannel::on_rbtPrimaryT_toggled(bool checked)
{
    setLeadSens(!checked);
}
