/*
 * Keeps one channel record and the form in step. The constructor fills the widgets from the
 * record. Then three chained rules (channel type, characteristic, input type) decide which rows
 * show and, on the user's choice, write defaults into the record. Picking a type can move the
 * characteristic and sensor lists, whose connected slots then run their own rules, so one choice
 * can run through all three. Edits write back on editingFinished, and the archive rules go through
 * a second dialog whose word is copied back only when accepted.
 */
#include "dialogs/dlgchan.h"

#include "dialogs/chandefaults.h"
#include "dialogs/dlgarhrules.h"
#include "dialogs/numberfield.h"
#include "model/family.h"
#include "model/records.h"
#include "model/valuehelpers.h"

#include "ui_dlgchan.h"

using namespace ChanDefaults;

// setupUi connects the on_ slots first, so loading a widget whose slot reacts to the
// change would write into the record; the edits react only to editingFinished, and the
// lists and the spin box are connected last, so loading writes nothing and a value
// outside a widget's range stays as it is until the user changes that widget.
DlgChan::DlgChan(PrimCh *rec, int model, bool editMode, QWidget *parent)
    : QDialog(parent), model(model), editMode(editMode), ui(new Ui::DlgChan)
{
    ui->setupUi(this);
    // The archive rules button is offered only outside the Vorna 3 family.
    ui->pbArhRules->setVisible(!ModelFamily::isVorna3(model));

    this->rec = rec;
    ui->cbxType->setCurrentIndex(rec->type);
    ui->cbxFeat->setCurrentIndex(rec->featsens);
    ui->cbxTypeSensor->setCurrentIndex(rec->typesens);

    NumberField::show(ui->leMin, rec->min);
    NumberField::show(ui->leMax, rec->max);
    NumberField::show(ui->leData, rec->data);
    // The constant's field starts hidden; setFeat shows it only for a constant characteristic.
    ui->leData->hide();

    ui->lblUnMin->setText(unitName(rec->type));
    ui->lblUnMax->setText(unitName(rec->type));
    ui->lblUnData->setText(unitName(rec->type));
    ui->lblUnCut->setText(unitName(rec->type));
    ui->lblUnData->hide();

    ui->leName->setText(rec->name);
    NumberField::show(ui->leMinSens, rec->minsens);
    NumberField::show(ui->leMaxSens, rec->maxsens);
    NumberField::show(ui->leCut, rec->cut);
    NumberField::show(ui->leBreak, rec->breaksens);

    ui->lblUnSensMax->setText(inputUnitName(rec->typesens));
    ui->lblUnSensMin->setText(inputUnitName(rec->typesens));
    ui->lblUnSensBreak->setText(inputUnitName(rec->typesens));

    // The integration period takes whole numbers from 0 to 255.
    NumberField::limitInteger(ui->leTint, 0, 255);
    NumberField::showInteger(ui->leTint, rec->discrT);

    ui->lblMesCh->setVisible(editMode);
    ui->spbMesCh->setVisible(editMode);
    // setChan is not connected yet, so this only shows the stored input; setTypeInpAndSetCh may
    // set the spin box to 0 below without touching rec->Channel.
    ui->spbMesCh->setValue(rec->Channel);

    NumberField::show(ui->leCorrH, rec->corrPfromH);

    // The three rules run with set false, so they shape the form and write no defaults. setFeat
    // goes last because a constant characteristic hides the correction row that setType may have
    // shown.
    setTypeInpAndSetCh(rec->typesens, false);
    setType(rec->type, false);
    setFeat(rec->featsens, false);

    connect(ui->cbxType, SIGNAL(currentIndexChanged(int)), this, SLOT(setType(int)));
    connect(ui->cbxFeat, SIGNAL(currentIndexChanged(int)), this, SLOT(setFeat(int)));
    connect(ui->cbxTypeSensor, SIGNAL(currentIndexChanged(int)), this,
            SLOT(setTypeInpAndSetCh(int)));
    connect(ui->spbMesCh, SIGNAL(valueChanged(int)), this, SLOT(setChan(int)));
}

DlgChan::~DlgChan()
{
    delete ui;
}

void DlgChan::showCorrection(int correction)
{
    // A type without a correction leaves the row as the caller left it, which setType has already
    // hidden.
    switch (correction) {
    case HeightCorrection:
        ui->lblCorrH->setText(tr("Correction for the height of a column in a pulse tube:"));
        ui->lblCorrH->show();
        ui->leCorrH->show();
        ui->lblUnCorrH->show();
        break;
    case ConversionFactor:
        ui->lblCorrH->setText(tr("Conversion factor:"));
        ui->lblCorrH->show();
        ui->leCorrH->show();
        // A conversion factor has no unit, so its unit label stays hidden.
        ui->lblUnCorrH->hide();
        break;
    default:
        break;
    }
}

void DlgChan::showTypeUnits()
{
    const QString unit = unitName(rec->type);
    ui->lblUnData->setText(unit);
    ui->lblUnMin->setText(unit);
    ui->lblUnMax->setText(unit);
    ui->lblUnCut->setText(unit);
}

// Choosing an item in code runs that list's rule with defaults, exactly as the user's
// choice would, and only when the index really changes.
void DlgChan::setType(int type, bool set)
{
    rec->type = type;
    // The row is hidden first so that a type with no correction ends with it hidden, because
    // showCorrection below only ever shows it.
    ui->lblCorrH->hide();
    ui->leCorrH->hide();
    ui->lblUnCorrH->hide();
    const ChannelTypeRule rule = channelTypeRule(type);
    if (set) {
        // Through the connection this runs setFeat with its defaults, but only if the index
        // changes.
        ui->cbxFeat->setCurrentIndex(rule.characteristic);
        // The pulsed sensor input is chosen after the characteristic, so its defaults are written
        // after the ones the characteristic chose.
        if (rule.pulsed)
            ui->cbxTypeSensor->setCurrentIndex(5);
    }
    showCorrection(rule.correction);
    rec->changed = 1;
    showTypeUnits();
}

void DlgChan::setFeat(int feat, bool set)
{
    rec->featsens = feat;
    const CharacteristicKind kind = characteristicKind(feat);
    // Here vorna4 means any model outside the Vorna 3 family.
    const bool vorna4 = !ModelFamily::isVorna3(model);
    switch (kind) {
    case ConstantValue:
        ui->leData->show();
        ui->lblUnData->show();
        ui->lblMax->show();
        ui->lblCorrH->hide();
        ui->leCorrH->hide();
        ui->lblUnCorrH->hide();
        ui->lblMax->setText(vorna4 ? tr("Value and range of the constant:")
                                   : tr("Value of the constant:"));
        // Only the Vorna 4 family keeps a range for a constant; elsewhere the range edits are
        // hidden but keep their values.
        ui->leMin->setVisible(vorna4);
        ui->lblUnMin->setVisible(vorna4);
        ui->leMax->setVisible(vorna4);
        ui->lblUnMax->setVisible(vorna4);
        if (set)
            setTypeInpAndSetCh(inputTypeOf(kind), true);
        break;
    case ResistanceCurve:
        ui->leData->hide();
        ui->lblUnData->hide();
        ui->lblMax->hide();
        ui->leMin->hide();
        ui->lblUnMin->hide();
        ui->leMax->hide();
        ui->lblUnMax->hide();
        if (set) {
            // Changing the index runs the connected slot with defaults. The direct call after it
            // writes them also when the list already showed this type.
            ui->cbxTypeSensor->setCurrentIndex(inputTypeOf(kind));
            setTypeInpAndSetCh(inputTypeOf(kind), true);
        }
        break;
    case MeasuredSignal:
        ui->leData->hide();
        ui->lblUnData->hide();
        ui->lblMax->show();
        ui->leMin->show();
        ui->lblUnMin->show();
        ui->leMax->show();
        ui->lblUnMax->show();
        ui->lblMax->setText(tr("The range of the parameter measured by the sensor:"));
        if (set)
            ui->cbxTypeSensor->setCurrentIndex(inputTypeOf(kind));
        // A constant hides the correction row, so it is shown again here for the current channel
        // type.
        showCorrection(channelTypeRule(rec->type).correction);
        if (set)
            setTypeInpAndSetCh(inputTypeOf(kind), true);
        break;
    }
    showTypeUnits();
    rec->changed = 1;
}

void DlgChan::showSensorValues(bool withCut)
{
    NumberField::show(ui->leMinSens, rec->minsens);
    NumberField::show(ui->leMaxSens, rec->maxsens);
    // With withCut false the cut edit is not refreshed and keeps what it showed.
    if (withCut)
        NumberField::show(ui->leCut, rec->cut);
    NumberField::show(ui->leBreak, rec->breaksens);
}

// With AutoFill checked the sensor part can be seen but not edited.
void DlgChan::setTypeInpAndSetCh(int typeInp, bool SetCh)
{
    const bool editable = !ui->chbAuto->isChecked();
    const InputTypeRule rule = inputTypeRule(typeInp);
    rec->typesens = typeInp;

    ui->lblTypeSensor->setEnabled(editable);
    ui->cbxTypeSensor->setEnabled(editable);
    ui->lblMesCh->setEnabled(editable);
    ui->spbMesCh->setEnabled(editable);
    // The measuring input appears only in edit mode and only for an input type the list offers.
    ui->lblMesCh->setVisible(editMode && rule.listed);
    ui->spbMesCh->setVisible(editMode && rule.listed);
    ui->chbAuto->setVisible(rule.listed);
    ui->lblTypeSensor->setVisible(rule.listed);
    ui->cbxTypeSensor->setVisible(rule.listed);

    // For input type 3 the minimum row holds R0 instead of the sensor minimum.
    ui->lblMinSens->setText(typeInp == 3 ? tr("Resistance R0:") : tr("Minimum sensor:"));

    // Each row of label, edit and unit is shown when its bit is set in rule.rows. The integration
    // row has no unit label, which is why it has a null entry that the loop skips.
    const struct {
        SensorRow row;
        QWidget *widgets[3];
    } rows[] = {
        {MinSensRow, {ui->lblMinSens, ui->leMinSens, ui->lblUnSensMin}},
        {MaxSensRow, {ui->lblMaxSens, ui->leMaxSens, ui->lblUnSensMax}},
        {CutRow, {ui->lblCut, ui->leCut, ui->lblUnCut}},
        {BreakRow, {ui->lblBreak, ui->leBreak, ui->lblUnSensBreak}},
        {IntegrationRow, {ui->lblTint, ui->leTint, nullptr}},
    };
    for (const auto &r : rows) {
        const bool shown = rule.rows & r.row;
        for (QWidget *w : r.widgets) {
            if (!w)
                continue;
            w->setVisible(shown);
            // A hidden row is also disabled, and a shown one is editable only while AutoFill is
            // unchecked.
            w->setEnabled(shown && editable);
        }
    }
    // Once setChan is connected, this also writes input 0 into the record.
    if (!rule.listed)
        ui->spbMesCh->setValue(0);

    // Defaults are written only on a real choice. The cut keeps the record's value unless the rule
    // carries one.
    if (SetCh) {
        rec->minsens = rule.minsens;
        rec->maxsens = rule.maxsens;
        if (rule.writesCut)
            rec->cut = rule.cut;
        rec->breaksens = rule.breaksens;
    }
    showSensorValues(rule.writesCut);

    ui->lblUnSensMax->setText(inputUnitName(typeInp));
    ui->lblUnSensMin->setText(inputUnitName(typeInp));
    ui->lblUnSensBreak->setText(inputUnitName(typeInp));
    // The cut is given in the channel's units, not the sensor's.
    ui->lblUnCut->setText(unitName(rec->type));
    rec->changed = 1;
}

void DlgChan::setChan(int ch)
{
    rec->Channel = quint16(ch);
}

void DlgChan::on_chbAuto_toggled()
{
    // Re-applies the current input type with set false, so only the enabled state follows the box
    // and no defaults are written.
    setTypeInpAndSetCh(rec->typesens, false);
}

void DlgChan::on_leData_editingFinished()
{
    // The changed flag is set only when take reports true; the same holds for the edits below.
    if (NumberField::take(ui->leData, rec->data))
        rec->changed = 1;
}

void DlgChan::on_leMin_editingFinished()
{
    if (NumberField::take(ui->leMin, rec->min))
        rec->changed = 1;
}

void DlgChan::on_leMax_editingFinished()
{
    if (NumberField::take(ui->leMax, rec->max))
        rec->changed = 1;
}

void DlgChan::on_leCorrH_editingFinished()
{
    if (NumberField::take(ui->leCorrH, rec->corrPfromH))
        rec->changed = 1;
}

void DlgChan::on_leMinSens_editingFinished()
{
    if (NumberField::take(ui->leMinSens, rec->minsens))
        rec->changed = 1;
}

void DlgChan::on_leMaxSens_editingFinished()
{
    if (NumberField::take(ui->leMaxSens, rec->maxsens))
        rec->changed = 1;
}

void DlgChan::on_leCut_editingFinished()
{
    if (NumberField::take(ui->leCut, rec->cut))
        rec->changed = 1;
}

void DlgChan::on_leBreak_editingFinished()
{
    if (NumberField::take(ui->leBreak, rec->breaksens))
        rec->changed = 1;
}

void DlgChan::on_leTint_editingFinished()
{
    if (NumberField::takeInteger(ui->leTint, rec->discrT))
        rec->changed = 1;
}

// The name is kept as the device field will hold it, so the screen and the device
// show the same name.
void DlgChan::on_leName_editingFinished()
{
    // editingFinished also comes on focus loss or Return without an edit; isModified skips that
    // case, and the setText below clears the flag again.
    if (!ui->leName->isModified())
        return;
    rec->name = deviceName(ui->leName->text(), model);
    rec->changed = 1;
    ui->leName->setText(rec->name);
}

void DlgChan::on_pbArhRules_clicked()
{
    // The word is edited in a modal dialog, and Cancel leaves rec->arh untouched.
    dlgArhRules rules(int(rec->arh.word()));
    if (rules.exec() == QDialog::Accepted)
        rec->arh.setWord(quint32(rules.rules));
}
