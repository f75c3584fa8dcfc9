#include "mainwindow/dlgwriteconstant.h"

#include "model/vorna3device.h"
#include "ui_dlgwriteconstant.h"

dlgWriteConstant::dlgWriteConstant(Vorna3Device *device, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgWriteConstant), device(device)
{
    ui->setupUi(this);
    // Without primary channels no number names a record: there is nothing to read or write.
    const int channels = device->inUse(KindPrimCh);
    if (channels < 1) {
        ui->spbChan->setEnabled(false);
        ui->pbRead->setEnabled(false);
    } else {
        ui->spbChan->setMaximum(channels);
    }
    enableWrite();
    // The write goes out as the button goes down, not when it is released.
    connect(ui->pbWrite, SIGNAL(pressed()), this, SLOT(WriteVal()));
}

dlgWriteConstant::~dlgWriteConstant()
{
    delete ui;
}

bool dlgWriteConstant::channelExists() const
{
    return channel >= 1 && channel <= device->inUse(KindPrimCh);
}

void dlgWriteConstant::showValue()
{
    ui->leValue->setText(QStringLiteral("%1").arg(double(value)));
}

// Only a constant channel (sensor feature 0 or 8) holds a value the device lets us write.
void dlgWriteConstant::enableWrite()
{
    const int feature = channelExists() ? device->primCh[channel - 1].featsens : -1;
    ui->pbWrite->setEnabled(feature == 0 || feature == 8);
}

void dlgWriteConstant::on_pbClose_clicked()
{
    reject();
}

// The record keeps the value as its current value and as `max`, where a constant
// channel holds it, whatever the device answered.
void dlgWriteConstant::WriteVal()
{
    if (!channelExists())
        return;
    emit exchangeStarts();
    device->writeConstant(channel, value);
    PrimCh &record = device->primCh[channel - 1];
    record.data = value;
    record.max = value;
    wrote = true;
}

// A failed read leaves the field and the value to write as they were: Write never sends
// a value that did not come from the device or the user.
void dlgWriteConstant::on_pbRead_clicked()
{
    if (!channelExists())
        return;
    emit exchangeStarts();
    const float read = device->readConstant(channel);
    if (device->errorCount != 0)
        return;
    value = read;
    showValue();
}

void dlgWriteConstant::on_spbChan_valueChanged(int number)
{
    channel = quint16(number);
    enableWrite();
}

// Leaving the field without an edit keeps the value as read: the shown text has only six
// digits.
void dlgWriteConstant::on_leValue_editingFinished()
{
    if (!ui->leValue->isModified())
        return;
    QString text = ui->leValue->text();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float entered = text.toFloat(&ok);
    value = ok ? entered : 0.0f;
    showValue();
    ui->leValue->setModified(false);
}
