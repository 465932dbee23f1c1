#include "platform/desktop/scanner/ScanFrames.h"

#include <algorithm>
#include <cstring>

#include "core/PictureLimits.h"

namespace {

int Channels(TFrameLayout::TFormat format) {
    return format == TFrameLayout::Rgb ? 3 : 1;
}

bool IsUsable(const TFrameLayout& layout) {
    if (layout.Format < TFrameLayout::Gray || layout.Format > TFrameLayout::Blue ||
        (layout.Depth != 1 && layout.Depth != 8 && layout.Depth != 16) || layout.PixelsPerLine <= 0 ||
        layout.PixelsPerLine > MaxPictureSide) {
        return false;
    }
    const std::int64_t bits = std::int64_t{layout.PixelsPerLine} * Channels(layout.Format) * layout.Depth;
    const std::int64_t needed = (bits + 7) / 8;
    return layout.BytesPerLine >= needed && layout.BytesPerLine <= 2 * needed + 64;
}

int MaxLines(const TFrameLayout& layout) {
    return static_cast<int>(std::min<std::int64_t>(MaxPictureSide, MaxPicturePixels / layout.PixelsPerLine));
}

}  // namespace

bool TScannedPicture::BeginFrame(const TFrameLayout& layout) {
    if (!IsUsable(layout)) {
        return false;
    }
    if (!FFrames.empty()) {
        const TFrameLayout& first = FFrames.front().Layout;
        if (layout.Format <= TFrameLayout::Rgb || first.Format <= TFrameLayout::Rgb || FrameOf(layout.Format) ||
            first.PixelsPerLine != layout.PixelsPerLine || first.Depth != layout.Depth) {
            return false;
        }
    }
    FFrames.push_back({layout, {}});
    return true;
}

bool TScannedPicture::Append(const char* bytes, std::size_t length) {
    if (FFrames.empty()) {
        return false;
    }
    TFrame& frame = FFrames.back();
    const std::size_t limit = std::size_t(MaxLines(frame.Layout)) * std::size_t(frame.Layout.BytesPerLine);
    if (length > limit - frame.Bytes.size()) {
        return false;
    }
    frame.Bytes.append(bytes, length);
    return true;
}

const TScannedPicture::TFrame* TScannedPicture::FrameOf(TFrameLayout::TFormat format) const {
    const auto found = std::find_if(FFrames.begin(), FFrames.end(),
                                    [format](const TFrame& frame) { return frame.Layout.Format == format; });
    return found == FFrames.end() ? nullptr : &*found;
}

/// The whole lines that every frame holds; 0 while a colour of a three-frame picture is missing.
int TScannedPicture::Lines() const {
    if (FFrames.empty() || (FFrames.front().Layout.Format > TFrameLayout::Rgb && FFrames.size() < 3)) {
        return 0;
    }
    int lines = MaxPictureSide;
    for (const TFrame& frame : FFrames) {
        lines = std::min<int>(lines, static_cast<int>(frame.Bytes.size() / frame.Layout.BytesPerLine));
    }
    return lines;
}

int TScannedPicture::Sample(const TFrame& frame, int line, int pixel, int channel) {
    const std::size_t index = std::size_t(pixel) * Channels(frame.Layout.Format) + channel;
    const char* row = frame.Bytes.data() + std::size_t(line) * frame.Layout.BytesPerLine;
    switch (frame.Layout.Depth) {
    case 1: {
        // A set bit is black in a grey frame, and full intensity of its colour in any other.
        const bool set = (static_cast<unsigned char>(row[index / 8]) >> (7 - index % 8)) & 1;
        return set == (frame.Layout.Format == TFrameLayout::Gray) ? 0 : 255;
    }
    case 16: {
        std::uint16_t sample = 0;
        std::memcpy(&sample, row + 2 * index, sizeof sample);
        return sample >> 8;
    }
    default: return static_cast<unsigned char>(row[index]);
    }
}

std::optional<QImage> TScannedPicture::Picture(double dotsPerInch) const {
    const int lines = Lines();
    if (lines <= 0) {
        return std::nullopt;
    }
    const TFrame& first = FFrames.front();
    const int width = first.Layout.PixelsPerLine;
    QImage picture(width, lines, QImage::Format_RGB32);
    if (picture.isNull()) {
        return std::nullopt;
    }
    const TFrameLayout::TFormat format = first.Layout.Format;
    const TFrame* red = FrameOf(TFrameLayout::Red);
    const TFrame* green = FrameOf(TFrameLayout::Green);
    const TFrame* blue = FrameOf(TFrameLayout::Blue);
    for (int line = 0; line < lines; ++line) {
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(line));
        for (int pixel = 0; pixel < width; ++pixel) {
            if (format == TFrameLayout::Gray) {
                const int grey = Sample(first, line, pixel, 0);
                target[pixel] = qRgb(grey, grey, grey);
            } else if (format == TFrameLayout::Rgb) {
                target[pixel] =
                    qRgb(Sample(first, line, pixel, 0), Sample(first, line, pixel, 1), Sample(first, line, pixel, 2));
            } else {
                target[pixel] =
                    qRgb(Sample(*red, line, pixel, 0), Sample(*green, line, pixel, 0), Sample(*blue, line, pixel, 0));
            }
        }
    }
    if (dotsPerInch > 0) {
        const int dotsPerMeter = qRound(dotsPerInch * 10'000 / 254);
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
    }
    return picture;
}
