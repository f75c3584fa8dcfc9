#ifndef DLGSITE_H
#define DLGSITE_H

#include <QDialog>

struct SiteCh;

namespace Ui
{
class DlgSite;
}

// "Add heat unit": sets up a heat site the main window has just appended. It writes
// straight into that record as the user edits and hands back how many supply, feed and
// return pipelines the site should have; the opener re-creates the site when these or
// the type ask for other pipelines than the appended ones.
class DlgSite : public QDialog
{
    Q_OBJECT

public:
    DlgSite(SiteCh *rec, int model, QWidget *parent = nullptr);
    ~DlgSite() override;

    int cntGivePipe = 0;
    int cntFeedPipe = 0;
    int cntRetPipe = 0;

private slots:
    void setcntGivePipe(int data);
    void setcntFeedPipe(int data);
    void setcntRetPipe(int data);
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
    void on_cbxTypeSite_currentIndexChanged(int index);
    void on_pbArhRules_clicked();

private:
    Ui::DlgSite *ui;
    int model;
    SiteCh *rec;
};

#endif // DLGSITE_H
