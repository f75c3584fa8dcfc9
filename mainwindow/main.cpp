#include "mainwindow/mainwindow.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTranslator>

// The platform integration, the image formats (ICO for the window icon) and the print
// support are plug-ins that the toolkit loads at run time; PNG is built in. The style is
// fixed so that the program looks the same on every desktop.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // Russian wherever our catalogue translates, whatever the locale; a catalogue that
    // does not load leaves its texts in English.
    QTranslator own;
    own.load(QStringLiteral(":/vx_ru.qm"));
    QApplication::installTranslator(&own);
    QTranslator toolkit;
    toolkit.load(QStringLiteral(":/qtbase_ru.qm"));
    QApplication::installTranslator(&toolkit);

    MainWindow window;
    window.show();
    return QApplication::exec();
}
