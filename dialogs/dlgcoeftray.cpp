/*
 * Shows the block's two tray coefficients and writes each back into that block as its edit is
 * finished. The dialog holds only a pointer, so the block must outlive it.
 */
#include "dialogs/dlgcoeftray.h"

#include "dialogs/numberfield.h"
#include "model/records.h"

#include "ui_dlgcoeftray.h"

dlgCoefTray::dlgCoefTray(PipeFlowParams *params, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgCoefTray)
{
    ui->setupUi(this);
    this->params = params;
    NumberField::show(ui->leLinCoef, params->dia__D20);
    NumberField::show(ui->lePwrCoef, params->dia_d20);
}

dlgCoefTray::~dlgCoefTray()
{
    delete ui;
}

void dlgCoefTray::on_leLinCoef_editingFinished()
{
    NumberField::take(ui->leLinCoef, params->dia__D20);
}

void dlgCoefTray::on_lePwrCoef_editingFinished()
{
    NumberField::take(ui->lePwrCoef, params->dia_d20);
}
