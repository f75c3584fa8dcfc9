#ifndef DLGCOEFTRAY_H
#define DLGCOEFTRAY_H

#include <QDialog>

struct PipeFlowParams;

namespace Ui
{
class dlgCoefTray;
}

// "Tray ratios" of a Parshall or Venturi tray (types 0 to 18): the linear coefficient
// (dia__D20) and the power coefficient (dia_d20) of the pipeline's flow-element block.
// Writes into the block it is given as the user edits; the opener keeps it on Accepted.
class dlgCoefTray : public QDialog
{
    Q_OBJECT

public:
    explicit dlgCoefTray(PipeFlowParams *params, QWidget *parent = nullptr);
    ~dlgCoefTray() override;

private slots:
    void on_leLinCoef_editingFinished();
    void on_lePwrCoef_editingFinished();

private:
    Ui::dlgCoefTray *ui;
    PipeFlowParams *params = nullptr;
};

#endif // DLGCOEFTRAY_H
