#include "superform/UnitFormViewer/Keywords.h"

#include <set>

#include "core/UnitUtils/Strings.h"

namespace {

// clang-format off
constexpr std::string_view Keywords[] = {
    "Token", "TokenCounter", "Configuration", "Appearance", "Label", "TextBox", "CheckBox", "CommandButton", "Date",
    "Panel", "PictureBox", "ComboBox", "MemoBox", "OptionButton", "RTF", "OLE", "Browser", "Shape", "AVI", "MP3",
    "MMedia", "Pager", "WebBrowser", "DataFormGrid", "EverButton", "Chart", "SForm", "Voice", "Holder", "Sheet",
    "Selector", "Default", "Ctl3D", "Caption", "Width", "Height", "Top", "Left", "Bottom", "Right", "Name",
    "BackColor", "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderlined", "FontStrikeThrough",
    "ForeColor", "Visible", "Var", "OnClick", "Command Line", "Measure", "FlagOn", "MinWidth", "Height+",
    "FieldName", "List", "Transparent", "TabIndex", "Size", "Container", "Border", "Locked", "Show Toolbar",
    "Show Docker", "Toolbar Background", "Text BackColor", "Application", "AutoPlay", "Auto-Play", "Fields",
    "AsyncImage", "Component", "Language", "AllowRuntime", "Anchors", "InnerBorder", "URL", "HTML", "Definition",
    "CalBackColor", "CalTitleBackColor", "CalTextColor", "CalTitleColor", "CalTrailColor", "View3D",
    "ShowToolbarToogler", "OptionGroup", "AlwaysEnabled", "TabStop", "ApplyOffsets", "OffsetLeft+", "OffsetTop+",
    "OffsetLeft", "OffsetTop", "Type", "Title", "WindowPosition", "WindowLeft", "WindowTop", "WindowWidth",
    "WindowHeight", "Control", "Broker", "Enum", "Password",
};
// clang-format on

}  // namespace

std::string_view CanonicalKeyword(std::string_view word) {
    static const std::set<std::string_view, TTextLess> keywords(std::begin(Keywords), std::end(Keywords));
    const auto found = keywords.find(word);
    return found == keywords.end() ? word : *found;
}
