#include "core/UnitImageCenter/Conversions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QImage>

#include "core/UnitFreeImage/TFreeImage.h"

namespace {

/// The depths that can be saved, largest first.
std::vector<int> DepthsOf(TPictureFormat format) {
    using enum TPictureFormat;
    switch (format) {
    case Bmp: return {32, 24, 16, 8, 4, 1};
    case Ico: return {24, 16, 8, 4, 1};
    case Jpeg: return {24, 8};
    case Pbm:
    case PbmRaw:
    case Wbmp: return {1};
    case Pgm:
    case PgmRaw:
    case Gif:
    case Ppm:
    case PpmRaw:
    case Xpm: return {8};
    case Png:
    case Tiff: return {32, 24, 8, 4, 1};
    case Targa: return {32, 24, 16, 8};
    default: return {};
    }
}

/// Between two of the format's depths the larger one loses nothing, so it is taken when the maximum allows it.
int ChooseDepth(const std::vector<int>& depths, int ownDepth, int maxDepth) {
    const int target = std::min(ownDepth, maxDepth);
    const auto fitting = std::ranges::find_if(depths, [target](int depth) { return depth <= target; });
    if (fitting == depths.end()) {
        return depths.back();
    }
    const bool roundsUp = *fitting < target && fitting != depths.begin() && fitting[-1] <= maxDepth;
    return roundsUp ? fitting[-1] : *fitting;
}

/// The format of that depth whose bytes lie as the library's do.
QImage::Format LibraryLayout(int depth) {
    switch (depth) {
    case 1: return QImage::Format_Mono;
    case 8: return QImage::Format_Indexed8;
    case 24: return QImage::Format_BGR888;
    default: return QImage::Format_ARGB32;
    }
}

}  // namespace

std::optional<QImage> FreeBitmapToVclBitmap(TFreeBitmap picture) {
    if (!picture || !picture.ConvertToDepth(24)) {
        return std::nullopt;
    }
    QImage bitmap(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        const char* from = picture.Row(y).data();
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(bitmap.scanLine(y)), bitmap.width())) {
            pixel = qRgb(from[2], from[1], from[0]);
            from += 3;
        }
    }
    bitmap.setDotsPerMeterX(std::max(picture.DotsPerMeter().X, 0));
    bitmap.setDotsPerMeterY(std::max(picture.DotsPerMeter().Y, 0));
    return bitmap.isNull() ? std::nullopt : std::optional(bitmap);
}

TFreeBitmap ToFreeBitmap(const QImage& bitmap) {
    const QImage source = bitmap.convertToFormat(LibraryLayout(bitmap.depth()));
    if (source.isNull()) {
        return TFreeBitmap();
    }
    TFreeBitmap picture = TFreeBitmap::Allocate(source.width(), source.height(), source.depth());
    const std::size_t rowSize = (static_cast<std::size_t>(source.width()) * source.depth() + 7) / 8;
    for (int y = 0; y < picture.Height(); ++y) {
        std::memcpy(picture.Row(y).data(), source.constScanLine(y), rowSize);
    }
    const QList<QRgb> colors = source.colorTable();
    const std::span<char> palette = picture.Palette();
    std::copy_n(reinterpret_cast<const char*>(colors.data()),
                std::min<std::size_t>(palette.size(), colors.size() * sizeof(QRgb)), palette.begin());
    picture.SetDotsPerMeter({bitmap.dotsPerMeterX(), bitmap.dotsPerMeterY()});
    return picture;
}

bool ReduceBitDepthForFormat(TFreeBitmap& picture, TPictureFormat format, int maxDepth) {
    const std::vector<int> depths = DepthsOf(format);
    return FreeImageAvailable() && !depths.empty() &&
           picture.ConvertToDepth(ChooseDepth(depths, picture.Depth(), maxDepth));
}
