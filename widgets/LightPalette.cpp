#include "widgets/LightPalette.h"

#include <QPalette>

namespace {

struct TRoleColors {
    QPalette::ColorRole Role;
    QRgb Enabled;
    QRgb Disabled = Enabled;
};

/// Every role is set, as a widget takes those that are not from the desktop's theme.
constexpr TRoleColors Colors[] = {
    {QPalette::Window, 0xF0F0F0},
    {QPalette::WindowText, 0x1A2430, 0x78828E},
    {QPalette::Base, 0xFFFFFF, 0xF0F2F5},
    {QPalette::AlternateBase, 0xF4F6F9},
    {QPalette::Text, 0x1A2430, 0x78828E},
    {QPalette::PlaceholderText, 0x78828E},
    {QPalette::Button, 0xEDF0F4},
    {QPalette::ButtonText, 0x1A2430, 0x8A939E},
    {QPalette::BrightText, 0xFFFFFF},
    {QPalette::Light, 0xFFFFFF},
    {QPalette::Midlight, 0xD5DAE1},
    {QPalette::Mid, 0xB4BCC6},
    {QPalette::Dark, 0x98A2AE},
    {QPalette::Shadow, 0x6B7582},
    {QPalette::Highlight, 0x4F77A5, 0x98A2AE},
    {QPalette::HighlightedText, 0xFFFFFF},
    {QPalette::Link, 0x1F5FA8},
    {QPalette::LinkVisited, 0x6A3F8F},
};

}  // namespace

QPalette LightPalette() {
    QPalette palette;
    for (const auto& [role, enabled, disabled] : Colors) {
        palette.setColor(role, QColor(enabled));
        palette.setColor(QPalette::Disabled, role, QColor(disabled));
    }
    return palette;
}
