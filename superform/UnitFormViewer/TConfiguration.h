#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/UnitTree/TTree.h"

class QRect;

/// The settings by which a form's attributes are read. A "Configuration" element changes them for all that follow it.
class TConfiguration {
public:
    TConfiguration();

    void ApplyConfiguration(const TTree& element);
    void SetLanguage(const std::string& language) { FSettings.Attr("Language").SetString(language); }

    /// Moves "Bottom" and "Right" out to the edges of a new control.
    void Extend(const QRect& bounds);

    int GetLanguage() const { return Integer("Language"); }
    bool IsFlagOn(std::string_view value) const { return FSettings.PeekAttr("FlagOn").AsString() == value; }

    /// 0 for a text that is no integer.
    int ToPixels(std::string_view value) const;
    int FromPixels(int pixels) const;

    /// The pixels to add to a "Left", "Top", "Width" or "Height".
    int GetOffset(std::string_view name) const;

private:
    int Integer(std::string_view name) const { return FSettings.PeekAttr(name).AsInteger(); }
    int UnitsPerPixel() const;
    void ApplySetting(std::string_view name, const std::string& value);

    TTree FSettings{"CFG"};
};

/// The nearest number that a widget can have as a coordinate or size. Sums of a few such numbers do not overflow.
int ClampPixels(std::int64_t pixels);
