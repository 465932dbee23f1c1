#include <cmath>

#include "core/UnitMetafile/Emf/Records.h"

namespace metafile::emf {
namespace {

QTransform ReadTransform(TRecord& record) {
    const QPolygonF rows = record.Points<float>(3);
    return {rows[0].x(), rows[0].y(), rows[1].x(), rows[1].y(), rows[2].x(), rows[2].y()};
}

QTransform ModifiedWorld(const QTransform& world, TRecord& record) {
    const QTransform change = ReadTransform(record);
    switch (record.UInt32()) {
    case 1: return {};
    case 2: return change * world;
    case 3: return world * change;
    default: return change;
    }
}

/// Keeps infinities out of all that is reckoned with the transform.
void SetWorld(TMapping& mapping, const QTransform& world) {
    for (const double factor : {world.m11(), world.m12(), world.m21(), world.m22(), world.dx(), world.dy()}) {
        if (!std::isfinite(factor) || std::abs(factor) > 1e12) {
            throw EMetafileError("a transform is out of range");
        }
    }
    mapping.World = world;
}

/// A region is a list of rectangles in the device's pixels. Without one, the clip is lifted.
void SelectClipRegion(TCanvas& canvas, TRecord& record) {
    const bool hasRegion = record.UInt32() != 0;
    const TClipMode mode{record.Int32()};
    if (!hasRegion) {
        return canvas.SetClip({});
    }
    std::uint32_t count = record.Skip(8).UInt32();
    QPainterPath region;
    for (record.Skip(4 + BoundsSize); count > 0; --count) {
        region.addRect(ReadBox(record));
        CheckPointCount(region);
    }
    canvas.Clip(canvas.DeviceToPixels().map(region), mode);
}

}  // namespace

void PlaySetting(TCanvas& canvas, TType type, TRecord& record) {
    TDrawingState& state = canvas.State;
    switch (type) {
    case TType::SetArcDirection: state.Clockwise = record.UInt32() == 2; break;
    case TType::SetBkColor: state.BackColor = record.Color(); break;
    case TType::SetBkMode: state.BackMode = record.UInt32(); break;
    case TType::SetPolyFillMode: state.FillMode = record.UInt32(); break;
    case TType::SetRop2: state.MixMode = record.UInt32(); break;
    case TType::SetTextAlign: state.TextAlign = record.UInt32(); break;
    case TType::SetTextColor: state.TextColor = record.Color(); break;
    case TType::SetMapMode: state.Mapping.Mode = TMapMode{record.Int32()}; break;
    case TType::SetWindowExt: state.Mapping.Window.setSize(ReadSize(record)); break;
    case TType::SetWindowOrg: state.Mapping.Window.moveTo(ReadPoint(record)); break;
    case TType::SetViewportExt: state.Mapping.Viewport.setSize(ReadSize(record)); break;
    case TType::SetViewportOrg: state.Mapping.Viewport.moveTo(ReadPoint(record)); break;
    case TType::SetWorldTransform: SetWorld(state.Mapping, ReadTransform(record)); break;
    case TType::ModifyWorldTransform: SetWorld(state.Mapping, ModifiedWorld(state.Mapping.World, record)); break;
    case TType::SaveDc: canvas.Save(); break;
    case TType::RestoreDc: canvas.Restore(record.Int32()); break;
    default: break;
    }
}

void PlayPathOrClip(TCanvas& canvas, TType type, TRecord& record) {
    switch (type) {
    case TType::BeginPath: canvas.BeginPath(); break;
    case TType::EndPath: canvas.EndPath(); break;
    case TType::CloseFigure: canvas.CloseFigure(); break;
    case TType::AbortPath: canvas.TakePath(); break;
    case TType::FillPath: canvas.DrawPath(TPaint::Inside); break;
    case TType::StrokePath: canvas.DrawPath(TPaint::Outline); break;
    case TType::StrokeAndFillPath: canvas.DrawPath(TPaint::Both); break;
    case TType::SelectClipPath: canvas.Clip(canvas.TakePath(), TClipMode{record.Int32()}); break;
    case TType::IntersectClipRect: canvas.IntersectClip(ReadBox(record)); break;
    case TType::ExcludeClipRect: canvas.ExcludeClip(ReadBox(record)); break;
    case TType::ExtSelectClipRgn: SelectClipRegion(canvas, record); break;
    default: break;
    }
}

}  // namespace metafile::emf
