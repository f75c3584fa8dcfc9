/*
 * Each user edit of the field is copied into `password`; text set from code is not.
 */
#include "mainwindow/dlgpressconfig.h"

#include "ui_dlgpressconfig.h"

dlgPressConfig::dlgPressConfig(QWidget *parent) : QDialog(parent), ui(new Ui::dlgPressConfig)
{
    ui->setupUi(this);
}

dlgPressConfig::~dlgPressConfig()
{
    delete ui;
}

void dlgPressConfig::on_lePassword_textEdited(const QString &text)
{
    password = text;
}
