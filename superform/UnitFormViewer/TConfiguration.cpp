#include "superform/UnitFormViewer/TConfiguration.h"

#include <algorithm>

#include <QWidget>

#include "core/UnitUtils/Strings.h"
#include "superform/UnitFormViewer/ElementTrees.h"

namespace {

constexpr int TwipsPerPixel = 15;

}  // namespace

TConfiguration::TConfiguration() {
    FSettings.Attr("FlagOn").SetBoolean(true);
    FSettings.Attr("Measure").SetString("pixels");
    FSettings.Attr("Bottom").SetInteger(0);
    FSettings.Attr("Right").SetInteger(0);
    FSettings.Attr("Language").SetInteger(1);
    FSettings.Attr("ApplyOffsets").SetBoolean(true);
}

void TConfiguration::ApplyConfiguration(const TTree& element) {
    for (int i = 0; i < element.Count(TTreeRelation::Attributes); ++i) {
        ApplySetting(element.Attr(i).Name(), element.Attr(i).AsString());
    }
}

void TConfiguration::ApplySetting(std::string_view name, const std::string& value) {
    if (value == "Bottom" || value == "Right") {
        SetElementAttribute(FSettings, name, FSettings.PeekAttr(value).AsString());
    } else if (name == "OffsetLeft+" || name == "OffsetTop+") {
        name.remove_suffix(1);
        const std::int64_t sum = std::int64_t{Integer(name)} + ParseInteger(value).value_or(0);
        SetElementAttribute(FSettings, name, std::to_string(ClampPixels(sum)));
    } else {
        SetElementAttribute(FSettings, name, value);
    }
}

void TConfiguration::Extend(const QRect& bounds) {
    FSettings.Attr("Bottom").SetInteger(std::max(Integer("Bottom"), bounds.y() + bounds.height()));
    FSettings.Attr("Right").SetInteger(std::max(Integer("Right"), bounds.x() + bounds.width()));
}

int TConfiguration::ToPixels(std::string_view value) const {
    return ClampPixels(ParseInteger(value).value_or(0) / UnitsPerPixel());
}

int TConfiguration::FromPixels(int pixels) const {
    return ClampPixels(pixels) * UnitsPerPixel();
}

int TConfiguration::GetOffset(std::string_view name) const {
    return FSettings.PeekAttr("ApplyOffsets").AsBoolean() ? ClampPixels(Integer("Offset" + std::string(name))) : 0;
}

int TConfiguration::UnitsPerPixel() const {
    return FSettings.PeekAttr("Measure").AsString() == "twips" ? TwipsPerPixel : 1;
}

int ClampPixels(std::int64_t pixels) {
    return static_cast<int>(std::clamp<std::int64_t>(pixels, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
