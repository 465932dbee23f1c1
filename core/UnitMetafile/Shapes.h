#pragma once

#include <QPainterPath>
#include <QPolygonF>

// The outlines of the shapes that records name, in the records' own coordinates.

namespace metafile {

enum class TLineKind { Straight, Closed, Bezier };

/// A line through the points. A Bezier line has a start and then three points for each curve.
QPainterPath LineThrough(const QPolygonF& points, TLineKind kind);

QPainterPath Rectangle(const QRectF& box, QSizeF cornerEllipse = {0, 0});
QPainterPath Ellipse(const QRectF& box);

enum class TArcKind { Open, Chord, Pie };

/// The part of the box's ellipse between the rays from its centre through two points; all of it when they are one.
struct TArc {
    QRectF Box;
    QPointF From;
    QPointF To;
};

/// Clockwise is meant with y counting downwards.
QPainterPath Arc(const TArc& arc, TArcKind kind, bool clockwise);

}  // namespace metafile
