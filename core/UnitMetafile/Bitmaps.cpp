#include "core/UnitMetafile/Bitmaps.h"

#include <algorithm>
#include <cstring>

#include "core/PictureLimits.h"
#include "core/UnitMetafile/TCanvas.h"

namespace metafile {
namespace {

constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t Uncompressed = 0;
constexpr std::uint32_t BitFields = 3;

struct TBitmapHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;  ///< negative when the top row comes first
    int Depth = 0;
    std::uint32_t Compression = 0;
    bool HasSixGreenBits = false;
    QList<QRgb> Colors;
    std::size_t Size = 0;  ///< with the masks and colours
};

TBitmapHeader ReadHeader(std::string_view bytes) {
    TRecord record(bytes);
    const std::uint32_t size = record.UInt32();
    if (size < InfoHeaderSize) {
        return {};
    }
    TBitmapHeader header{record.Int32(), record.Int32(), record.Skip(2).UInt16(), record.UInt32()};
    const std::uint32_t listed = record.Skip(12).UInt32();
    const bool hasMasks = header.Compression == BitFields;
    header.HasSixGreenBits = hasMasks && record.Skip(8).UInt32() == 0x07E0;

    TRecord colors(bytes);
    colors.Skip(std::max(size, InfoHeaderSize + (hasMasks ? 12 : 0)));
    const std::uint32_t count = listed == 0 && header.Depth <= 8 ? 1U << header.Depth : listed;
    for (std::uint32_t i = 0; i < std::min(count, 256U) && colors.Rest().size() >= 4; ++i) {
        header.Colors += colors.UInt32() | 0xFF000000;
    }
    header.Size = bytes.size() - colors.Rest().size();
    return header;
}

QImage::Format FormatOf(const TBitmapHeader& header, bool hasAlpha) {
    switch (header.Compression == Uncompressed || header.Compression == BitFields ? header.Depth : 0) {
    case 1: return QImage::Format_Mono;
    case 4:
    case 8: return QImage::Format_Indexed8;
    case 16: return header.HasSixGreenBits ? QImage::Format_RGB16 : QImage::Format_RGB555;
    case 24: return QImage::Format_BGR888;
    case 32: return hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    default: return QImage::Format_Invalid;
    }
}

void CopyRow(std::string_view row, int depth, QImage& image, int y) {
    uchar* line = image.scanLine(y);
    if (depth == 4) {
        for (int x = 0; x < image.width(); ++x) {
            line[x] = row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 0xF;
        }
        return;
    }
    std::memcpy(line, row.data(), row.size());
    for (int x = 0; image.format() == QImage::Format_RGB32 && x < image.width(); ++x) {
        line[4 * x + 3] = 0xFF;
    }
}

TBitmap ReadBits(TBitmapHeader header, std::string_view bits, bool hasAlpha) {
    const QImage::Format format = FormatOf(header, hasAlpha);
    const std::int64_t height = std::abs(header.Height);
    if (format == QImage::Format_Invalid || !IsAcceptablePictureSize(header.Width, height)) {
        return {};
    }
    const std::uint64_t pitch = (header.Width * header.Depth + 31) / 32 * 4;
    TRecord rows(TRecord(bits).Take(pitch * height));
    QImage image(static_cast<int>(header.Width), static_cast<int>(height), format);
    for (int y = 0; y < image.height(); ++y) {
        CopyRow(rows.Take(pitch), header.Depth, image, header.Height > 0 ? image.height() - 1 - y : y);
    }
    if (header.Depth <= 8) {
        header.Colors.resize(1 << image.depth(), qRgb(0, 0, 0));
        image.setColorTable(header.Colors);
    }
    return {image, header.Height > 0};
}

/// An operation is known by its third byte, the truth table of brush, source and target.
std::uint8_t TruthTableOf(std::uint32_t operation) {
    return static_cast<std::uint8_t>(operation >> 16);
}

TMix MixOfSource(std::uint32_t operation) {
    switch (TruthTableOf(operation)) {
    case 0x22: return QPainter::RasterOp_NotSourceAndDestination;
    case 0x33: return QPainter::RasterOp_NotSource;
    case 0x44: return QPainter::RasterOp_SourceAndNotDestination;
    case 0x66: return QPainter::RasterOp_SourceXorDestination;
    case 0x88: return QPainter::RasterOp_SourceAndDestination;
    case 0xBB: return QPainter::RasterOp_NotSourceOrDestination;
    case 0xEE: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

TBitmap ReadBitmap(std::string_view header, std::string_view bits, bool hasAlpha) {
    return ReadBits(ReadHeader(header), bits, hasAlpha);
}

TBitmap ReadPackedBitmap(std::string_view bytes) {
    const TBitmapHeader header = ReadHeader(bytes);
    return ReadBits(header, bytes.substr(header.Size), false);
}

void DrawBitmap(TCanvas& canvas, const TBitmap& bitmap, const TTransfer& transfer) {
    QRectF source = transfer.Source;
    if (transfer.CountsStoredRows && bitmap.IsBottomUp) {
        source.moveTop(bitmap.Image.height() - source.bottom());
    }
    const QRect part = (source & bitmap.Image.rect()).toRect();
    if (!part.isEmpty()) {
        const QTransform toTarget = QTransform::fromTranslate(part.x(), part.y()) * Stretching(source, transfer.Target);
        canvas.Surface().DrawImage(bitmap.Image.copy(part), toTarget * canvas.ToPixels(),
                                   MixOfSource(transfer.Operation), transfer.Opacity);
    }
}

void FillBlock(TCanvas& canvas, const QRectF& target, std::uint32_t operation) {
    const auto fill = [&](const QBrush& brush, TMix mix) {
        canvas.Surface().Fill(canvas.ToPixels().map(Rectangle(target)), brush, mix);
    };
    switch (TruthTableOf(operation)) {
    case 0x00: return fill(Qt::black, QPainter::CompositionMode_SourceOver);
    case 0x55: return fill(Qt::white, QPainter::RasterOp_SourceXorDestination);
    case 0x5A: return fill(canvas.State.Brush, QPainter::RasterOp_SourceXorDestination);
    case 0xF0: return fill(canvas.State.Brush, QPainter::CompositionMode_SourceOver);
    case 0xFF: return fill(Qt::white, QPainter::CompositionMode_SourceOver);
    default: return;
    }
}

}  // namespace metafile
