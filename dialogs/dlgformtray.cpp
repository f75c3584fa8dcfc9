/*
 * Shows the four tray dimensions of a flow-element block in text fields. When a field's editing
 * finishes, NumberField::take writes that field back into the same block, and the opener keeps the
 * block only on Accepted.
 */
#include "dialogs/dlgformtray.h"

#include "dialogs/numberfield.h"
#include "model/records.h"

#include "ui_dlgformtray.h"

dlgFormTray::dlgFormTray(PipeFlowParams *params, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgFormTray)
{
    ui->setupUi(this);
    // Set before the fields are filled; setText emits no editingFinished, so loading writes
    // nothing back.
    this->params = params;
    NumberField::show(ui->leWidthTray, params->dia__D20);
    NumberField::show(ui->leWidthDrain, params->dia_d20);
    NumberField::show(ui->leHeightTray, params->Ksh);
    NumberField::show(ui->leHeightDrain, params->Kan);
}

dlgFormTray::~dlgFormTray()
{
    delete ui;
}

void dlgFormTray::on_leWidthTray_editingFinished()
{
    NumberField::take(ui->leWidthTray, params->dia__D20);
}

void dlgFormTray::on_leHeightTray_editingFinished()
{
    NumberField::take(ui->leHeightTray, params->Ksh);
}

void dlgFormTray::on_leWidthDrain_editingFinished()
{
    NumberField::take(ui->leWidthDrain, params->dia_d20);
}

void dlgFormTray::on_leHeightDrain_editingFinished()
{
    NumberField::take(ui->leHeightDrain, params->Kan);
}
