#include "mainwindow/dlggroupeed.h"

#include "mainwindow/dlgsignal.h"
#include "mainwindow/screengrid.h"
#include "ui_dlggroupeed.h"

dlgGroupeEd::dlgGroupeEd(gui_data_content_t *groups, int model, QWidget *parent)
    : QDialog(parent), ui(new Ui::dlgGroupeEd), groups(groups), currentGroup(&groups[0]),
      currentItem(&groups[0].items[0]), model(model)
{
    ui->setupUi(this);
    ui->spbGroupe->setValue(1);
    ui->spbSignal->setValue(1);
    showCount();
    ui->cbxType->setCurrentIndex(currentGroup->isChart ? 1 : 0);

    connect(this, SIGNAL(SetModel(int)), ui->gvScreenV4, SLOT(GetModel(int)));
    connect(this, SIGNAL(SetScr(gui_data_content_t *)), ui->gvScreenV4,
            SLOT(changeScr(gui_data_content_t *)));
    connect(ui->gvScreenV4, SIGNAL(beginEdit(int)), this, SLOT(getEdit(int)));
    emit SetModel(model);
    emit SetScr(currentGroup);
}

dlgGroupeEd::~dlgGroupeEd()
{
    delete ui;
}

void dlgGroupeEd::showCount()
{
    ui->lblNumberSign->setText(tr("Number of signals: ") + QString::number(currentGroup->count));
}

void dlgGroupeEd::on_spbGroupe_valueChanged(int value)
{
    if (value < 1 || value > MaxGroups)
        return;
    currentGroup = &groups[value - 1];
    currentItem = &currentGroup->items[0];
    showCount();
    ui->spbSignal->setValue(1);
    ui->cbxType->setCurrentIndex(currentGroup->isChart ? 1 : 0);
    emit SetScr(currentGroup);
}

// Any slot can be chosen and edited; it belongs to the group once the count reaches it.
void dlgGroupeEd::on_spbSignal_valueChanged(int value)
{
    if (value >= 1 && value <= MaxGroupItems)
        currentItem = &currentGroup->items[value - 1];
}

// A flag other than 0 and 1 from a damaged file stays as it is while it still means a
// graph page.
void dlgGroupeEd::on_cbxType_currentIndexChanged(int index)
{
    if ((index != 0) != (currentGroup->isChart != 0))
        currentGroup->isChart = index != 0 ? 1 : 0;
    emit SetScr(currentGroup);
}

// The new signal takes the first free cell and follows the source of the last one, with
// the next record number.
void dlgGroupeEd::on_pbAdd_clicked()
{
    if (currentGroup->count >= MaxGroupItems) {
        currentGroup->count = MaxGroupItems;
        return;
    }
    const int count = signalCount(*currentGroup);
    const GridCell cell = firstFreeCell(*currentGroup, screenGrid(model));
    if (cell.row == 0)
        return;

    gui_data_item_t &item = currentGroup->items[count];
    item.row = quint8(cell.row);
    item.column = quint8(cell.column);
    item.row_span = 1;
    item.column_span = 1;
    item.min = 0;
    item.max = 100;
    item.color = 0;
    if (count == 0) {
        item.packch = packSource(KindPrimCh, 0, 1);
    } else {
        const quint16 last = currentGroup->items[count - 1].packch;
        item.packch = packSource(sourceKind(last), sourceParam(last), sourceNumber(last) + 1);
    }
    currentGroup->count = qint16(count + 1);
    showCount();
    emit SetScr(currentGroup);
}

// Removes the last signal, whichever is selected; the slot keeps its values for a later
// Add. A group keeps at least one signal, and an empty group stays empty.
void dlgGroupeEd::on_pbDel_clicked()
{
    if (currentGroup->count <= 1)
        return;
    currentGroup->count = qint16(currentGroup->count - 1);
    showCount();
    emit SetScr(currentGroup);
}

void dlgGroupeEd::on_pbEdit_clicked()
{
    editCurrentItem();
}

void dlgGroupeEd::getEdit(int syg)
{
    if (syg < 0 || syg >= MaxGroupItems)
        return;
    currentItem = &currentGroup->items[syg];
    editCurrentItem();
}

// The signal dialog works on a copy, kept only when it is accepted.
void dlgGroupeEd::editCurrentItem()
{
    gui_data_item_t edited = *currentItem;
    dlgSignal dialog(&edited, model);
    if (dialog.exec() == QDialog::Accepted)
        *currentItem = edited;
}
