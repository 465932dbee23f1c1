#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QImage>

#include "core/UnitEncode/Encodings.h"

// The picture routines need a TCoreRuntime. Without the imaging library each answers none, false or the empty text.
//
// A bitmap that they load or capture is opaque and of `QImage::Format_RGB32`, so it can be painted on. Loading, saving
// and capturing note the picture's resolution in TImageCenter.

/// A metafile, known by its name, or any picture that the library recognises.
std::optional<QImage> LoadBitmapFromFile(const std::string& fileName);
std::optional<QImage> LoadBitmapFromStream(std::string_view bytes);

/// From a text in any encoding that has a prefix.
std::optional<QImage> LoadBitmapFromText(std::string_view text);

/// The metafile drawn on white, at its own size; none for a name that is not a metafile's.
std::optional<QImage> LoadMetafileBitmap(const std::string& fileName);

/// True for a name that ends in ".wmf" or ".emf", in any case.
bool IsMetafileName(std::string_view fileName);

/// True for a metafile's name, and for a file whose type the library recognises. It may still turn out to be damaged.
bool CanLoadPicture(const std::string& fileName);

/// The masks of the loadable pictures, for a file dialog: "*.bmp;*.ico;...;*.wmf;*.emf".
std::string PictureFileFilter();

enum class TSaveFormat { Bmp = 0, Jpeg = 1, Png = 2 };

/// The bytes of a picture file. A colour picture that is cut to 8 or 4 bits becomes grey.
std::optional<std::string> SaveBitmapToStream(const QImage& bitmap, TSaveFormat format, int maxDepth);

/// The same bytes as a "hexbin2:/" text.
std::optional<std::string> SaveBitmapToText(const QImage& bitmap, TSaveFormat format, int maxDepth);

/// The bitmap itself when it fits into the box, else shrunk in proportion. A height of 0 makes the box square.
std::optional<QImage> FitBitmapInto(const QImage& source, int maxWidth, int maxHeight = 0);

/// A picture's text, fitted into the box and written anew as a JPEG in that encoding.
std::optional<std::string> ResizeEncodedPicture(std::string_view text, int maxWidth, int maxHeight, TEncoding encoding);

/// The primary screen with all of its pixels: a window's coordinates times the screen's scale factor give the bitmap's.
/// None where the desktop does not let programs see it.
std::optional<QImage> CaptureDesktopBitmap();
