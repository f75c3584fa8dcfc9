#ifndef DLGEDSITE_H
#define DLGEDSITE_H

#include <QDialog>

struct SiteCh;

namespace Ui
{
class dlgedsite;
}

// Edits an existing heat site (not a formula node) on the opener's copy: its type, name,
// emergency handling and the pipelines and channels it refers to. It never adds or
// removes records; the numbers offered end at the pipelines and channels in use.
class dlgedsite : public QDialog
{
    Q_OBJECT

public:
    dlgedsite(SiteCh *rec, int model, int channelCount, int pipeCount, QWidget *parent = nullptr);
    ~dlgedsite() override;

private slots:
    void setSupply1(int ch);
    void setSupply2(int ch);
    void setRet1(int ch);
    void setRet2(int ch);
    void setFeed1(int ch);
    void setFeed2(int ch);
    void setColdP(int ch);
    void setColdT(int ch);
    void setHeatLoss(int ch);
    void setDT(double val);
    void on_leName_editingFinished();
    void on_cbxErrPipe_toggled(bool checked);
    void on_cbxErrDT_toggled(bool checked);
    void on_cbxErrAbs_toggled(bool checked);
    void on_cbxErrRev_toggled(bool checked);
    void on_leErrPipe_editingFinished();
    void on_leErrDT_editingFinished();
    void on_leErrAbs_editingFinished();
    void on_leErrRev_editingFinished();
    void on_cbxTypesite_currentIndexChanged(int index);
    void on_pbArhRules_clicked();

private:
    Ui::dlgedsite *ui;
    SiteCh *rec;
};

#endif // DLGEDSITE_H
