#pragma once

#include <string>

/// The library's numbers of the formats that we name. It knows others between and after them.
enum class TPictureFormat {
    Bmp = 0,
    Ico = 1,
    Jpeg = 2,
    Pbm = 7,
    PbmRaw = 8,
    Pgm = 11,
    PgmRaw = 12,
    Png = 13,
    Ppm = 14,
    PpmRaw = 15,
    Targa = 17,
    Tiff = 18,
    Wbmp = 19,
    Xpm = 23,
    Gif = 25,
};

// Both need the library to be available.

/// Such as "tif,tiff"; empty for an unknown format.
std::string ExtensionsOf(TPictureFormat format);

bool CanExportStandardBitmap(TPictureFormat format);
