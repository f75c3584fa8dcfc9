#include "mainwindow/mainwindow.h"
#include "mainwindow/programstyle.h"
#include "mainwindow/windowfit.h"

#include <QApplication>
#include <QTranslator>

// The platform integration, the image formats (ICO for the window icon) and the print
// support are plug-ins that the toolkit loads at run time; PNG is built in.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgramStyle::install();
    fitWindowsWhenShown();

    // Russian wherever our catalogue translates, whatever the locale; a catalogue that
    // does not load leaves its texts in English.
    QTranslator own;
    own.load(QStringLiteral(":/vx_ru.qm"));
    QApplication::installTranslator(&own);
    QTranslator toolkit;
    toolkit.load(QStringLiteral(":/qtbase_ru.qm"));
    QApplication::installTranslator(&toolkit);

    MainWindow window;
    window.startUp(QCoreApplication::arguments());
    return QApplication::exec();
}
