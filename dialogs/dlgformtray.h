#ifndef DLGFORMTRAY_H
#define DLGFORMTRAY_H

#include <QDialog>

struct PipeFlowParams;

namespace Ui
{
class dlgFormTray;
}

// "Tray properties" of the thin-wall tray with a triangular cutout (type 19): tray width
// (dia__D20) and height (Ksh), drain width (dia_d20) and height (Kan) of the pipeline's
// flow-element block. Writes into the block it is given as the user edits; the opener
// keeps it on Accepted.
class dlgFormTray : public QDialog
{
    Q_OBJECT

public:
    explicit dlgFormTray(PipeFlowParams *params, QWidget *parent = nullptr);
    ~dlgFormTray() override;

private slots:
    void on_leWidthTray_editingFinished();
    void on_leHeightTray_editingFinished();
    void on_leWidthDrain_editingFinished();
    void on_leHeightDrain_editingFinished();

private:
    Ui::dlgFormTray *ui;
    PipeFlowParams *params = nullptr;
};

#endif // DLGFORMTRAY_H
