#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

/// What a scanner says of the frames that it sends, as SANE has it.
struct TFrameLayout {
    enum TFormat { Gray = 0, Rgb = 1, Red = 2, Green = 3, Blue = 4 };

    TFormat Format = Gray;
    int BytesPerLine = 0;
    int PixelsPerLine = 0;
    int Depth = 8;  ///< bits of one sample: 1, 8 or 16
};

/// The samples of one picture, gathered frame by frame: one frame of grey or of colour, or three frames of one
/// colour each. A layout that cannot make a picture, or one that would grow beyond the picture limits, is refused.
class TScannedPicture {
public:
    /// False when the frame's layout is unusable or does not match the frames before it.
    bool BeginFrame(const TFrameLayout& layout);

    /// False when the frame would hold more lines than a picture may have.
    bool Append(const char* bytes, std::size_t length);

    /// The picture as an opaque `QImage::Format_RGB32` of that resolution; none when no whole line arrived.
    std::optional<QImage> Picture(double dotsPerInch) const;

private:
    struct TFrame {
        TFrameLayout Layout;
        std::string Bytes;
    };

    int Lines() const;
    const TFrame* FrameOf(TFrameLayout::TFormat format) const;
    static int Sample(const TFrame& frame, int line, int pixel, int channel);

    std::vector<TFrame> FFrames;
};
