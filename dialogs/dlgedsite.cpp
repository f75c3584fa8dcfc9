/*
 * Loads one site record into the form and writes each change straight back into that record. Spin
 * boxes and the temperature difference use slots connected at the end of the constructor; check
 * boxes, text fields and the type list use slots that setupUi connects by name. Pipeline boxes
 * stop at pipeCount and channel boxes at channelCount. Choosing the mainline type hides the feed
 * and cold-source rows without clearing them. The archive-rules button, shown only for the Vorna 4
 * family, edits the record's archive word through a nested dialog.
 */
#include "dialogs/dlgedsite.h"

#include "dialogs/comboboxfit.h"
#include "dialogs/dlgarhrules.h"
#include "dialogs/numberfield.h"
#include "dialogs/sitefields.h"
#include "model/family.h"
#include "model/records.h"
#include "ui_dlgedsite.h"

#include <QSpinBox>

namespace
{

// Compared with the record's stored type after a list entry is chosen, not with the entry index
// itself.
constexpr int MainlineSiteType = 6; // has no feed pipelines and no cold source

// A pair of pipeline numbers; the second shows only when the first names a pipeline.
void loadPair(QSpinBox *first, QSpinBox *second, int maximum, quint8 a, quint8 b)
{
    first->setMaximum(maximum);
    second->setMaximum(maximum);
    first->setValue(a);
    second->setValue(b);
    // Visibility is decided once, from the stored first number; changing the first box later
    // neither shows nor hides the second.
    second->setVisible(a != 0);
}

} // namespace

// The value slots are connected last, so a stored number beyond the new maximum (or a
// minimum temperature difference below 3) shows as the limit while the record keeps
// its value until the user changes that box.
dlgedsite::dlgedsite(SiteCh *rec, int model, int channelCount, int pipeCount, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgedsite), rec(rec)
{
    ui->setupUi(this);
    fitComboBoxToItems(ui->cbxTypesite);
    // The archive word is still carried for other models; only the button to edit it is hidden.
    ui->pbArhRules->setVisible(ModelFamily::isVorna4(model));

    // A type no entry stands for is left in the record as it is.
    const int entry = SiteFields::entryOfType(rec->type_site);
    // A type with no list entry leaves the combo box at the index setupUi gave it, so the by-name
    // slot does not overwrite the stored type.
    if (entry >= 0)
        ui->cbxTypesite->setCurrentIndex(entry);

    loadPair(ui->spbSupply1, ui->spbSupply2, pipeCount, rec->TrGive1, rec->TrGive2);
    loadPair(ui->spbRet1, ui->spbRet2, pipeCount, rec->TrReturn1, rec->TrReturn2);
    loadPair(ui->spbRecharge1, ui->spbRecharge2, pipeCount, rec->TrFeed1, rec->TrFeed2);

    // Cold-source pressure, cold-source temperature and heat loss are channel numbers, so they are
    // bounded by channelCount, not pipeCount.
    for (QSpinBox *box : {ui->spbColdP, ui->spbColdT, ui->spbHeatLoss})
        box->setMaximum(channelCount);
    ui->spbColdP->setValue(rec->chPCh_xb);
    ui->spbColdT->setValue(rec->chTCh_xb);
    ui->spbHeatLoss->setValue(rec->chLost);

    ui->leName->setText(rec->name);

    // If loading changes a box's state, its by-name slot runs and stores 1 or 0, so a nonzero flag
    // other than 1 comes back as 1.
    ui->cbxErrPipe->setChecked(rec->typeerr_AVARTR != 0);
    ui->cbxErrDT->setChecked(rec->typeerr_DTLMIN != 0);
    ui->cbxErrAbs->setChecked(rec->typeerr_ABSW != 0);
    ui->cbxErrRev->setChecked(rec->typeerr_REVW != 0);

    // Shown without a slot firing; the value is read back only when that field's editing finishes.
    NumberField::show(ui->leErrPipe, rec->dog_AVARTR);
    NumberField::show(ui->leErrAbs, rec->dog_ABSW);
    NumberField::show(ui->leErrDT, rec->dog_DTLMIN);
    NumberField::show(ui->leErrRev, rec->dog_REVW);

    ui->dsbMinDT->setValue(rec->mindT);

    connect(ui->spbSupply1, SIGNAL(valueChanged(int)), this, SLOT(setSupply1(int)));
    connect(ui->spbSupply2, SIGNAL(valueChanged(int)), this, SLOT(setSupply2(int)));
    connect(ui->spbRet1, SIGNAL(valueChanged(int)), this, SLOT(setRet1(int)));
    connect(ui->spbRet2, SIGNAL(valueChanged(int)), this, SLOT(setRet2(int)));
    connect(ui->spbRecharge1, SIGNAL(valueChanged(int)), this, SLOT(setFeed1(int)));
    connect(ui->spbRecharge2, SIGNAL(valueChanged(int)), this, SLOT(setFeed2(int)));
    connect(ui->spbColdP, SIGNAL(valueChanged(int)), this, SLOT(setColdP(int)));
    connect(ui->spbColdT, SIGNAL(valueChanged(int)), this, SLOT(setColdT(int)));
    connect(ui->spbHeatLoss, SIGNAL(valueChanged(int)), this, SLOT(setHeatLoss(int)));
    connect(ui->dsbMinDT, SIGNAL(valueChanged(double)), this, SLOT(setDT(double)));
}

dlgedsite::~dlgedsite()
{
    delete ui;
}

void dlgedsite::setSupply1(int ch)
{
    // The spin box has already held ch within its range, so the record receives only numbers the
    // box offered.
    rec->TrGive1 = quint8(ch);
}

void dlgedsite::setSupply2(int ch)
{
    rec->TrGive2 = quint8(ch);
}

void dlgedsite::setRet1(int ch)
{
    rec->TrReturn1 = quint8(ch);
}

void dlgedsite::setRet2(int ch)
{
    rec->TrReturn2 = quint8(ch);
}

void dlgedsite::setFeed1(int ch)
{
    rec->TrFeed1 = quint8(ch);
}

void dlgedsite::setFeed2(int ch)
{
    rec->TrFeed2 = quint8(ch);
}

void dlgedsite::setColdP(int ch)
{
    rec->chPCh_xb = quint8(ch);
}

void dlgedsite::setColdT(int ch)
{
    rec->chTCh_xb = quint8(ch);
}

void dlgedsite::setHeatLoss(int ch)
{
    rec->chLost = quint8(ch);
}

void dlgedsite::setDT(double val)
{
    // The double from the spin box is narrowed to the record's float.
    rec->mindT = float(val);
}

void dlgedsite::on_leName_editingFinished()
{
    // Runs only when editing finishes, not on each keystroke; SiteFields::takeName decides what
    // reaches rec->name.
    SiteFields::takeName(ui->leName, rec->name);
}

void dlgedsite::on_cbxErrPipe_toggled(bool checked)
{
    // Stored as exactly 1 or 0, whatever nonzero value the record held before.
    rec->typeerr_AVARTR = checked ? 1 : 0;
}

void dlgedsite::on_cbxErrDT_toggled(bool checked)
{
    rec->typeerr_DTLMIN = checked ? 1 : 0;
}

void dlgedsite::on_cbxErrAbs_toggled(bool checked)
{
    rec->typeerr_ABSW = checked ? 1 : 0;
}

void dlgedsite::on_cbxErrRev_toggled(bool checked)
{
    rec->typeerr_REVW = checked ? 1 : 0;
}

void dlgedsite::on_leErrPipe_editingFinished()
{
    // Each of the four contract-value fields is read only when its editing finishes; unedited
    // fields keep the record's value.
    SiteFields::takeContractValue(ui->leErrPipe, rec->dog_AVARTR);
}

void dlgedsite::on_leErrDT_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrDT, rec->dog_DTLMIN);
}

void dlgedsite::on_leErrAbs_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrAbs, rec->dog_ABSW);
}

void dlgedsite::on_leErrRev_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrRev, rec->dog_REVW);
}

// The feed and cold-source numbers keep their values while their rows are hidden; the
// heat-loss row belongs to every type.
void dlgedsite::on_cbxTypesite_currentIndexChanged(int index)
{
    // An index of -1 means the list has no current entry; the stored type and the row visibility
    // stay as they are.
    if (index < 0)
        return;
    rec->type_site = SiteFields::typeOfEntry(index);
    // Any type other than mainline has its own feed pipelines and cold source, so their rows show.
    const bool own = rec->type_site != MainlineSiteType;
    for (QWidget *w : {static_cast<QWidget *>(ui->lblFeed), static_cast<QWidget *>(ui->lblFeedD),
                       static_cast<QWidget *>(ui->lblColdP), static_cast<QWidget *>(ui->lblColdT),
                       static_cast<QWidget *>(ui->spbRecharge1), static_cast<QWidget *>(ui->spbRecharge2),
                       static_cast<QWidget *>(ui->spbColdP), static_cast<QWidget *>(ui->spbColdT)})
        w->setVisible(own);
}

void dlgedsite::on_pbArhRules_clicked()
{
    // The nested dialog works on a copy of the word; only Accepted writes it back, and Cancel
    // leaves the record's word untouched.
    dlgArhRules rules(int(rec->arh.word()));
    if (rules.exec() == QDialog::Accepted)
        rec->arh.setWord(quint32(rules.rules));
}
