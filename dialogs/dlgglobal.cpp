#include "dialogs/dlgglobal.h"

#include "model/family.h"
#include "ui_dlgglobal.h"

dlgGlobal::dlgGlobal(SysConf *rec, int model, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgGlobal), rec(rec)
{
    ui->setupUi(this);

    // A value beyond a spin box shows at its nearest end, one beyond a list with no
    // item chosen; the block keeps it until the user changes that widget.
    ui->spbTonContr->setValue(rec->t_on_dogovor);
    ui->spbContrTime->setValue(rec->contract);
    ui->spbTimeZone->setValue(rec->timezone);
    ui->spbNDigit->setValue(rec->ndigaftercomma);
    ui->cbxUnitP->setCurrentIndex(rec->unitP);
    ui->cbxUnitW->setCurrentIndex(rec->unitW);
    ui->cbxUnitV->setCurrentIndex(rec->unitV);
    ui->cbxBackLight->setCurrentIndex(rec->lightT);
    ui->cbxCycl->setCurrentIndex(rec->cyclT);
    ui->cbxUnitTime->setCurrentIndex(rec->frmtTime);
    ui->cbxLocale->setCurrentIndex(rec->Locale);
    ui->chbDaylight->setChecked(rec->daylight != 0);
    ui->chbSlideEn->setChecked(rec->SlideEn != 0);
    ui->chbSoundEn->setChecked(rec->SoundEn != 0);
    ui->spbUserArhT->setValue(rec->UserArhT);

    showFamily(ModelFamily::isVorna4(model));

    // Connected after loading, so that loading writes nothing into the block.
    connect(ui->spbTonContr, SIGNAL(valueChanged(int)), this, SLOT(setTonContr(int)));
    connect(ui->spbContrTime, SIGNAL(valueChanged(int)), this, SLOT(setContrTime(int)));
    connect(ui->spbTimeZone, SIGNAL(valueChanged(int)), this, SLOT(setTimeZone(int)));
    connect(ui->spbNDigit, SIGNAL(valueChanged(int)), this, SLOT(setNDigit(int)));
    connect(ui->chbDaylight, SIGNAL(toggled(bool)), this, SLOT(setDaylight(bool)));
    connect(ui->cbxUnitP, SIGNAL(currentIndexChanged(int)), this, SLOT(setUnitP(int)));
    connect(ui->cbxUnitW, SIGNAL(currentIndexChanged(int)), this, SLOT(setUnitW(int)));
    connect(ui->cbxUnitV, SIGNAL(currentIndexChanged(int)), this, SLOT(setUnitV(int)));
    connect(ui->cbxCycl, SIGNAL(currentIndexChanged(int)), this, SLOT(setCycl(int)));
    connect(ui->cbxBackLight, SIGNAL(currentIndexChanged(int)), this, SLOT(setBackLight(int)));
    connect(ui->chbSlideEn, SIGNAL(toggled(bool)), this, SLOT(setSlideEn(bool)));
    connect(ui->cbxUnitTime, SIGNAL(currentIndexChanged(int)), this, SLOT(setFrmtDateTime(int)));
    connect(ui->chbSoundEn, SIGNAL(toggled(bool)), this, SLOT(setSoundEn(bool)));
    connect(ui->spbUserArhT, SIGNAL(valueChanged(int)), this, SLOT(setUserArhT(int)));
    connect(ui->cbxLocale, SIGNAL(currentIndexChanged(int)), this, SLOT(setLocale(int)));
}

dlgGlobal::~dlgGlobal()
{
    delete ui;
}

// The Vorna 3 family has a backlight and a slide mode, the Vorna 4 family sound
// confirmations, a user archive and a language.
void dlgGlobal::showFamily(bool vorna4)
{
    using Widgets = std::initializer_list<QWidget *>;
    for (QWidget *w :
         Widgets{ui->chbSoundEn, ui->lblUserArhT, ui->spbUserArhT, ui->lblLocale, ui->cbxLocale}) {
        w->setVisible(vorna4);
        w->setEnabled(vorna4);
    }
    for (QWidget *w : Widgets{ui->lblBackLight, ui->cbxBackLight, ui->chbSlideEn}) {
        w->setVisible(!vorna4);
        w->setEnabled(!vorna4);
    }
}
