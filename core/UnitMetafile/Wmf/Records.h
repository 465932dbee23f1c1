#pragma once

#include "core/UnitMetafile/TCanvas.h"
#include "core/UnitMetafile/TRecord.h"

namespace metafile::wmf {

/// [MS-WMF] 2.1.1.1
enum class TType : std::uint16_t {
    End = 0x0000,
    SaveDc = 0x001E,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

// Most records list their parameters last to first: y before x, and the size before the corner.

inline QPointF ReadPoint(TRecord& record) {
    return record.Point<std::int16_t>().transposed();
}

inline QSizeF ReadSize(TRecord& record) {
    return record.Size<std::int16_t>().transposed();
}

inline QRectF ReadBox(TRecord& record) {
    const QPointF bottomRight = ReadPoint(record);
    return {ReadPoint(record), bottomRight};
}

inline QRectF ReadBlock(TRecord& record) {
    const QSizeF size = ReadSize(record);
    return {ReadPoint(record), size};
}

// Each plays the records of its kind and passes over the others.
void PlayShape(TCanvas& canvas, TType type, TRecord& record);
void PlayTextOrBitmap(TCanvas& canvas, TType type, TRecord& record);

}  // namespace metafile::wmf
