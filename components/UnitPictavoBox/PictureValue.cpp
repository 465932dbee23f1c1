#include "components/UnitPictavoBox/PictureValue.h"

#include <array>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TNameValueList.h"

namespace {

constexpr std::array<std::string_view, PictureTypeCount> TypeNames = {"jpg", "png", "png8", "png4", "png1"};
constexpr std::array<TPictureEncoding, PictureTypeCount> Encodings = {{
    {TSaveFormat::Jpeg, 24},
    {TSaveFormat::Png, 24},
    {TSaveFormat::Png, 8},
    {TSaveFormat::Png, 4},
    {TSaveFormat::Png, 1},
}};

int IntegerItem(const TNameValueList& items, std::string_view name, int byDefault) {
    return ParseInteger(items.Value(name)).value_or(byDefault);
}

/// A zoom of 0 or below would show nothing, and leave the user no command to show the picture again.
int ZoomItem(const TNameValueList& items) {
    const int zoom = IntegerItem(items, "zoom", 100);
    return zoom > 0 ? zoom : 100;
}

}  // namespace

std::string_view PictureTypeName(TPictureType type) {
    return TypeNames.at(static_cast<std::size_t>(type));
}

TPictureType PictureTypeIndex(std::string_view name) {
    for (std::size_t index = 0; index < TypeNames.size(); ++index) {
        if (TypeNames[index] == name) {
            return static_cast<TPictureType>(index);
        }
    }
    return TPictureType::Png;
}

TPictureEncoding EncodingOf(TPictureType type) {
    return Encodings.at(static_cast<std::size_t>(type));
}

std::string WritePictureValue(const TPictureValue& value) {
    TNameValueList items;
    items.SetValue("image", value.Image);
    items.SetValue("itype", PictureTypeName(value.Type));
    items.SetValue("zoom", std::to_string(value.Zoom));
    items.SetValue("dpi.x", std::to_string(value.DpiX));
    items.SetValue("dpi.y", std::to_string(value.DpiY));
    items.SetValue("dpi.apply", value.DpiApply ? "1" : "0");
    return std::string(PictureValuePrefix) + items.CommaText();
}

bool IsPictureValue(std::string_view text) {
    return text.starts_with(PictureValuePrefix);
}

TPictureValue ReadPictureValue(std::string_view text) {
    const TNameValueList items = TNameValueList::FromCommaText(text.substr(PictureValuePrefix.size()));
    return {
        .Image = items.Value("image"),
        .Type = PictureTypeIndex(items.Value("itype")),
        .Zoom = ZoomItem(items),
        .DpiX = IntegerItem(items, "dpi.x", 0),
        .DpiY = IntegerItem(items, "dpi.y", 0),
        .DpiApply = items.Value("dpi.apply") == "1",
    };
}
