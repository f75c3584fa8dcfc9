#ifndef DLGGLOBAL_H
#define DLGGLOBAL_H

#include "model/records.h"

#include <QDialog>

namespace Ui
{
class dlgGlobal;
}

// "System device settings": contract values, time, units, measuring cycle, and the
// display and archive settings of each device family. Every change goes at once into
// the block the opener passes (its copy). Only the rows of the model's family show;
// the fields of the other family pass through.
class dlgGlobal : public QDialog
{
    Q_OBJECT

public:
    dlgGlobal(SysConf *rec, int model, QWidget *parent = nullptr);
    ~dlgGlobal() override;

public slots:
    void setTonContr(int val) { rec->t_on_dogovor = quint16(val); }
    void setContrTime(int val) { rec->contract = qint8(val); }
    void setTimeZone(int val) { rec->timezone = qint8(val); }
    void setNDigit(int val) { rec->ndigaftercomma = quint8(val); }
    void setDaylight(bool en) { rec->daylight = en ? 1 : 0; }
    void setUnitP(int val) { rec->unitP = quint8(val); }
    void setUnitW(int val) { rec->unitW = quint8(val); }
    void setUnitV(int val) { rec->unitV = quint8(val); }
    void setCycl(int val) { rec->cyclT = qint8(val); }
    void setBackLight(int val) { rec->lightT = quint16(val); }
    void setSlideEn(bool en) { rec->SlideEn = en ? 1 : 0; }
    void setFrmtDateTime(int val) { rec->frmtTime = quint8(val); }
    void setSoundEn(bool en) { rec->SoundEn = en ? 1 : 0; }
    void setUserArhT(int val) { rec->UserArhT = quint16(val); }
    void setLocale(int val) { rec->Locale = quint8(val); }

private:
    void showFamily(bool vorna4);

    Ui::dlgGlobal *ui;
    SysConf *rec;
};

#endif // DLGGLOBAL_H
