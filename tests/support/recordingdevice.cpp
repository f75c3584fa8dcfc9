/*
 * Resizes the widget, renders it once onto a recording device and returns what was drawn.
 */
#include "support/recordingdevice.h"

#include <QWidget>

QVector<PaintOp> recordPaint(QWidget &widget, QSize size)
{
    widget.resize(size);
    RecordingDevice device(size);
    widget.render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.engine.ops;
}
