#pragma once

#include <cstdint>

/// A few bytes can claim a picture of any size. This one is above an A3 page scanned at 600 dots per inch.
inline constexpr std::int64_t MaxPicturePixels = 100'000'000;

/// Scaling needs memory for each pixel of a side, however thin the picture is.
inline constexpr std::int64_t MaxPictureSide = 100'000;

constexpr bool IsAcceptablePictureSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}
