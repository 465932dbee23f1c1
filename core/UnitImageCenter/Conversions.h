#pragma once

#include <optional>

#include "core/UnitFreeImage/TFreeBitmap.h"

class QImage;

/// The picture as an opaque bitmap of `QImage::Format_RGB32`, with its resolution. An alpha channel is dropped.
std::optional<QImage> FreeBitmapToVclBitmap(TFreeBitmap picture);

/// The other way, keeping a depth of 1, 8 or 24 bits; any other becomes 32. Needs the library to be available.
TFreeBitmap ToFreeBitmap(const QImage& bitmap);

/// Converts the picture to the depth that the format takes and that is nearest to its own without passing the maximum,
/// or to the format's smallest. False for a format that we do not write.
bool ReduceBitDepthForFormat(TFreeBitmap& picture, TPictureFormat format, int maxDepth);
