#include "reports/dlgarhivprt.h"

#include "mainwindow/filequestion.h"
#include "reports/templatereport.h"
#include "ui_dlgarhivprt.h"

#include <QFileInfo>

namespace
{

// The span starts with the current month, or with the month before on its first day,
// so that the first report of a month still covers the whole month before it.
QDate startOfSpan(const QDate &today)
{
    const QDate month(today.year(), today.month(), 1);
    return today.day() == 1 ? month.addMonths(-1) : month;
}

} // namespace

dlgArhivPrt::dlgArhivPrt(QString appDir, QString configPath, QWidget *parent)
    : QDialog(parent), templateFile(QStringLiteral("template.prt")),
      askOpenFileName(askWithOpenDialog), askSaveFileName(askWithSaveDialog),
      ui(new Ui::dlgArhivPrt)
{
    ui->setupUi(this);
    const QDate today = QDate::currentDate();
    ui->deStopDate->setDate(today);
    const QDate start = startOfSpan(today);
    ui->deStartDate->setDate(start);

    reportFile = configPath;
    this->appDir = appDir;
    reportFile += QStringLiteral("_%1.txt").arg((start.year() - 2000) * 10000 +
                                                start.month() * 100 + today.day());
    ui->leFile->setText(reportFile);

    connect(ui->cbxTypearhiv, SIGNAL(currentIndexChanged(int)), this, SLOT(setTypearhiv(int)));
    connect(ui->pbPrtOpen, SIGNAL(pressed()), this, SLOT(PrtOpen()));
}

dlgArhivPrt::~dlgArhivPrt()
{
    delete ui;
}

QDateTime dlgArhivPrt::startDateTime() const
{
    return QDateTime(ui->deStartDate->date(), typearhiv == 0 ? ui->teStartTime->time() : QTime(0, 0));
}

QDateTime dlgArhivPrt::stopDateTime() const
{
    return QDateTime(ui->deStopDate->date(), typearhiv == 0 ? ui->teStopTime->time() : QTime(0, 0));
}

void dlgArhivPrt::accept()
{
    if (reportFile != agreedReport &&
        !replaceAgreed(this, tr("Output to file"), {templateReportPath(appDir, reportFile)}))
        return;
    QDialog::accept();
}

void dlgArhivPrt::PrtOpen()
{
    // A cancelled choice empties the path as well.
    templateFile = askOpenFileName(this, tr("Apply Template"), QStringLiteral("template.prt"),
                                   tr("Template files (*.prt)"))
                       .name;
    ui->leTemplate->setText(QFileInfo(templateFile).fileName());
}

void dlgArhivPrt::setTypearhiv(int type)
{
    typearhiv = type;
    ui->teStartTime->setVisible(type == 0);
    ui->teStopTime->setVisible(type == 0);
}

void dlgArhivPrt::on_pbFileOpen_clicked()
{
    reportFile = withFilterSuffix(askSaveFileName(this, tr("Output to file"), reportFile,
                                                  tr("Report file (*.txt);;Report file (*.csv)"),
                                                  SavedFiles()));
    // The save dialog has asked about a file that is there, and the user agreed.
    agreedReport = QFileInfo::exists(reportFile) ? reportFile : QString();
    ui->leFile->setText(reportFile);
}

void dlgArhivPrt::on_leTemplate_textEdited(const QString &arg1)
{
    templateFile = arg1;
}

void dlgArhivPrt::on_leFile_textEdited(const QString &arg1)
{
    reportFile = arg1;
}
