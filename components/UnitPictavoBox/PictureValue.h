#pragma once

#include <string>
#include <string_view>

#include "core/UnitImageCenter/Pictures.h"

/// How a picture box writes its picture into its value.
enum class TPictureType { Jpg = 0, Png = 1, Png8 = 2, Png4 = 3, Png1 = 4 };

inline constexpr int PictureTypeCount = 5;

/// "jpg", "png", "png8", "png4" or "png1".
std::string_view PictureTypeName(TPictureType type);

/// The type of exactly that name. Any other name, and the empty one, reads as "png", which keeps every picture whole.
TPictureType PictureTypeIndex(std::string_view name);

struct TPictureEncoding {
    TSaveFormat Format;
    int MaxDepth;
};

/// JPEG at 24 bits, or PNG at 24, 8, 4 or 1.
TPictureEncoding EncodingOf(TPictureType type);

/// The items of a picture value (docs/formats.md), apart from the picture itself.
struct TPictureValue {
    std::string Image;  ///< an encoded picture; empty for none
    TPictureType Type = TPictureType::Jpg;
    int Zoom = 100;
    int DpiX = 0;
    int DpiY = 0;
    bool DpiApply = false;
};

inline constexpr std::string_view PictureValuePrefix = "pctv:/";

/// "pctv:/" and the comma text of the items, without those that are empty.
std::string WritePictureValue(const TPictureValue& value);

/// True when the text is a picture value, not a bare encoded picture.
bool IsPictureValue(std::string_view text);

/// The items of a picture value; a zoom that is missing, no number or not above 0 is 100, a resolution 0.
TPictureValue ReadPictureValue(std::string_view text);
