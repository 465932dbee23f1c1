#include "platform/desktop/scanner/ScanFrames.h"

#include "fuzz/Fuzz.h"

namespace {

/// Takes the next bytes of the input as a number, or 0 when it has run out.
unsigned Take(std::string_view& input, int bytes) {
    unsigned value = 0;
    for (; bytes > 0 && !input.empty(); --bytes, input.remove_prefix(1)) {
        value = value << 8 | static_cast<unsigned char>(input.front());
    }
    return value;
}

}  // namespace

/// Each frame: its format, depth, pixels per line, padding, the length of its samples and the samples, as a scanner
/// might send them.
void Fuzz(std::string_view input) {
    TScannedPicture picture;
    int firstWidth = 0;
    for (int frame = 0; frame < 4 && !input.empty(); ++frame) {
        TFrameLayout layout;
        layout.Format = static_cast<TFrameLayout::TFormat>(Take(input, 1) % 6);
        const unsigned depth = Take(input, 1) % 4;
        layout.Depth = depth == 0 ? 1 : depth == 1 ? 8 : depth == 2 ? 16 : 4;
        layout.PixelsPerLine = static_cast<int>(Take(input, 2) % 4096);
        const int channels = layout.Format == TFrameLayout::Rgb ? 3 : 1;
        layout.BytesPerLine = (layout.PixelsPerLine * channels * layout.Depth + 7) / 8 + int(Take(input, 1) % 8) - 2;
        const std::size_t length = std::min<std::size_t>(Take(input, 2), input.size());
        if (!picture.BeginFrame(layout)) {
            continue;
        }
        firstWidth = firstWidth > 0 ? firstWidth : layout.PixelsPerLine;
        picture.Append(input.data(), length / 2);
        picture.Append(input.data() + length / 2, length - length / 2);
        input.remove_prefix(length);
    }
    if (const std::optional<QImage> result = picture.Picture(300)) {
        Require(result->width() == firstWidth && result->height() > 0);
        Require(result->format() == QImage::Format_RGB32);
    }
}
