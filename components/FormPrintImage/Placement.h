#pragma once

#include <QRect>
#include <QSize>

/// How a picture is sized on the page.
enum class TSizeMode { Original = 0, ProportionalResize = 1, Resize = 2 };

/// Where the picture lies on the page, row by row from the top left: 0 top left, 4 centre, 8 bottom right.
using TPosition = int;

constexpr TSizeMode DefaultSizeMode = TSizeMode::ProportionalResize;
constexpr TPosition DefaultPosition = 4;

/// The rectangle, in printer pixels from the printable area's corner, that a picture of that many pixels at that
/// resolution takes on a printer of that resolution and printable size. The original size may run past the page.
QRect PicturePlacement(QSize picture, QSize pictureDpi, QSize printerDpi, QSize printable, TSizeMode mode,
                       TPosition position);
