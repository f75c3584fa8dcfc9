/*
 * Records drawing instead of turning it into pixels: a QPaintDevice whose paint engine appends one
 * PaintOp for each item drawn. QPainter passes pen, brush and transform changes through
 * updateState, and the engine keeps the latest of each. Every draw call stamps those onto its
 * PaintOp through base and maps its geometry into device coordinates. The device reports a 96 dpi,
 * 32-bit surface of the given size, and recordPaint reads the engine's ops after one render.
 */
#ifndef RECORDINGDEVICE_H
#define RECORDINGDEVICE_H

#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QtMath>

#include <climits>

class QWidget;

// A paint device that keeps what was drawn on it.
//
// The device screen is checked by what it draws and where: every text, line, ellipse,
// rectangle, path and image with its pen, brush and the painter's rotation, in device
// coordinates, in the order of drawing.

struct PaintOp {
    // kind decides which of p1, p2, rect and image are filled in; the others keep the
    // value-initialised defaults that base leaves them.
    enum Kind { Text, Line, Ellipse, Rect, Path, Image } kind;
    QString text;
    QPointF p1, p2; // text origin, or line ends
    QRectF rect;    // ellipse, rectangle, path bounds, image target
    QColor pen;
    Qt::PenStyle penStyle;
    qreal penWidth;
    QColor brush;
    Qt::BrushStyle brushStyle;
    qreal rotation; // degrees
    QImage image;
};

class RecordingEngine : public QPaintEngine
{
public:
    // Declares every feature so that QPainter hands each drawing call to this engine rather than
    // emulating it with other calls.
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    QVector<PaintOp> ops;

    // Beginning and ending always succeed because there is nothing to set up or flush.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only pen, brush and transform are tracked. Clip, font and other state changes are ignored,
    // so no op reflects them.
    void updateState(const QPaintEngineState &s) override
    {
        if (s.state() & DirtyPen)
            pen = s.pen();
        if (s.state() & DirtyBrush)
            brush = s.brush();
        if (s.state() & DirtyTransform)
            transform = s.transform();
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        PaintOp op = base(PaintOp::Text);
        op.text = item.text();
        // Only the origin is mapped and kept; the item's font and size are not recorded.
        op.p1 = transform.map(p);
        ops.append(op);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            PaintOp op = base(PaintOp::Line);
            op.p1 = transform.map(lines[i].p1());
            op.p2 = transform.map(lines[i].p2());
            ops.append(op);
        }
    }
    // Integer lines are converted and passed one at a time through the floating-point overload, so
    // both kinds are recorded the same way.
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }
    void drawEllipse(const QRectF &r) override { append(PaintOp::Ellipse, r); }
    void drawEllipse(const QRect &r) override { append(PaintOp::Ellipse, QRectF(r)); }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            append(PaintOp::Rect, rects[i]);
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            append(PaintOp::Rect, QRectF(rects[i]));
    }
    // Only the path's bounding rectangle is kept, mapped the same way as any other rectangle.
    void drawPath(const QPainterPath &path) override { append(PaintOp::Path, path.boundingRect()); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        // A polygon of any fill mode is recorded as a Path holding the bounds of its points, and
        // the mode is dropped.
        append(PaintOp::Path, QPolygonF(QVector<QPointF>(points, points + count)).boundingRect());
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &) override
    {
        // The source rectangle is ignored. append returns a copy, so the image has to be set on
        // the op just stored at the end of ops.
        PaintOp op = append(PaintOp::Image, r);
        ops.last().image = pm.toImage();
        Q_UNUSED(op)
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        append(PaintOp::Image, r);
        ops.last().image = image;
    }

private:
    QPen pen;
    QBrush brush;
    QTransform transform;

    PaintOp base(PaintOp::Kind kind) const
    {
        PaintOp op{};
        op.kind = kind;
        // Only the pen's colour, style and width are kept, and only the brush's colour and style.
        op.pen = pen.color();
        op.penStyle = pen.style();
        op.penWidth = pen.widthF();
        op.brush = brush.color();
        op.brushStyle = brush.style();
        // atan2(m12, m11) in degrees: the identity gives 0, and a painter rotated by 90 degrees
        // has m11 = 0 and m12 = 1, which gives 90. Scaling alone leaves the angle at 0.
        op.rotation = qRadiansToDegrees(qAtan2(transform.m12(), transform.m11()));
        return op;
    }
    PaintOp append(PaintOp::Kind kind, const QRectF &r)
    {
        PaintOp op = base(kind);
        // mapRect yields the axis-aligned bounds of the mapped rectangle, so a 10 by 20 rectangle
        // under a 90-degree rotation is recorded as 20 by 10.
        op.rect = transform.mapRect(r);
        ops.append(op);
        return op;
    }
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size) : size(size) {}
    RecordingEngine engine;
    // paintEngine is const but must return a writable engine; the engine lives exactly as long as
    // the device does.
    QPaintEngine *paintEngine() const override { return const_cast<RecordingEngine *>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            // Millimetres follow from 96 pixels per inch, pixels * 25.4 / 96, which is kept in
            // integers as * 254 / 960. So 960 pixels give 254 mm, and any fraction is dropped.
            return size.width() * 254 / 960;
        case PdmHeightMM:
            return size.height() * 254 / 960;
        case PdmNumColors:
            // Reports as many colours as an int can hold.
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a pixel ratio of 1, the scaled ratio is just the scale factor itself.
            return int(devicePixelRatioFScale());
        default: // the resolutions
            // Every metric not named above reads 96, and the logical and physical resolutions are
            // among them.
            return 96;
        }
    }

private:
    // Fixes the width and height metrics, and the millimetre sizes derived from them.
    QSize size;
};

// What a widget draws in one paint of the given size, in the order of drawing.
QVector<PaintOp> recordPaint(QWidget &widget, QSize size);

#endif // RECORDINGDEVICE_H
