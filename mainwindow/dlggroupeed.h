#ifndef DLGGROUPEED_H
#define DLGGROUPEED_H

#include "model/records.h"

#include <QDialog>

namespace Ui
{
class dlgGroupeEd;
}

// "Group Editor": the six screen groups of a Vorna 4 configuration. It edits the array
// the caller passes in place; the caller passes a copy and keeps it only on Accepted.
class dlgGroupeEd : public QDialog
{
    Q_OBJECT

public:
    // groups: six in a row, outliving the dialog.
    dlgGroupeEd(gui_data_content_t *groups, int model, QWidget *parent = nullptr);
    ~dlgGroupeEd() override;

signals:
    void SetModel(int arg);
    void SetScr(gui_data_content_t *scr);

public slots:
    void getEdit(int syg);
    void on_spbGroupe_valueChanged(int);
    void on_cbxType_currentIndexChanged(int index);
    void on_pbAdd_clicked();
    void on_pbDel_clicked();
    void on_spbSignal_valueChanged(int);
    void on_pbEdit_clicked();

private:
    void showCount();
    void editCurrentItem();

    Ui::dlgGroupeEd *ui;
    gui_data_content_t *groups;
    gui_data_content_t *currentGroup;
    gui_data_item_t *currentItem;
    int model;
};

#endif // DLGGROUPEED_H
