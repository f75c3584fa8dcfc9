#include "reports/dlgarhiverror.h"

#include "ui_dlgarhiverror.h"

#include <QDateTime>

dlgArhivError::dlgArhivError(Vorna3Device *device, QWidget *parent)
    : QDialog(parent), device(device), ui(new Ui::dlgArhivError)
{
    ui->setupUi(this);
    const QDateTime now = QDateTime::currentDateTime();
    ui->dteStop->setDateTime(now);
    ui->dteStart->setDateTime(now.addSecs(-3600));
    // Shown once a read has found messages to save.
    ui->pbSaveAs->hide();
}

dlgArhivError::~dlgArhivError()
{
    delete ui;
}

void dlgArhivError::on_cbxTypeArhiv_currentIndexChanged(int index)
{
    typeArhiv = index;
    activeErrors = index == 4;
    // The active errors have no period.
    ui->lblStart->setEnabled(!activeErrors);
    ui->dteStart->setEnabled(!activeErrors);
    ui->lblStop->setEnabled(!activeErrors);
    ui->dteStop->setEnabled(!activeErrors);
}
