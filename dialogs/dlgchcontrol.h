#ifndef DLGCHCONTROL_H
#define DLGCHCONTROL_H

#include <QDialog>

#include <array>

struct ControlCh;

namespace Ui
{
class dlgChControl;
}

// Edits one control channel: output type and number, name, source, range or switching
// thresholds, polarity and light indication. Every change goes into the record at once.
// `counts` are the numbers of primary channels, pipelines, sites and control channels
// in use; the first three limit the source number.
class dlgChControl : public QDialog
{
    Q_OBJECT

public:
    dlgChControl(ControlCh *rec, const std::array<int, 4> &counts, QWidget *parent = nullptr);
    ~dlgChControl() override;

private slots:
    void TypeChSet(int index);
    void TypeOutputSet(int index);
    void on_leNumberOutpCh_textEdited(const QString &text);
    void on_leName_textEdited(const QString &text);
    void on_spbNumberCh_valueChanged(int value);
    void on_cbxParametr_currentIndexChanged(int index);
    void on_leMin_textEdited(const QString &text);
    void on_leMax_textEdited(const QString &text);
    void on_cbxPolarity_currentIndexChanged(int index);
    void on_chbLight_clicked(bool checked);

private:
    Ui::dlgChControl *ui;
    ControlCh *rec;
    std::array<int, 4> counts;
};

#endif // DLGCHCONTROL_H
