#include <QApplication>
#include <QMainWindow>
#include <QTranslator>

#include "model/vorna3device.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator own;
    own.load(QStringLiteral(":/vx_ru.qm"));
    app.installTranslator(&own);
    QTranslator toolkit;
    toolkit.load(QStringLiteral(":/qtbase_ru.qm"));
    app.installTranslator(&toolkit);

    QMainWindow window;
    window.setCentralWidget(new Vorna3Device(&window));
    window.show();
    return app.exec();
}
