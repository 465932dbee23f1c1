#include "core/UnitMetafile/TCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace metafile {
namespace {

constexpr std::size_t MaxSavedStates = 10'000;
constexpr std::size_t MaxClipPaths = 64;
constexpr double MaxPenWidth = 32'767;  ///< as for a QPen

TMix MixOf(std::uint32_t mode) {
    switch (mode) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 11: return QPainter::CompositionMode_Destination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

Qt::FillRule FillRuleOf(std::uint32_t mode) {
    return mode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
}

bool IsHatch(const QBrush& brush) {
    return brush.style() >= Qt::HorPattern && brush.style() <= Qt::DiagCrossPattern;
}

}  // namespace

TCanvas::TCanvas(QImage& bitmap, const TFrame& frame) : FSurface(bitmap), FFrame(frame) {}

void TCanvas::Select(const TObject& object) {
    if (const auto* pen = std::get_if<QPen>(&object)) {
        State.Pen = *pen;
    } else if (const auto* brush = std::get_if<QBrush>(&object)) {
        State.Brush = *brush;
    } else if (const auto* font = std::get_if<TFont>(&object)) {
        State.Font = *font;
    }
}

void TCanvas::Save() {
    if (FSaved.size() == MaxSavedStates) {
        throw EMetafileError("too many saved states");
    }
    FSaved.push_back(State);
}

void TCanvas::Restore(int level) {
    const std::ptrdiff_t index = level < 0 ? std::ssize(FSaved) + level : level - 1;
    if (index >= 0 && index < std::ssize(FSaved)) {
        State = FSaved[index];
        FSaved.resize(index);
        FSurface.SetClip(State.Clip);
    }
}

void TCanvas::Draw(const QPainterPath& shape, TPaint paint) {
    if (FCollecting) {
        Collect(ToPixels().map(shape), false);
    } else {
        Paint(ToPixels().map(shape), paint);
    }
}

void TCanvas::DrawArc(const TArc& arc, TArcKind kind) {
    Draw(Arc(arc, kind, State.Clockwise != IsMirrored()), kind == TArcKind::Open ? TPaint::Outline : TPaint::Both);
}

void TCanvas::DrawGlyph(const QPainterPath& pixels) {
    if (FCollecting) {
        Collect(pixels, false);
    } else {
        FSurface.Fill(pixels, State.TextColor, QPainter::CompositionMode_SourceOver, true);
    }
}

void TCanvas::SetPixel(QPointF point, const QColor& color) {
    FSurface.Fill(Rectangle({ToPixels().map(point), QSizeF(1, 1)}), color, MixOf(State.MixMode));
}

void TCanvas::MoveTo(QPointF point) {
    State.Position = point;
    FFigureIsOpen = false;
}

void TCanvas::LineTo(QPolygonF points, TLineKind kind) {
    points.prepend(State.Position);
    State.Position = points.back();
    const QPainterPath pixels = ToPixels().map(LineThrough(points, kind));
    if (!FCollecting) {
        Paint(pixels, TPaint::Outline);
    } else if (!pixels.isEmpty()) {
        Collect(pixels, FFigureIsOpen);
        FFigureIsOpen = true;
    }
}

void TCanvas::BeginPath() {
    FPath = {};
    FCollecting = true;
    FFigureIsOpen = false;
}

void TCanvas::CloseFigure() {
    FPath.closeSubpath();
    FFigureIsOpen = false;
}

QPainterPath TCanvas::TakePath() {
    FCollecting = false;
    FPath.setFillRule(FillRuleOf(State.FillMode));
    return std::exchange(FPath, {});
}

void TCanvas::IntersectClip(const QRectF& rect) {
    if (ToPixels().isRotating()) {
        Clip(ToPixels().map(Rectangle(rect)), TClipMode::Intersect);
        return;
    }
    const QRectF pixels = ToPixels().mapRect(rect.normalized());
    SetClip({pixels & State.Clip.Rect.value_or(FSurface.Area()), State.Clip.Paths});
}

/// A clip that would grow is lifted altogether: better to show too much than too little.
void TCanvas::Clip(const QPainterPath& pixels, TClipMode mode) {
    const bool narrows = mode == TClipMode::Intersect || mode == TClipMode::Exclude;
    TClip clip = narrows ? State.Clip : TClip{};
    if (clip.Paths.size() == MaxClipPaths) {
        return;
    }
    if (mode == TClipMode::Exclude) {
        clip.Paths.push_back(Rectangle(FSurface.Area()));
        clip.Paths.back().addPath(pixels);
    } else if (mode == TClipMode::Intersect || mode == TClipMode::Replace) {
        clip.Paths.push_back(pixels);
    }
    SetClip(std::move(clip));
}

void TCanvas::SetClip(TClip clip) {
    State.Clip = std::move(clip);
    FSurface.SetClip(State.Clip);
}

void TCanvas::Collect(const QPainterPath& pixels, bool continuesFigure) {
    continuesFigure ? FPath.connectPath(pixels) : FPath.addPath(pixels);
    FFigureIsOpen = false;
    CheckPointCount(FPath);
}

void TCanvas::Paint(QPainterPath pixels, TPaint paint) {
    const TMix mix = MixOf(State.MixMode);
    pixels.setFillRule(FillRuleOf(State.FillMode));
    if (paint != TPaint::Outline) {
        if (IsHatch(State.Brush) && State.HasBackground()) {
            FSurface.Fill(pixels, State.BackColor, mix);
        }
        FSurface.Fill(pixels, State.Brush, mix);
    }
    if (paint != TPaint::Inside) {
        FSurface.Stroke(pixels, PenInPixels(), mix);
    }
}

QPen TCanvas::PenInPixels() const {
    const double width = State.Pen.widthF() * std::sqrt(std::abs(ToPixels().determinant()));
    QPen pen = State.Pen;
    pen.setWidthF(width >= 1.5 ? std::min(std::round(width), MaxPenWidth) : 0);
    return pen;
}

}  // namespace metafile
