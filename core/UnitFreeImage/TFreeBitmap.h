#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/UnitFreeImage/Formats.h"

struct FIBITMAP;

/// Dots per metre or per inch, as its source says.
struct TResolution {
    int X = 0;
    int Y = 0;

    bool operator==(const TResolution&) const = default;
};

/// A picture in the library's hands, which must be available. What fails to make one gives an empty one, which is
/// false, has no size and fails in turn.
class TFreeBitmap {
public:
    /// Takes over a bitmap that the library has made.
    explicit TFreeBitmap(FIBITMAP* bitmap = nullptr);

    /// A black picture of 1, 4, 8, 24 or 32 bits.
    static TFreeBitmap Allocate(int width, int height, int depth);

    explicit operator bool() const { return FBitmap != nullptr; }
    int Width() const;
    int Height() const;
    int Depth() const;

    TResolution DotsPerMeter() const;
    void SetDotsPerMeter(TResolution resolution);

    /// The rows from the bottom up, each padded to a multiple of four bytes; a pixel is blue, green, red and alpha.
    std::span<char> Bits() const;

    /// One row of `Bits`, counted from the top.
    std::span<char> Row(int y) const;

    /// Blue, green, red and a spare byte for each colour; empty above 8 bits.
    std::span<char> Palette() const;

    /// Turns samples of 16 bits, or floating-point ones, into the ordinary 8. False, and no change, when that fails.
    bool ConvertToStandardType();

    /// 1 bit by a threshold at 128, 4 and 8 bits as greys, 16 bits as 5-5-5. False, and no change, when that fails.
    bool ConvertToDepth(int depth);

    /// The picture shrunk, in proportion, until its longer side has that length.
    TFreeBitmap Thumbnail(int longerSide) const;

    /// The bytes of a file, JPEG at its best quality; none when the format does not take this depth or size.
    std::optional<std::string> Save(TPictureFormat format) const;

private:
    bool Become(FIBITMAP* converted);

    std::unique_ptr<FIBITMAP, void (*)(FIBITMAP*)> FBitmap;
};
