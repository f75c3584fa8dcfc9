// The two report actions of the main window. The archive report and the template report
// run from here once their dialogs exist; until then the actions do nothing.
#include "mainwindow/mainwindow.h"

void MainWindow::on_actionArhivWorks_triggered() {}

void MainWindow::on_actionArhivPrt_triggered() {}
