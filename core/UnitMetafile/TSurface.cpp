#include "core/UnitMetafile/TSurface.h"

#include <algorithm>
#include <cmath>

#include "core/UnitMetafile/TMapping.h"
#include "core/UnitMetafile/TRecord.h"
#include "platform/system/Clock.h"

namespace metafile {
namespace {

constexpr std::uint32_t PatienceMs = 10'000;

// The clock cannot stop a single shape, so each is kept to what takes the rasteriser a few seconds at worst.
constexpr int MaxPoints = 200'000;
constexpr double MaxOutlineLength = 2'000'000;
constexpr double MaxSortingSteps = 1e9;
constexpr double Reach = 200'000;

/// False also for a number that is none.
bool IsInReach(QPointF point) {
    return std::abs(point.x()) <= Reach && std::abs(point.y()) <= Reach;
}

/// The length of the polygon through the shape's points; none when one of them is out of reach.
std::optional<double> OutlineLength(const QPainterPath& shape) {
    double length = 0;
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPointF point = shape.elementAt(i);
        if (!IsInReach(point)) {
            return std::nullopt;
        }
        length += shape.elementAt(i).isMoveTo() ? 0 : (point - shape.elementAt(i - 1)).manhattanLength();
    }
    return length;
}

}  // namespace

TSurface::TSurface(QImage& bitmap) : FPainter(&bitmap), FArea(bitmap.rect()), FStartTicks(TickCount()) {}

void TSurface::CheckTime() const {
    if (TickCount() - FStartTicks > PatienceMs) {
        throw EMetafileError("the drawing takes too long");
    }
}

void TSurface::SetClip(const TClip& clip) {
    const QRectF rect = clip.Rect.value_or(FArea);
    const bool isUsable = IsInReach(rect.topLeft()) && IsInReach(rect.bottomRight());
    FPainter.setClipRect((isUsable ? rect & FArea : FArea).toRect());
    for (const QPainterPath& shape : clip.Paths) {
        if (IsPaintable(shape)) {
            FPainter.setClipPath(shape, Qt::IntersectClip);
        }
    }
}

void TSurface::Fill(const QPainterPath& shape, const QBrush& brush, TMix mix, bool smooth) {
    if (brush.style() != Qt::NoBrush && IsPaintable(shape)) {
        FPainter.setCompositionMode(mix);
        FPainter.setRenderHint(QPainter::Antialiasing, smooth);
        FPainter.fillPath(shape, brush);
        FPainter.setRenderHint(QPainter::Antialiasing, false);
    }
}

void TSurface::Stroke(const QPainterPath& shape, const QPen& pen, TMix mix) {
    if (pen.style() != Qt::NoPen && IsPaintable(shape, pen.widthF())) {
        FPainter.setCompositionMode(mix);
        FPainter.strokePath(shape, pen);
    }
}

void TSurface::DrawImage(const QImage& image, const QTransform& toPixels, TMix mix, double opacity) {
    QPainterPath outline;
    outline.addRect(image.rect());
    if (!IsPaintable(toPixels.map(outline))) {
        return;
    }
    // The painter would shrink by dropping pixels, and thin lines with them.
    const QSizeF shown(std::hypot(toPixels.m11(), toPixels.m12()) * image.width(),
                       std::hypot(toPixels.m21(), toPixels.m22()) * image.height());
    const QSize size = shown.toSize().boundedTo(image.size()).expandedTo({1, 1});
    FPainter.setCompositionMode(mix);
    FPainter.setOpacity(opacity);
    FPainter.setTransform(Stretching(QRectF({0, 0}, size), image.rect()) * toPixels);
    FPainter.drawImage(0, 0, image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    FPainter.resetTransform();
    FPainter.setOpacity(1);
}

bool TSurface::IsPaintable(const QPainterPath& shape, double penWidth) const {
    CheckTime();
    CheckPointCount(shape);
    const std::optional<double> length = OutlineLength(shape);
    if (!length) {
        return false;
    }
    // Each crossing of a row is sorted in among the others, of which there are no more than points or pixels.
    const double points = shape.elementCount();
    if (*length + penWidth * points > MaxOutlineLength || *length * std::min(points, FArea.width()) > MaxSortingSteps) {
        throw EMetafileError("a shape is too intricate");
    }
    return true;
}

void CheckPointCount(const QPainterPath& shape) {
    if (shape.elementCount() > MaxPoints) {
        throw EMetafileError("a shape has too many points");
    }
}

}  // namespace metafile
