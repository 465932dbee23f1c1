#pragma once

#include "core/UnitMetafile/Bitmaps.h"
#include "core/UnitMetafile/TCanvas.h"
#include "core/UnitMetafile/TRecord.h"

namespace metafile::emf {

inline constexpr std::size_t BoundsSize = 16;  ///< most drawing records begin with the rectangle that they touch

/// [MS-EMF] 2.1.1
enum class TType : std::uint32_t {
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExt = 9,
    SetWindowOrg = 10,
    SetViewportExt = 11,
    SetViewportOrg = 12,
    End = 14,
    SetPixel = 15,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetRop2 = 20,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor = 25,
    MoveTo = 27,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrush = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    LineTo = 54,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    SelectClipPath = 67,
    AbortPath = 68,
    ExtSelectClipRgn = 75,
    BitBlt = 76,
    StretchBlt = 77,
    StretchDiBits = 81,
    ExtCreateFont = 82,
    ExtTextOutA = 83,
    ExtTextOutW = 84,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    CreateDibPatternBrush = 94,
    ExtCreatePen = 95,
    AlphaBlend = 114,
};

inline QPointF ReadPoint(TRecord& record) {
    return record.Point<std::int32_t>();
}

inline QSizeF ReadSize(TRecord& record) {
    return record.Size<std::int32_t>();
}

inline QRectF ReadBox(TRecord& record) {
    return record.Rect<std::int32_t>();
}

inline QRectF ReadBlock(TRecord& record) {
    return QRectF{ReadPoint(record), ReadSize(record)};
}

/// Reads where a bitmap lies in the record, and then that bitmap; none when the record has none.
std::optional<TBitmap> ReadBitmapParts(TRecord& record, bool hasAlpha = false);

// Each plays the records of its kind and passes over the others.
void PlaySetting(TCanvas& canvas, TType type, TRecord& record);
void PlayPathOrClip(TCanvas& canvas, TType type, TRecord& record);
void PlayShape(TCanvas& canvas, TType type, TRecord& record);
void PlayTextOrBitmap(TCanvas& canvas, TType type, TRecord& record);

}  // namespace metafile::emf
