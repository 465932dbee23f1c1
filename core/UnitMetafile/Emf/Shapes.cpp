#include "core/UnitMetafile/Emf/Records.h"

namespace metafile::emf {
namespace {

TArc ReadArc(TRecord& record) {
    return {ReadBox(record), ReadPoint(record), ReadPoint(record)};
}

QPainterPath ReadRoundRect(TRecord& record) {
    const QRectF box = ReadBox(record);
    return Rectangle(box, ReadSize(record));
}

template <class TCoordinate>
QPolygonF ReadPoints(TRecord& record) {
    return record.Points<TCoordinate>(record.Skip(BoundsSize).UInt32());
}

template <class TCoordinate>
QPainterPath ReadLines(TRecord& record, TLineKind kind) {
    const std::uint64_t lines = record.Skip(BoundsSize).UInt32();
    TRecord counts(record.Skip(4).Take(4 * lines));
    QPainterPath shape;
    while (!counts.Rest().empty()) {
        shape.addPath(LineThrough(record.Points<TCoordinate>(counts.UInt32()), kind));
        CheckPointCount(shape);
    }
    return shape;
}

/// These records come in two runs of the same order, with coordinates of 32 bits and of 16.
template <class TCoordinate>
void PlayLines(TCanvas& canvas, TType type, TRecord& record) {
    using enum TLineKind;
    switch (type) {
    case TType::PolyBezier: return canvas.Draw(LineThrough(ReadPoints<TCoordinate>(record), Bezier), TPaint::Outline);
    case TType::Polygon: return canvas.Draw(LineThrough(ReadPoints<TCoordinate>(record), Closed));
    case TType::Polyline: return canvas.Draw(LineThrough(ReadPoints<TCoordinate>(record), Straight), TPaint::Outline);
    case TType::PolyBezierTo: return canvas.LineTo(ReadPoints<TCoordinate>(record), Bezier);
    case TType::PolylineTo: return canvas.LineTo(ReadPoints<TCoordinate>(record), Straight);
    case TType::PolyPolyline: return canvas.Draw(ReadLines<TCoordinate>(record, Straight), TPaint::Outline);
    case TType::PolyPolygon: return canvas.Draw(ReadLines<TCoordinate>(record, Closed));
    default: return;
    }
}

}  // namespace

void PlayShape(TCanvas& canvas, TType type, TRecord& record) {
    constexpr auto ToLongRun =
        static_cast<std::uint32_t>(TType::PolyBezier16) - static_cast<std::uint32_t>(TType::PolyBezier);
    if (type >= TType::PolyBezier16 && type <= TType::PolyPolygon16) {
        return PlayLines<std::int16_t>(canvas, TType{static_cast<std::uint32_t>(type) - ToLongRun}, record);
    }
    switch (type) {
    case TType::MoveTo: return canvas.MoveTo(ReadPoint(record));
    case TType::LineTo: return canvas.LineTo({ReadPoint(record)});
    case TType::Rectangle: return canvas.Draw(Rectangle(ReadBox(record)));
    case TType::RoundRect: return canvas.Draw(ReadRoundRect(record));
    case TType::Ellipse: return canvas.Draw(Ellipse(ReadBox(record)));
    case TType::Arc: return canvas.DrawArc(ReadArc(record), TArcKind::Open);
    case TType::Chord: return canvas.DrawArc(ReadArc(record), TArcKind::Chord);
    case TType::Pie: return canvas.DrawArc(ReadArc(record), TArcKind::Pie);
    case TType::SetPixel: {
        const QPointF point = ReadPoint(record);
        return canvas.SetPixel(point, record.Color());
    }
    default: return PlayLines<std::int32_t>(canvas, type, record);
    }
}

}  // namespace metafile::emf
