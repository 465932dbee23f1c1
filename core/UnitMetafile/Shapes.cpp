#include "core/UnitMetafile/Shapes.h"

#include <cmath>

#include <QtMath>

namespace metafile {
namespace {

/// Qt measures the angles of an ellipse as if it were squeezed into a circle.
double AngleOn(const QRectF& box, QPointF point) {
    const QPointF ray = point - box.center();
    return qRadiansToDegrees(std::atan2(-ray.y() * box.width(), ray.x() * box.height()));
}

}  // namespace

QPainterPath LineThrough(const QPolygonF& points, TLineKind kind) {
    QPainterPath line;
    if (kind == TLineKind::Bezier) {
        line.moveTo(points.value(0));
        for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
            line.cubicTo(points[i], points[i + 1], points[i + 2]);
        }
    } else {
        line.addPolygon(points);
    }
    if (kind == TLineKind::Closed) {
        line.closeSubpath();
    }
    return line;
}

QPainterPath Rectangle(const QRectF& box, QSizeF cornerEllipse) {
    QPainterPath shape;
    shape.addRoundedRect(box, std::abs(cornerEllipse.width()) / 2, std::abs(cornerEllipse.height()) / 2);
    return shape;
}

QPainterPath Ellipse(const QRectF& box) {
    QPainterPath shape;
    shape.addEllipse(box.normalized());
    return shape;
}

QPainterPath Arc(const TArc& arc, TArcKind kind, bool clockwise) {
    const QRectF box = arc.Box.normalized();
    const double start = AngleOn(box, arc.From);
    const double turn = std::fmod((AngleOn(box, arc.To) - start) * (clockwise ? -1 : 1) + 720, 360);
    QPainterPath shape;
    shape.arcMoveTo(box, start);
    shape.arcTo(box, start, (turn == 0 ? 360 : turn) * (clockwise ? -1 : 1));
    if (kind == TArcKind::Pie) {
        shape.lineTo(box.center());
    }
    if (kind != TArcKind::Open) {
        shape.closeSubpath();
    }
    return shape;
}

}  // namespace metafile
