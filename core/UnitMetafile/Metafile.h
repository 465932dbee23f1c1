#pragma once

#include <optional>
#include <string_view>

class QImage;

// A player for the common records of Windows metafiles, WMF and EMF alike: shapes, paths, clipping, text and
// uncompressed bitmaps. Other records are passed over, and so is text when the program has no fonts (no
// QGuiApplication). A metafile that is cut short, malformed or too laborious to draw fails as a whole.
//
// The rest of this folder is private to it, and keeps its everyday names in the namespace `metafile`.

/// The drawing on white, at the size and resolution that the metafile gives.
std::optional<QImage> DrawMetafile(std::string_view bytes);

/// Draws over the whole of a bitmap of `QImage::Format_RGB32`, stretching to its size. A failure leaves it half drawn.
[[nodiscard]] bool PlayMetafile(std::string_view bytes, QImage& bitmap);
