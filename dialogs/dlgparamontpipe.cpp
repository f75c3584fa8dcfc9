#include "dialogs/dlgparamontpipe.h"

#include "dialogs/flowelementrows.h"
#include "model/records.h"

#include "ui_dlgparamontpipe.h"

dlgParamONTPipe::dlgParamONTPipe(PipeFlowParams *params, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgParamONTPipe)
{
    ui->setupUi(this);
    this->params = params;

    const FlowElementRows rows = flowElementRows(params->metod);
    ui->lblKannub->setVisible(rows.kan);
    ui->dsbKanub->setVisible(rows.kan);
    ui->lblKannub->setText(rows.kanCaption == FlowElementRows::CalibrationFactor
                               ? tr("Calibration factor:")
                               : tr("Averaged pressure sensor tube coefficient:"));
    ui->lblKsh->setVisible(rows.ksh);
    ui->dsbKsh->setVisible(rows.ksh);
    ui->lblKsh->setText(rows.kshCaption == FlowElementRows::RelativeDiameter
                            ? tr("Nominal relative diameter:")
                            : tr("Equivalent pipe roughness:"));
    ui->lblKkr->setVisible(rows.kkr);
    ui->dsbKkr->setVisible(rows.kkr);
    ui->lbl_d20->setVisible(rows.d20);
    ui->dsb_d20->setVisible(rows.d20);
    ui->lbl_d20->setText(rows.d20Caption == FlowElementRows::ProfileProjection
                             ? tr("The size of the projection of the ONT profile, mm:")
                             : tr("The diameter of the orifice (d20), mm:"));

    // A code beyond the list shows no item.
    ui->cbxMaterialPipe->setCurrentIndex(params->mat_pl);
    ui->cbxMaterialSU->setCurrentIndex(params->mat_d);

    ui->dsbKanub->setValue(double(params->Kan));
    ui->dsbKkr->setValue(double(params->Kkr));
    ui->dsbKsh->setValue(double(params->Ksh));
    ui->dsb_D20->setValue(double(params->dia__D20));
    ui->dsb_d20->setValue(double(params->dia_d20));

    // Connected after loading: a spin box shows a value beyond its range clamped and
    // rounded, and the block keeps the value until the user changes that spin box. The
    // spin boxes do not track the keyboard, so Return in one of them (which also accepts
    // the dialog) does not store the value as shown.
    connect(ui->cbxMaterialPipe, SIGNAL(currentIndexChanged(int)), this, SLOT(setMatPl(int)));
    connect(ui->cbxMaterialSU, SIGNAL(currentIndexChanged(int)), this, SLOT(setMatSu(int)));
    connect(ui->dsbKanub, SIGNAL(valueChanged(double)), this, SLOT(setKanub(double)));
    connect(ui->dsbKkr, SIGNAL(valueChanged(double)), this, SLOT(setKkr(double)));
    connect(ui->dsbKsh, SIGNAL(valueChanged(double)), this, SLOT(setKSh(double)));
    connect(ui->dsb_D20, SIGNAL(valueChanged(double)), this, SLOT(setD20(double)));
    connect(ui->dsb_d20, SIGNAL(valueChanged(double)), this, SLOT(setd20(double)));
}

dlgParamONTPipe::~dlgParamONTPipe()
{
    delete ui;
}

void dlgParamONTPipe::setMatPl(int i)
{
    params->mat_pl = quint8(i);
}

void dlgParamONTPipe::setMatSu(int i)
{
    params->mat_d = quint8(i);
}

void dlgParamONTPipe::setKanub(double vol)
{
    params->Kan = float(vol);
}

void dlgParamONTPipe::setKkr(double vol)
{
    params->Kkr = float(vol);
}

void dlgParamONTPipe::setKSh(double vol)
{
    params->Ksh = float(vol);
}

void dlgParamONTPipe::setD20(double vol)
{
    params->dia__D20 = float(vol);
}

void dlgParamONTPipe::setd20(double vol)
{
    params->dia_d20 = float(vol);
}
