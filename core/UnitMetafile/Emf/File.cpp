#include <map>

#include "core/UnitMetafile/Emf/Records.h"
#include "core/UnitMetafile/Formats.h"
#include "core/UnitMetafile/Text.h"

namespace metafile::emf {
namespace {

constexpr std::size_t RecordHeaderSize = 8;
constexpr std::uint32_t StockFlag = 0x8000'0000;
constexpr std::uint32_t MaxObjects = 0x10000;

TObject ReadPen(TRecord& record) {
    const std::uint32_t style = record.UInt32();
    const double width = ReadPoint(record).x();
    return MakePen(style, width, record.Color());
}

TObject ReadExtendedPen(TRecord& record) {
    constexpr std::uint32_t Geometric = 0x10000;
    const std::uint32_t style = record.Skip(16).UInt32();
    const double width = record.UInt32();
    const bool isHollow = record.UInt32() == 1;
    return isHollow ? QPen(Qt::NoPen) : MakePen(style, (style & Geometric) != 0 ? width : 0, record.Color());
}

TObject ReadBrush(TRecord& record) {
    const std::uint32_t style = record.UInt32();
    const QColor color = record.Color();
    return MakeBrush(style, color, record.UInt32());
}

TObject ReadPatternBrush(TRecord& record) {
    return QBrush(ReadBitmapParts(record.Skip(4)).value_or(TBitmap{}).Image);
}

TObject ReadNamedFont(TRecord& record) {
    TFont font = ReadFont<std::int32_t>(record);
    font.Family = UpToNul(WideText(record.Rest().substr(0, 64)));
    return font;
}

/// The objects of one file, by the numbers that it gives them.
class TObjects {
public:
    void Play(TCanvas& canvas, TType type, TRecord& record) {
        switch (type) {
        case TType::CreatePen: return Create(record, ReadPen);
        case TType::ExtCreatePen: return Create(record, ReadExtendedPen);
        case TType::CreateBrush: return Create(record, ReadBrush);
        case TType::CreateDibPatternBrush: return Create(record, ReadPatternBrush);
        case TType::ExtCreateFont: return Create(record, ReadNamedFont);
        case TType::DeleteObject: return Create(record, [](TRecord&) { return TObject(); });
        case TType::SelectObject: return canvas.Select(Find(record.UInt32()));
        default: return;
        }
    }

private:
    void Create(TRecord& record, TObject (*read)(TRecord&)) {
        if (const std::uint32_t number = record.UInt32(); number < MaxObjects) {
            FObjects[number] = read(record);
        }
    }

    TObject Find(std::uint32_t number) const {
        if ((number & StockFlag) != 0) {
            return StockObject(number & ~StockFlag);
        }
        return FObjects.contains(number) ? FObjects.at(number) : TObject();
    }

    std::map<std::uint32_t, TObject> FObjects;
};

}  // namespace

bool HasSignature(std::string_view bytes) {
    return bytes.size() >= 44 && TRecord(bytes).UInt32() == 1 && bytes.substr(40, 4) == " EMF";
}

TFrame ReadFrame(std::string_view bytes) {
    TRecord header(bytes);
    const QRectF hundredthsOfMillimeter = ReadBox(header.Skip(RecordHeaderSize + BoundsSize));
    const QSizeF pixels = ReadSize(header.Skip(32));
    const QSizeF millimeters = ReadSize(header);
    if (pixels.isEmpty() || millimeters.isEmpty()) {
        throw EMetafileError("the device has no size");
    }
    const QTransform perMillimeter = Stretching({{0, 0}, millimeters}, {{0, 0}, pixels});
    return {(perMillimeter * QTransform::fromScale(0.01, 0.01)).mapRect(hundredthsOfMillimeter),
            {perMillimeter.m11(), perMillimeter.m22()}};
}

void Play(std::string_view bytes, TCanvas& canvas) {
    TObjects objects;
    for (TRecord file(bytes);;) {
        canvas.Surface().CheckTime();
        TRecord record(file.Take(TRecord(file.Rest()).Skip(4).UInt32()));
        const TType type{record.UInt32()};
        if (type == TType::End) {
            return;
        }
        record.Skip(4);
        objects.Play(canvas, type, record);
        PlaySetting(canvas, type, record);
        PlayPathOrClip(canvas, type, record);
        PlayShape(canvas, type, record);
        PlayTextOrBitmap(canvas, type, record);
    }
}

}  // namespace metafile::emf
