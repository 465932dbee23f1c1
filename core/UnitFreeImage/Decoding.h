#pragma once

#include <string>
#include <string_view>

#include "core/UnitFreeImage/TFreeBitmap.h"

// Several of the library's readers crash or loop on a damaged file (fuzz/corpus/PictureLoader has examples). So none
// runs in this process: the program mvPicture, started for each call with limits on its memory and time, reads the
// file and hands back bare pixels. Without that program there are no pictures.
//
// All of these need the library to be available.

/// A picture of 1, 4, 8 or 24 bits; an empty one when the bytes are no picture, or claim one that is too large.
TFreeBitmap DecodePicture(std::string_view bytes);

/// The same for a file. Its extension counts only for the few formats that have no signature.
TFreeBitmap DecodePictureFile(const std::string& fileName);

/// True for a regular file of a type that the library knows.
bool IsKnownPictureFile(const std::string& fileName);
