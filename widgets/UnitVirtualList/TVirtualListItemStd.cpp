#include "widgets/UnitVirtualList/TVirtualListItemStd.h"

#include <array>

namespace {

std::string_view AttributeOf(TItemProperty property) {
    constexpr std::array<std::string_view, 5> Names = {"Image", "Folder", "SelImage", "Col0", "ColIdx0"};
    return Names.at(static_cast<std::size_t>(property) - 1);
}

std::string_view AttributeOf(TItemFlag flag) {
    return flag == TItemFlag::Expanded ? "Expanded" : "AutoFree";
}

std::string AttributeOf(int column, TColumnValue kind) {
    constexpr std::array<const char*, 4> Prefixes = {"Col", "ColStatic", "ColState", "ColIdx"};
    return Prefixes.at(static_cast<std::size_t>(kind) - 1) + std::to_string(column);
}

}  // namespace

std::string TVirtualListItemStd::GetText(TItemText kind, int column) const {
    if (column > 0 && GetColumnCount() != 0 && column >= GetColumnCount()) {
        return {};
    }
    switch (kind) {
    case TItemText::Folder: return GetProperty(TItemProperty::Folder);
    case TItemText::Column: return GetColumnValue(column, TColumnValue::Text);
    case TItemText::Static: return GetColumnValue(column, TColumnValue::Static);
    case TItemText::StateImage: return GetColumnValue(column, TColumnValue::StateImage);
    case TItemText::SortKey: {
        const std::string& key = GetColumnValue(column, TColumnValue::SortKey);
        return key.empty() ? GetColumnValue(column, TColumnValue::Text) : key;
    }
    case TItemText::SelectedImage:
        if (column == 0 && !GetProperty(TItemProperty::SelImage).empty()) {
            return GetProperty(TItemProperty::SelImage);
        }
        [[fallthrough]];
    case TItemText::Image: return column == 0 ? GetProperty(TItemProperty::Image) : "";
    default: return {};
    }
}

const std::string& TVirtualListItemStd::GetProperty(TItemProperty property) const {
    return FData.PeekAttributeText(AttributeOf(property));
}

void TVirtualListItemStd::SetProperty(TItemProperty property, std::string text) {
    FData.SetAttributeText(AttributeOf(property), std::move(text));
}

bool TVirtualListItemStd::GetFlag(TItemFlag flag) const {
    return FData.PeekAttribute(AttributeOf(flag)).GetAsBoolean();
}

void TVirtualListItemStd::SetFlag(TItemFlag flag, bool value) {
    FData.Attribute(AttributeOf(flag)).SetAsBoolean(value);
}

int TVirtualListItemStd::GetColumnCount() const {
    return FData.PeekAttribute("Columns").GetAsInteger();
}

void TVirtualListItemStd::SetColumnCount(int count) {
    FData.Attribute("Columns").SetAsInteger(count);
}

const std::string& TVirtualListItemStd::GetColumnValue(int column, TColumnValue kind) const {
    return FData.PeekAttributeText(AttributeOf(column, kind));
}

void TVirtualListItemStd::SetColumnValue(int column, TColumnValue kind, std::string text) {
    FData.SetAttributeText(AttributeOf(column, kind), std::move(text));
}

bool HasFlag(const TVirtualListItem& item, TItemFlag flag) {
    const auto* standard = dynamic_cast<const TVirtualListItemStd*>(&item);
    return standard && standard->GetFlag(flag);
}
