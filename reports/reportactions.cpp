// The archive report action of the main window. It runs from here once its dialog
// exists; until then the action does nothing.
#include "mainwindow/mainwindow.h"

void MainWindow::on_actionArhivWorks_triggered() {}
