#pragma once

#include <string_view>

class QIcon;
class QImage;

/// 192 dpi, the resolution that marks a bitmap as drawn at twice its logical size.
inline constexpr int DoubleSizeDotsPerMeter = 7559;

/// The picture in the bytes of a BMP file; null when they are none.
QImage DecodeBitmapFile(std::string_view file);

/// The icon, with all its sizes, in the bytes of an ICO file; null when they are none. Needs a display.
QIcon DecodeIconFile(std::string_view file);
