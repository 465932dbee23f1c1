#include <set>

#include "core/UnitMetafile/Bitmaps.h"
#include "core/UnitMetafile/Formats.h"
#include "core/UnitMetafile/Wmf/Records.h"
#include "core/UnitUtils/Unicode.h"

namespace metafile::wmf {
namespace {

constexpr std::string_view PlaceableKey = "\xD7\xCD\xC6\x9A";
constexpr std::size_t PlaceableHeaderSize = 22;
constexpr std::size_t MaxObjects = 0x10000;
constexpr double Dpi = 96;

/// Calls the visitor with the type and the parameters of each record before the last.
template <class TVisitor>
void ForEachRecord(std::string_view bytes, TVisitor visit) {
    TRecord file(bytes);
    const std::uint16_t kind = file.Skip(bytes.starts_with(PlaceableKey) ? PlaceableHeaderSize : 0).UInt16();
    if ((kind != 1 && kind != 2) || file.UInt16() != 9) {
        throw EMetafileError("not a metafile");
    }
    for (file.Skip(14);;) {
        const std::uint64_t words = file.UInt32();
        const TType type{file.UInt16()};
        if (type == TType::End) {
            return;
        }
        TRecord parameters(file.Take(2 * words - 6));
        visit(type, parameters);
    }
}

/// The viewport and the map mode belong to whoever shows the picture, so their records are passed over.
void PlaySetting(TCanvas& canvas, TType type, TRecord& record) {
    TDrawingState& state = canvas.State;
    switch (type) {
    case TType::SetBkColor: state.BackColor = record.Color(); break;
    case TType::SetBkMode: state.BackMode = record.UInt16(); break;
    case TType::SetPolyFillMode: state.FillMode = record.UInt16(); break;
    case TType::SetRop2: state.MixMode = record.UInt16(); break;
    case TType::SetTextAlign: state.TextAlign = record.UInt16(); break;
    case TType::SetTextColor: state.TextColor = record.Color(); break;
    case TType::SetWindowExt: state.Mapping.Window.setSize(ReadSize(record)); break;
    case TType::SetWindowOrg: state.Mapping.Window.moveTo(ReadPoint(record)); break;
    case TType::OffsetWindowOrg: state.Mapping.Window.translate(ReadPoint(record)); break;
    case TType::SaveDc: canvas.Save(); break;
    case TType::RestoreDc: canvas.Restore(record.Int16()); break;
    case TType::IntersectClipRect: canvas.IntersectClip(ReadBox(record)); break;
    case TType::ExcludeClipRect: canvas.ExcludeClip(ReadBox(record)); break;
    case TType::SelectClipRegion: canvas.SetClip({}); break;
    default: break;
    }
}

QPen ReadPen(TRecord& record) {
    const std::uint16_t style = record.UInt16();
    const double width = record.Point<std::int16_t>().x();
    return MakePen(style, width, record.Color());
}

QBrush ReadBrush(TRecord& record) {
    const std::uint16_t style = record.UInt16();
    const QColor color = record.Color();
    return MakeBrush(style, color, record.UInt16());
}

TFont ReadNamedFont(TRecord& record) {
    TFont font = ReadFont<std::int16_t>(record);
    const std::string_view family = record.Rest().substr(0, 32);
    font.Family = ToQString(family.substr(0, family.find('\0')));
    return font;
}

/// The objects of one file, by their numbers.
class TObjects {
public:
    void Play(TCanvas& canvas, TType type, TRecord& record) {
        switch (type) {
        case TType::CreatePen: return Add(ReadPen(record));
        case TType::CreateBrush: return Add(ReadBrush(record));
        case TType::CreateFont: return Add(ReadNamedFont(record));
        case TType::DibCreatePatternBrush: return Add(QBrush(ReadPackedBitmap(record.Skip(4).Rest()).Image));
        case TType::CreatePatternBrush: return Add(QBrush(Qt::gray));
        case TType::CreatePalette:
        case TType::CreateRegion: return Add({});
        case TType::SelectObject: return canvas.Select(Find(record.UInt16()));
        case TType::DeleteObject: return Delete(record.UInt16());
        default: return;
        }
    }

private:
    /// A new object takes the lowest free number.
    void Add(TObject object) {
        if (!FFreeNumbers.empty()) {
            FObjects[FFreeNumbers.extract(FFreeNumbers.begin()).value()] = std::move(object);
        } else if (FObjects.size() < MaxObjects) {
            FObjects.push_back(std::move(object));
        }
    }

    TObject Find(std::size_t number) const { return number < FObjects.size() ? FObjects[number] : TObject(); }

    void Delete(std::size_t number) {
        if (number < FObjects.size()) {
            FObjects[number] = {};
            FFreeNumbers.insert(number);
        }
    }

    std::vector<TObject> FObjects;
    std::set<std::size_t> FFreeNumbers;
};

QRectF PlaceableBox(std::string_view bytes) {
    return TRecord(bytes).Skip(6).Rect<std::int16_t>();
}

QSizeF PlaceableSize(std::string_view bytes) {
    constexpr std::uint16_t UsualUnitsPerInch = 1440;
    const std::uint16_t unitsPerInch = TRecord(bytes).Skip(14).UInt16();
    return PlaceableBox(bytes).normalized().size() * Dpi / (unitsPerInch != 0 ? unitsPerInch : UsualUnitsPerInch);
}

/// A file without the placeable header names no size: its first window is taken for pixels, as far as a screen goes.
QSizeF SizeByWindow(std::string_view bytes) {
    constexpr QSizeF Largest(1600, 1600);
    QSizeF size;
    ForEachRecord(bytes, [&](TType type, TRecord& record) {
        if (type == TType::SetWindowExt && size.isEmpty()) {
            size = QRectF({0, 0}, ReadSize(record)).normalized().size();
        }
    });
    return size.isEmpty() ? size : size.boundedTo(size.scaled(Largest, Qt::KeepAspectRatio));
}

}  // namespace

TFrame ReadFrame(std::string_view bytes) {
    const QSizeF size = bytes.starts_with(PlaceableKey) ? PlaceableSize(bytes) : SizeByWindow(bytes);
    return {QRectF({0, 0}, size), QSizeF(Dpi, Dpi) / 25.4};
}

void Play(std::string_view bytes, TCanvas& canvas) {
    const QRectF area = canvas.Frame().Area;
    canvas.State.Mapping = {.Mode = TMapMode::Anisotropic,
                            .Window = bytes.starts_with(PlaceableKey) ? PlaceableBox(bytes) : area,
                            .Viewport = area};
    TObjects objects;
    ForEachRecord(bytes, [&](TType type, TRecord& record) {
        canvas.Surface().CheckTime();
        objects.Play(canvas, type, record);
        PlaySetting(canvas, type, record);
        PlayShape(canvas, type, record);
        PlayTextOrBitmap(canvas, type, record);
    });
}

}  // namespace metafile::wmf
