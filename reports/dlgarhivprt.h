#ifndef DLGARHIVPRT_H
#define DLGARHIVPRT_H

#include "mainwindow/filequestion.h"

#include <QDateTime>
#include <QDialog>
#include <QString>


namespace Ui
{
class dlgArhivPrt;
}

// Chooses what a template report covers: the archive period kind, the time span, the
// template and the report file. The opener reads the public members after Accepted.
class dlgArhivPrt : public QDialog
{
    Q_OBJECT

public:
    dlgArhivPrt(QString appDir, QString configPath, QWidget *parent = nullptr);
    ~dlgArhivPrt() override;

    QString templateFile;
    QString reportFile;
    QString appDir;
    int typearhiv = 0; // 0 hourly, 1 daily, 2 monthly

    // Where the dialog asks for the template and the report file.
    using FileQuestion = ::FileQuestion;
    using SaveQuestion = ::SaveQuestion;
    FileQuestion askOpenFileName;
    SaveQuestion askSaveFileName;

    // The span's ends in local time; the daily and monthly archives start at midnight.
    QDateTime startDateTime() const;
    QDateTime stopDateTime() const;

    // OK: a report replaces its file whole, so a file that is there already is asked about
    // first, unless it is the one just chosen and agreed to in the save dialog; No keeps
    // the dialog open.
    void accept() override;

private slots:
    void PrtOpen();
    void setTypearhiv(int type);
    void on_pbFileOpen_clicked();
    void on_leTemplate_textEdited(const QString &arg1);
    void on_leFile_textEdited(const QString &arg1);

private:
    Ui::dlgArhivPrt *ui;
    // The report file the save dialog asked about and the user agreed to replace.
    QString agreedReport;
};

#endif // DLGARHIVPRT_H
