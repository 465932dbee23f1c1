#include "core/UnitMetafile/Emf/Records.h"
#include "core/UnitMetafile/Text.h"
#include "core/UnitUtils/Unicode.h"

namespace metafile::emf {
namespace {

/// An offset from the record's start and a size.
std::string_view ReadPart(TRecord& record) {
    const std::uint32_t offset = record.UInt32();
    const std::uint32_t size = record.UInt32();
    return size == 0 ? "" : record.Part(offset, size);
}

void Transfer(TCanvas& canvas, const std::optional<TBitmap>& bitmap, const TTransfer& transfer) {
    bitmap ? DrawBitmap(canvas, *bitmap, transfer) : FillBlock(canvas, transfer.Target, transfer.Operation);
}

/// Three records share this layout. A blend has its opacity and its alpha flag in the place of the operation.
void PlayBlockTransfer(TCanvas& canvas, TType type, TRecord& record) {
    constexpr std::size_t SourceStateSize = 32;
    TTransfer transfer{.Target = ReadBlock(record.Skip(BoundsSize)), .Operation = record.UInt32()};
    const bool hasAlpha = type == TType::AlphaBlend && (transfer.Operation >> 24 & 1) != 0;
    if (type == TType::AlphaBlend) {
        transfer.Opacity = (transfer.Operation >> 16 & 0xFF) / 255.0;
        transfer.Operation = TTransfer::Copy;
    }
    const QPointF corner = ReadPoint(record);
    const std::optional<TBitmap> bitmap = ReadBitmapParts(record.Skip(SourceStateSize), hasAlpha);
    transfer.Source = {corner, type == TType::BitBlt ? transfer.Target.size() : ReadSize(record)};
    Transfer(canvas, bitmap, transfer);
}

void PlayStretchedBits(TCanvas& canvas, TRecord& record) {
    const QPointF corner = ReadPoint(record.Skip(BoundsSize));
    TTransfer transfer{.Source = ReadBlock(record), .CountsStoredRows = true};
    const std::optional<TBitmap> bitmap = ReadBitmapParts(record);
    transfer.Operation = record.Skip(4).UInt32();
    transfer.Target = {corner, ReadSize(record)};
    Transfer(canvas, bitmap, transfer);
}

std::vector<double> ReadAdvances(TRecord& record, std::uint64_t count, std::uint32_t options) {
    constexpr std::uint32_t WithVerticalAdvances = 0x2000;
    const std::uint64_t gap = (options & WithVerticalAdvances) != 0 ? 4 : 0;
    const std::uint32_t offset = record.UInt32();
    TRecord list(offset == 0 ? "" : record.Part(offset, count * (4 + gap)));
    std::vector<double> advances;
    for (; !list.Rest().empty(); list.Skip(gap)) {
        advances.push_back(list.Int32());
    }
    return advances;
}

TText ReadText(TRecord& record, bool isWide) {
    constexpr std::uint32_t GlyphNumbers = 0x10;  // they mean something only in the very font that was recorded
    constexpr std::uint32_t WithoutBox = 0x100;
    TText text{ReadPoint(record.Skip(BoundsSize + 12))};
    const std::uint64_t count = record.UInt32();
    const std::uint32_t offset = record.UInt32();
    text.Options = record.UInt32();
    text.Box = (text.Options & WithoutBox) != 0 ? QRectF() : ReadBox(record);
    if (count > 0 && (text.Options & GlyphNumbers) == 0) {
        text.Characters = isWide ? WideText(record.Part(offset, 2 * count)) : ToQString(record.Part(offset, count));
        text.Advances = ReadAdvances(record, count, text.Options);
    }
    return text;
}

}  // namespace

std::optional<TBitmap> ReadBitmapParts(TRecord& record, bool hasAlpha) {
    const std::string_view header = ReadPart(record);
    const std::string_view bits = ReadPart(record);
    return header.empty() ? std::nullopt : std::optional(ReadBitmap(header, bits, hasAlpha));
}

void PlayTextOrBitmap(TCanvas& canvas, TType type, TRecord& record) {
    switch (type) {
    case TType::ExtTextOutA: return DrawText(canvas, ReadText(record, false));
    case TType::ExtTextOutW: return DrawText(canvas, ReadText(record, true));
    case TType::BitBlt:
    case TType::StretchBlt:
    case TType::AlphaBlend: return PlayBlockTransfer(canvas, type, record);
    case TType::StretchDiBits: return PlayStretchedBits(canvas, record);
    default: return;
    }
}

}  // namespace metafile::emf
