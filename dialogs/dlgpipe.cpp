/*
 * Edits one pipeline record in place: medium, flow method or tray type, ranges, name and error
 * variant, plus its channels in edit mode. Nested dialogs handle flow-element parameters, channels
 * and archive rules. The medium decides the layout: on_cbxMedium_currentIndexChanged refills the
 * method list, shows or hides the pressure, flow and transmitter columns and relabels rows. For
 * waste water the method box lists tray types stored in mat_d instead of metod. Leaving waste
 * water restores the flow-element fields saved in beforeTray on entry, unless the user chose a
 * tray in between; the refilling flag tells a refill-driven choice from a user's.
 */
#include "dialogs/dlgpipe.h"

#include "dialogs/comboboxfit.h"
#include "dialogs/dlgarhrules.h"
#include "dialogs/dlgcoeftray.h"
#include "dialogs/dlgformtray.h"
#include "dialogs/dlgparamontpipe.h"
#include "dialogs/dlgpipeedchannel.h"
#include "dialogs/numberfield.h"
#include "dialogs/pipefields.h"
#include "model/family.h"
#include "ui_dlgpipe.h"

#include <QScopedValueRollback>

#include <memory>

using namespace PipeFields;

namespace
{
constexpr int NameLength = 15;
}

// The by-name slots are live while the widgets load, the three connected at the end are
// not: loading selects the medium (which lays the form out for it) and fills every field
// without writing the record.
DlgPipe::DlgPipe(PipeCh *rec, int model, bool overpressure, bool editMode, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgPipe)
{
    cntSensor = 1;
    ui->setupUi(this);
    fitComboBoxToItems(ui->cbxMedium);
    ui->pbArhRules->setVisible(ModelFamily::isVorna4(model));
    this->rec = rec;
    this->overpressure = overpressure;
    // Counted from the three flow channel numbers the record holds.
    cntSensor = transmitterCount(rec->chQ1, rec->chQ2, rec->chQ3);

    ui->cbxMedium->setCurrentIndex(rec->tmedium);
    // Called directly because a combo box emits nothing when the index is unchanged; with an index
    // of -1 the slot keeps the stored medium and lays the form out for it.
    on_cbxMedium_currentIndexChanged(ui->cbxMedium->currentIndex());
    // setFlow is not connected yet, so this selection writes neither metod nor mat_d.
    ui->cbxFlow->setCurrentIndex(rec->tmedium == WasteWater ? rec->mat_d : rec->metod);
    NumberField::show(ui->lePAtmosph, rec->PatmDog);

    // Looks at the method whatever the medium, as the device's own screen does.
    if (hasPressureDrop(rec->metod)) {
        showTransmitters(true);
    } else {
        ui->lblCntSensor->hide();
        ui->spbCntSensor->hide();
        // Waste water keeps the button without a pressure drop, since it opens a tray dialog.
        ui->pbAddFlow->setVisible(rec->tmedium == WasteWater);
    }
    setUnitConsumption();

    NumberField::show(ui->leTMin, rec->TRange_min);
    NumberField::show(ui->leTMax, rec->TRange_max);
    NumberField::show(ui->leTContract, rec->TRange_dog);
    NumberField::show(ui->lePMin, rec->PRange_min);
    NumberField::show(ui->lePMax, rec->PRange_max);
    NumberField::show(ui->lePContract, rec->PRange_dog);
    NumberField::show(ui->leQMin, rec->QRange_min);
    NumberField::show(ui->leQMax, rec->QRange_max);
    NumberField::show(ui->leQContract, rec->QRange_dog);

    ui->spbCntSensor->setValue(cntSensor);
    ui->leName->setText(rec->name);
    ui->pbChannels->setVisible(editMode);
    ui->cbxVarError->setCurrentIndex(rec->varErr);
    // Runs after the rows above were shown, so a pipeline without flow transmitter 1 ends with its
    // flow rows hidden.
    setClosedsystem();

    connect(ui->cbxVarError, SIGNAL(currentIndexChanged(int)), this, SLOT(setVarError(int)));
    connect(ui->cbxFlow, SIGNAL(currentIndexChanged(int)), this, SLOT(setFlow(int)));
    connect(ui->chbAutoSteam, SIGNAL(toggled(bool)), this, SLOT(setAutoSteam(bool)));
}

DlgPipe::~DlgPipe()
{
    delete ui;
}

void DlgPipe::on_leName_editingFinished()
{
    // An untouched name is neither cut nor rewritten.
    if (!ui->leName->isModified())
        return;
    // Cut to NameLength characters and shown back, so the field matches the record.
    rec->name = ui->leName->text().left(NameLength);
    ui->leName->setText(rec->name);
}

void DlgPipe::setFlow(int index)
{
    // An index of -1 comes from clearing the list during a refill; nothing is stored.
    if (index < 0)
        return;
    // Outside waste water the index is the method: the transmitter rows and the consumption
    // caption follow it.
    if (rec->tmedium != WasteWater) {
        rec->metod = quint8(index);
        showTransmitters(hasPressureDrop(index));
        setUnitConsumption();
        return;
    }
    // Once the list is refilled, the same box lists tray types, and chooseTray stores the index
    // into the record.
    chooseTray(*rec, index);
    // A tray the user chooses drops the saved pre-tray values, so leaving waste water afterwards
    // does not restore them; a choice caused by refilling keeps them.
    if (!refilling)
        beforeTray.reset();
}

void DlgPipe::on_cbxMedium_currentIndexChanged(int index)
{
    // Set for the whole slot and restored on every return, including the early tray return, so
    // setFlow calls made during the refill see it true.
    QScopedValueRollback<bool> guard(refilling, true);
    const bool wasTray = rec->tmedium == WasteWater;
    if (index >= 0) {
        // Saved only when entering waste water from another medium; choosing waste water again
        // keeps the first save.
        if (index == WasteWater && !wasTray)
            beforeTray = flowParamsOf(*rec);
        rec->tmedium = index;
    }
    const MediumView view = mediumView(rec->tmedium, overpressure);
    fillFlowMethod(view.tray);
    // Restores the four fields the tray layout reuses: mat_d, dia__D20, dia_d20 and Ksh.
    if (wasTray && !view.tray && beforeTray) {
        rec->mat_d = beforeTray->mat_d;
        rec->dia__D20 = beforeTray->dia__D20;
        rec->dia_d20 = beforeTray->dia_d20;
        rec->Ksh = beforeTray->Ksh;
    }
    // Any medium other than waste water ends with nothing saved, whether or not a restore just
    // happened.
    if (!view.tray)
        beforeTray.reset();

    // Every optional row is hidden first; the code below shows only those the medium needs.
    ui->chbAutoSteam->hide();
    ui->lblPatmosph->hide();
    ui->lePAtmosph->hide();
    ui->pbAddFlow->show();
    showTrayColumns(view.tray);
    if (view.tray) {
        ui->lblFlow->setText(tr("Type of flowmeter or tray:"));
        ui->lblTemp->setText(tr("Level, sm:"));
        // Tray layout ends here, showing the stored tray type from mat_d; the method, steam and
        // atmosphere rows do not apply.
        ui->cbxFlow->setCurrentIndex(rec->mat_d);
        return;
    }
    ui->lblFlow->setText(tr("Flow rate determination method:"));
    ui->lblTemp->setText(tr("Temperature, gr.C:"));
    if (view.autoSteam) {
        ui->chbAutoSteam->show();
        ui->chbAutoSteam->setChecked(rec->bAutoSteam != 0);
    }
    // A negative method leaves the index the refill left.
    if (view.method >= 0)
        ui->cbxFlow->setCurrentIndex(view.method);
    if (view.atmosphere != NoAtmosphereRow) {
        ui->lblPatmosph->show();
        ui->lePAtmosph->show();
        ui->lblPatmosph->setText(view.atmosphere == MinimumDensity
                                     ? tr("Minimum density, kg/m3")
                                     : tr("Сontractual value of atmospheric pressure, kPa:"));
    }
}

void DlgPipe::on_spbCntSensor_valueChanged(int value)
{
    cntSensor = value;
}

void DlgPipe::on_pbAddFlow_pressed()
{
    // The sub-dialog edits a copy; setFlowParams writes it back only on Accepted.
    PipeFlowParams params = flowParamsOf(*rec);
    std::unique_ptr<QDialog> dialog;
    // Non-waste media get the flow-element dialog; tray types below ThinWallTray get the
    // coefficient dialog, the rest the tray-shape dialog.
    if (rec->tmedium != WasteWater)
        dialog = std::make_unique<dlgParamONTPipe>(&params);
    else if (rec->mat_d < ThinWallTray)
        dialog = std::make_unique<dlgCoefTray>(&params);
    else
        dialog = std::make_unique<dlgFormTray>(&params);
    if (dialog->exec() == QDialog::Accepted)
        setFlowParams(*rec, params);
    // The release went to the sub-dialog; the button would stay drawn down.
    ui->pbAddFlow->setDown(false);
}

void DlgPipe::on_leTMin_editingFinished()
{
    // Each range field goes through takeNumber when its editing finishes.
    takeNumber(ui->leTMin, rec->TRange_min);
}

void DlgPipe::on_leTMax_editingFinished()
{
    takeNumber(ui->leTMax, rec->TRange_max);
}

void DlgPipe::on_lePMin_editingFinished()
{
    takeNumber(ui->lePMin, rec->PRange_min);
}

void DlgPipe::on_leQMin_editingFinished()
{
    takeNumber(ui->leQMin, rec->QRange_min);
}

void DlgPipe::on_lePMax_editingFinished()
{
    takeNumber(ui->lePMax, rec->PRange_max);
}

void DlgPipe::on_leQMax_editingFinished()
{
    takeNumber(ui->leQMax, rec->QRange_max);
}

void DlgPipe::on_leTContract_editingFinished()
{
    takeNumber(ui->leTContract, rec->TRange_dog);
}

void DlgPipe::on_lePContract_editingFinished()
{
    takeNumber(ui->lePContract, rec->PRange_dog);
}

void DlgPipe::on_leQContract_editingFinished()
{
    takeNumber(ui->leQContract, rec->QRange_dog);
}

void DlgPipe::setUnitConsumption()
{
    // The caption text depends on the method and is translated when it is shown.
    ui->lblConsumption->setText(tr(consumptionCaption(rec->metod)));
}

void DlgPipe::on_pbChannels_clicked()
{
    // The channel dialog edits a PipeChImage copy; on Accepted only that part of the record is
    // assigned back.
    PipeChImage image = *rec;
    dlgPipeEdChannel channels(&image, overpressure);
    if (channels.exec() == QDialog::Accepted)
        static_cast<PipeChImage &>(*rec) = image;
    // Runs after Cancel too, and re-checks flow transmitter 1 whichever way the dialog closed.
    setClosedsystem();
}

// Without flow transmitter 1 the pipeline measures no flow: no method to choose.
void DlgPipe::setClosedsystem()
{
    // Waste water keeps the tray layout set by the medium slot.
    if (rec->tmedium == WasteWater)
        return;
    const bool flow = rec->chQ1 != 0;
    ui->lblFlow->setVisible(flow);
    ui->lblConsumption->setVisible(flow);
    ui->cbxFlow->setVisible(flow);
    // Reads the method from the box, not from rec->metod, so the button matches what is shown.
    ui->pbAddFlow->setVisible(flow && hasPressureDrop(ui->cbxFlow->currentIndex()));
}

void DlgPipe::setVarError(int val)
{
    rec->varErr = quint8(val);
}

void DlgPipe::setAutoSteam(bool en)
{
    rec->bAutoSteam = en ? 1 : 0;
}

void DlgPipe::fillFlowMethod(bool btray)
{
    // Once setFlow is connected, clearing emits index -1, which setFlow ignores.
    ui->cbxFlow->clear();
    if (btray) {
        for (const char *name : trayNames)
            ui->cbxFlow->addItem(tr(name));
    } else {
        for (const char *name : flowMethodNames)
            ui->cbxFlow->addItem(tr(name));
    }
    // The box sizes itself to the list it holds now, with room for the last letters.
    ui->cbxFlow->setMinimumWidth(0);
    fitComboBoxToItems(ui->cbxFlow);
}

void DlgPipe::on_lePAtmosph_editingFinished()
{
    takeNumber(ui->lePAtmosph, rec->PatmDog);
}

void DlgPipe::on_pbArhRules_clicked()
{
    // Same pattern as in the site dialog: only Accepted replaces the archive word.
    dlgArhRules rules(int(rec->arh.word()));
    if (rules.exec() == QDialog::Accepted)
        rec->arh.setWord(quint32(rules.rules));
}

// Waste water is measured by its level alone: no pressure, no flow, no transmitters.
void DlgPipe::showTrayColumns(bool tray)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->lblPress), static_cast<QWidget *>(ui->lePMin),
                       static_cast<QWidget *>(ui->lePMax), static_cast<QWidget *>(ui->lePContract),
                       static_cast<QWidget *>(ui->lblConsumption), static_cast<QWidget *>(ui->leQMin),
                       static_cast<QWidget *>(ui->leQMax), static_cast<QWidget *>(ui->leQContract),
                       static_cast<QWidget *>(ui->lblCntSensor),
                       static_cast<QWidget *>(ui->spbCntSensor)})
        w->setVisible(!tray);
}

// Also drives the flow-parameter button, which exists only for methods with a pressure drop
// outside waste water.
void DlgPipe::showTransmitters(bool shown)
{
    ui->lblCntSensor->setVisible(shown);
    ui->spbCntSensor->setVisible(shown);
    ui->pbAddFlow->setVisible(shown);
}

// The typed number with "," or "." as decimal point, shown back as the record keeps it.
void DlgPipe::takeNumber(QLineEdit *edit, float &field)
{
    // When NumberField::take returns false, the field is left as typed and not rewritten.
    if (NumberField::take(edit, field))
        NumberField::show(edit, field);
}
