#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QPainter>
#include <QPainterPath>

namespace metafile {

using TMix = QPainter::CompositionMode;

/// What may be painted: the part of the rectangle that lies inside all of the paths.
struct TClip {
    std::optional<QRectF> Rect;
    std::vector<QPainterPath> Paths;
};

/// Paints in the bitmap's own pixels, and keeps that work within bounds: what lies absurdly far away is left out, and
/// a shape that is too intricate, or a drawing that takes too long, raises EMetafileError.
class TSurface {
public:
    explicit TSurface(QImage& bitmap);

    QRectF Area() const { return FArea; }
    void CheckTime() const;

    void SetClip(const TClip& clip);
    void Fill(const QPainterPath& shape, const QBrush& brush, TMix mix, bool smooth = false);
    void Stroke(const QPainterPath& shape, const QPen& pen, TMix mix);
    void DrawImage(const QImage& image, const QTransform& toPixels, TMix mix, double opacity);

private:
    bool IsPaintable(const QPainterPath& shape, double penWidth = 0) const;

    QPainter FPainter;
    QRectF FArea;
    std::uint32_t FStartTicks;
};

/// Raises EMetafileError for a shape with more points than any honest one.
void CheckPointCount(const QPainterPath& shape);

}  // namespace metafile
