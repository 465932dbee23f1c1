#include "core/UnitMetafile/Bitmaps.h"
#include "core/UnitMetafile/Text.h"
#include "core/UnitMetafile/Wmf/Records.h"
#include "core/UnitUtils/Unicode.h"

namespace metafile::wmf {
namespace {

TArc ReadArc(TRecord& record) {
    const QPointF to = ReadPoint(record);
    const QPointF from = ReadPoint(record);
    return {ReadBox(record), from, to};
}

QPainterPath ReadRoundRect(TRecord& record) {
    const QSizeF corner = ReadSize(record);
    return Rectangle(ReadBox(record), corner);
}

QPainterPath ReadLine(TRecord& record, TLineKind kind) {
    return LineThrough(record.Points<std::int16_t>(record.UInt16()), kind);
}

QPainterPath ReadPolygons(TRecord& record) {
    TRecord counts(record.Take(2 * record.UInt16()));
    QPainterPath shape;
    while (!counts.Rest().empty()) {
        shape.addPath(LineThrough(record.Points<std::int16_t>(counts.UInt16()), TLineKind::Closed));
        CheckPointCount(shape);
    }
    return shape;
}

/// The characters are padded to a whole number of words.
QString ReadCharacters(TRecord& record, std::size_t count) {
    return ToQString(record.Take(count + count % 2).substr(0, count));
}

TText ReadText(TRecord& record) {
    const QString characters = ReadCharacters(record, record.UInt16());
    return {ReadPoint(record), characters};
}

TText ReadExtendedText(TRecord& record) {
    TText text{ReadPoint(record)};
    const std::uint16_t count = record.UInt16();
    text.Options = record.UInt16();
    if ((text.Options & (TText::FillsBox | TText::ClipsToBox)) != 0) {
        text.Box = record.Rect<std::int16_t>();
    }
    text.Characters = ReadCharacters(record, count);
    while (text.Advances.size() < count && !record.Rest().empty()) {
        text.Advances.push_back(record.Int16());
    }
    return text;
}

void PlayTransfer(TCanvas& canvas, TType type, TRecord& record) {
    // Without a bitmap the record is exactly as many words long as the high byte of its type says.
    const bool hasBitmap = record.Rest().size() / 2 != static_cast<std::size_t>(type) >> 8;
    TTransfer transfer{.Operation = record.UInt32(), .CountsStoredRows = type == TType::StretchDib};
    record.Skip(type == TType::StretchDib ? 2 : 0);
    transfer.Source = type == TType::DibBitBlt ? QRectF(ReadPoint(record), QSizeF()) : ReadBlock(record);
    transfer.Target = ReadBlock(record.Skip(hasBitmap ? 0 : 2));
    if (type == TType::DibBitBlt) {
        transfer.Source.setSize(transfer.Target.size());
    }
    if (hasBitmap) {
        DrawBitmap(canvas, ReadPackedBitmap(record.Rest()), transfer);
    } else {
        FillBlock(canvas, transfer.Target, transfer.Operation);
    }
}

}  // namespace

void PlayShape(TCanvas& canvas, TType type, TRecord& record) {
    switch (type) {
    case TType::MoveTo: return canvas.MoveTo(ReadPoint(record));
    case TType::LineTo: return canvas.LineTo({ReadPoint(record)});
    case TType::Polyline: return canvas.Draw(ReadLine(record, TLineKind::Straight), TPaint::Outline);
    case TType::Polygon: return canvas.Draw(ReadLine(record, TLineKind::Closed));
    case TType::PolyPolygon: return canvas.Draw(ReadPolygons(record));
    case TType::Rectangle: return canvas.Draw(Rectangle(ReadBox(record)));
    case TType::RoundRect: return canvas.Draw(ReadRoundRect(record));
    case TType::Ellipse: return canvas.Draw(Ellipse(ReadBox(record)));
    case TType::Arc: return canvas.DrawArc(ReadArc(record), TArcKind::Open);
    case TType::Chord: return canvas.DrawArc(ReadArc(record), TArcKind::Chord);
    case TType::Pie: return canvas.DrawArc(ReadArc(record), TArcKind::Pie);
    case TType::SetPixel: {
        const QColor color = record.Color();
        return canvas.SetPixel(ReadPoint(record), color);
    }
    default: return;
    }
}

void PlayTextOrBitmap(TCanvas& canvas, TType type, TRecord& record) {
    switch (type) {
    case TType::TextOut: return DrawText(canvas, ReadText(record));
    case TType::ExtTextOut: return DrawText(canvas, ReadExtendedText(record));
    case TType::DibBitBlt:
    case TType::DibStretchBlt:
    case TType::StretchDib: return PlayTransfer(canvas, type, record);
    case TType::PatBlt: {
        const std::uint32_t operation = record.UInt32();
        return FillBlock(canvas, ReadBlock(record), operation);
    }
    default: return;
    }
}

}  // namespace metafile::wmf
