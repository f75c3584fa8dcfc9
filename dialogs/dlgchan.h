#ifndef DLGCHAN_H
#define DLGCHAN_H

#include <QDialog>

struct PrimCh;

namespace Ui
{
class DlgChan;
}

// Edits one primary channel record in place, field by field as the user edits: its type,
// name, characteristic, the value of a constant or the measured range, the pulse-tube
// correction or conversion factor, the sensor's input type with its signal range,
// cut-off and breakage, the integration period, the measuring input (edit mode only) and,
// for the Vorna 4 family, the archive rules. Three rules tie the lists together; each
// shows the rows that apply and, on the user's choice, writes the defaults that follow.
// Undoing on Cancel is the opener's matter: it passes a copy or drops a new record.
class DlgChan : public QDialog
{
    Q_OBJECT

public:
    DlgChan(PrimCh *rec, int model, bool editMode, QWidget *parent = nullptr);
    ~DlgChan() override;

public slots:
    // set false: show the rows of the choice only; true: also write its defaults.
    void setType(int type, bool set = true);
    void setFeat(int feat, bool set = true);
    void setTypeInpAndSetCh(int typeInp, bool SetCh = true);
    void setChan(int ch);

private slots:
    void on_leMax_editingFinished();
    void on_leName_editingFinished();
    void on_leMinSens_editingFinished();
    void on_leMaxSens_editingFinished();
    void on_leCut_editingFinished();
    void on_leBreak_editingFinished();
    void on_leTint_editingFinished();
    void on_chbAuto_toggled();
    void on_leMin_editingFinished();
    void on_leCorrH_editingFinished();
    void on_leData_editingFinished();
    void on_pbArhRules_clicked();

private:
    void showCorrection(int correction);
    void showTypeUnits();
    void showSensorValues(bool withCut);

    int model;
    bool editMode;
    PrimCh *rec = nullptr;
    Ui::DlgChan *ui;
};

#endif // DLGCHAN_H
