#pragma once

#include <cstdint>
#include <string_view>

#include <QImage>
#include <QRectF>

namespace metafile {

class TCanvas;

struct TBitmap {
    QImage Image;  ///< null for a compressed bitmap, which we do not read
    bool IsBottomUp = false;
};

/// A device-independent bitmap ([MS-WMF] 2.2.2.9) from its header with the colours, and its bits. The fourth byte of a
/// pixel counts only when asked for. Raises EMetafileError.
TBitmap ReadBitmap(std::string_view header, std::string_view bits, bool hasAlpha = false);

/// The same, where the bits follow the colours.
TBitmap ReadPackedBitmap(std::string_view bytes);

/// A transfer of a part of a bitmap, or of the brush, to a rectangle. A negative size mirrors.
struct TTransfer {
    static constexpr std::uint32_t Copy = 0xCC0020;

    QRectF Source;
    QRectF Target;
    std::uint32_t Operation = Copy;  ///< a ternary raster operation
    bool CountsStoredRows = false;   ///< the source's y counts from the first row stored, not from the top
    double Opacity = 1;
};

void DrawBitmap(TCanvas& canvas, const TBitmap& bitmap, const TTransfer& transfer);

/// A transfer that has no source.
void FillBlock(TCanvas& canvas, const QRectF& target, std::uint32_t operation);

}  // namespace metafile
