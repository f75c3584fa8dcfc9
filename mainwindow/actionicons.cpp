/*
 * Gives an icon disabled pixmaps of its own: each size the icon lists, or a 24-pixel square when
 * it lists none, is rendered, turned grey and faded, then added for QIcon::Disabled.
 */
#include "mainwindow/actionicons.h"

#include <QImage>
#include <QPixmap>

namespace
{

constexpr int ToolBarIconSide = 24;

QPixmap disabledLook(const QPixmap &normal)
{
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grey, lifted towards white, and a third as opaque.
            const int grey = 96 + qGray(line[x]) * 5 / 8;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 3);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QIcon withPlainDisabledLook(const QIcon &icon)
{
    if (icon.isNull())
        return icon;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes << QSize(ToolBarIconSide, ToolBarIconSide);
    QIcon result = icon;
    for (const QSize &size : sizes)
        result.addPixmap(disabledLook(icon.pixmap(size)), QIcon::Disabled);
    return result;
}
