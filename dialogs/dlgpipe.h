#ifndef DLGPIPE_H
#define DLGPIPE_H

#include "model/records.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace Ui
{
class DlgPipe;
}

// "Add pipeline" / "Edit pipeline properties": the medium, the flow method (a tray type
// for waste water), the ranges and contract values, the way of handling contingencies
// and the transmitter count of one pipeline. It writes straight into the record it is
// given as the user edits; the opener drops the record or its copy on Cancel. The
// flow-element, tray, channel and archive-rule dialogs work on copies kept on Accepted.
class DlgPipe : public QDialog
{
    Q_OBJECT

public:
    DlgPipe(PipeCh *rec, int model, bool overpressure, bool editMode, QWidget *parent = nullptr);
    ~DlgPipe() override;

    // Differential-pressure transmitters chosen; the adding opener builds the pipeline
    // anew with them when they differ from the one it appended.
    int cntSensor = 0;

private slots:
    void on_leName_editingFinished();
    void setFlow(int index);
    void on_cbxMedium_currentIndexChanged(int index);
    void on_spbCntSensor_valueChanged(int value);
    void on_pbAddFlow_pressed();
    void on_leTMin_editingFinished();
    void on_leTMax_editingFinished();
    void on_lePMin_editingFinished();
    void on_leQMin_editingFinished();
    void on_lePMax_editingFinished();
    void on_leQMax_editingFinished();
    void on_leTContract_editingFinished();
    void on_lePContract_editingFinished();
    void on_leQContract_editingFinished();
    void setUnitConsumption();
    void on_pbChannels_clicked();
    void setClosedsystem();
    void setVarError(int val);
    void setAutoSteam(bool en);
    void fillFlowMethod(bool btray);
    void on_lePAtmosph_editingFinished();
    void on_pbArhRules_clicked();

private:
    void showTrayColumns(bool tray);
    void showTransmitters(bool shown);
    void takeNumber(QLineEdit *edit, float &field);

    Ui::DlgPipe *ui;
    PipeCh *rec = nullptr;
    bool overpressure = false;

    // The list refills and the medium's own method choice are not the user's tray choice.
    bool refilling = false;
    // The flow-element block as it stood when the medium became waste water here: the
    // refill writes the first tray's defaults over the pipe's material and diameters,
    // which come back when the medium changes again before the user chose a tray.
    std::optional<PipeFlowParams> beforeTray;
};

#endif // DLGPIPE_H
