// The time to paint the device screen with every table full: the median of many paints
// of the widget into an image of the main window's central area.

#include "model/vorna3device.h"
#include "tests/support/fullconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QSize size(966, 460); // the central area of the 988 by 549 main window
    constexpr int rounds = 200;

    QTextStream out(stdout);
    for (quint16 model : {quint16(3), quint16(65)}) {
        Vorna3Device dev;
        FullConfig::fill(dev, model);
        dev.hoverKind = KindSite; // the terminal marks of a site, as under the pointer
        dev.hoverIndex = 0;
        dev.resize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);

        std::vector<qint64> times;
        times.reserve(rounds);
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            dev.render(&image);
            times.push_back(timer.nsecsElapsed());
        }
        std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
        out << "paint of a full configuration, model " << model << ": median "
            << QString::number(times[rounds / 2] / 1e6, 'f', 3) << " ms over " << rounds
            << " paints\n";
    }
    return 0;
}
