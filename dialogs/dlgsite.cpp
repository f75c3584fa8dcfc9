/*
 * Implements the heat-site dialog. The constructor loads the record's pipeline counts, contingency
 * flags, contract values and name into the widgets, and the slots then write each edit straight
 * back into the SiteCh record. The three pipeline counts go only to public members, which the
 * opener reads after exec. The count and DT slots are connected by hand after loading, while the
 * by-name slots are live from setupUi on.
 */
#include "dialogs/dlgsite.h"

#include "dialogs/comboboxfit.h"
#include "dialogs/dlgarhrules.h"
#include "dialogs/numberfield.h"
#include "dialogs/sitefields.h"
#include "model/family.h"
#include "model/records.h"
#include "ui_dlgsite.h"

namespace
{
// Only this type code, as SiteFields::typeOfEntry returns it, hides the feed row.
constexpr int MainlineSiteType = 6; // has no feed pipelines of its own
}

// The by-name slots are live while the widgets load: the check boxes write their flags
// back, while the counts keep what the record's references give until the user moves a
// spin box (a supply count of 0 shows as the spin box's 1).
DlgSite::DlgSite(SiteCh *rec, int model, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgSite), model(model), rec(rec)
{
    ui->setupUi(this);
    fitComboBoxToItems(ui->cbxTypeSite);
    ui->pbArhRules->setVisible(ModelFamily::isVorna4(model));

    // Each count comes from a pair of pipeline references. The count slots are connected only
    // below, so setValue here cannot reach them and the member is set by hand.
    cntFeedPipe = SiteFields::pairCount(rec->TrFeed1, rec->TrFeed2);
    ui->spbFeedPipe->setValue(cntFeedPipe);
    cntGivePipe = SiteFields::pairCount(rec->TrGive1, rec->TrGive2);
    ui->spbGivePipe->setValue(cntGivePipe);
    cntRetPipe = SiteFields::pairCount(rec->TrReturn1, rec->TrReturn2);
    ui->spbRetPipe->setValue(cntRetPipe);

    // setChecked reaches the by-name toggled slots only when it changes the box's state; a flag of
    // 5 then checks the box and is stored back as 1.
    ui->cbxErrPipe->setChecked(rec->typeerr_AVARTR != 0);
    ui->cbxErrAbs->setChecked(rec->typeerr_ABSW != 0);
    ui->cbxErrDT->setChecked(rec->typeerr_DTLMIN != 0);
    ui->cbxErrRev->setChecked(rec->typeerr_REVW != 0);

    NumberField::show(ui->leErrPipe, rec->dog_AVARTR);
    NumberField::show(ui->leErrAbs, rec->dog_ABSW);
    NumberField::show(ui->leErrDT, rec->dog_DTLMIN);
    NumberField::show(ui->leErrRev, rec->dog_REVW);

    // From here each spin-box move overwrites its count member, or rec->mindT for DT.
    connect(ui->spbGivePipe, SIGNAL(valueChanged(int)), this, SLOT(setcntGivePipe(int)));
    connect(ui->spbRetPipe, SIGNAL(valueChanged(int)), this, SLOT(setcntRetPipe(int)));
    connect(ui->spbFeedPipe, SIGNAL(valueChanged(int)), this, SLOT(setcntFeedPipe(int)));
    connect(ui->dsbDT, SIGNAL(valueChanged(double)), this, SLOT(setDT(double)));

    // setText emits no editingFinished, so loading the name does not store it back.
    ui->leName->setText(rec->name);
}

DlgSite::~DlgSite()
{
    delete ui;
}

void DlgSite::setcntGivePipe(int data)
{
    cntGivePipe = data;
}

void DlgSite::setcntFeedPipe(int data)
{
    cntFeedPipe = data;
}

void DlgSite::setcntRetPipe(int data)
{
    cntRetPipe = data;
}

void DlgSite::setDT(double val)
{
    rec->mindT = float(val);
}

void DlgSite::on_leName_editingFinished()
{
    SiteFields::takeName(ui->leName, rec->name);
}

void DlgSite::on_cbxErrPipe_toggled(bool checked)
{
    rec->typeerr_AVARTR = checked ? 1 : 0;
}

void DlgSite::on_cbxErrDT_toggled(bool checked)
{
    rec->typeerr_DTLMIN = checked ? 1 : 0;
}

void DlgSite::on_cbxErrAbs_toggled(bool checked)
{
    rec->typeerr_ABSW = checked ? 1 : 0;
}

void DlgSite::on_cbxErrRev_toggled(bool checked)
{
    rec->typeerr_REVW = checked ? 1 : 0;
}

void DlgSite::on_leErrPipe_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrPipe, rec->dog_AVARTR);
}

void DlgSite::on_leErrDT_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrDT, rec->dog_DTLMIN);
}

void DlgSite::on_leErrAbs_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrAbs, rec->dog_ABSW);
}

void DlgSite::on_leErrRev_editingFinished()
{
    SiteFields::takeContractValue(ui->leErrRev, rec->dog_REVW);
}

// The feed count keeps its value while its row is hidden; the opener uses it.
void DlgSite::on_cbxTypeSite_currentIndexChanged(int index)
{
    // -1 comes when the combo box has no current item; the record then keeps its type.
    if (index < 0)
        return;
    rec->type_site = SiteFields::typeOfEntry(index);
    const bool feed = rec->type_site != MainlineSiteType;
    ui->lblFeed->setVisible(feed);
    ui->spbFeedPipe->setVisible(feed);
}

void DlgSite::on_pbArhRules_clicked()
{
    // The record's rules change only on Accepted; Cancel leaves rec->arh as it was.
    dlgArhRules rules(int(rec->arh.word()));
    if (rules.exec() == QDialog::Accepted)
        rec->arh.setWord(quint32(rules.rules));
}
