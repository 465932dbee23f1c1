#include "widgets/UnitUtils/Colors.h"

#include <charconv>
#include <limits>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

#include "core/UnitUtils/Strings.h"

namespace {

constexpr TColorNumber DesktopColorFlag = 0x8000'0000;

/// The palette's nearest counterpart of each desktop colour.
QColor DesktopColor(std::uint8_t index, const QPalette& palette) {
    switch (index) {
    case 2:   // active caption
    case 13:  // selection
    case 27: return palette.color(QPalette::Highlight);
    case 9:
    case 14: return palette.color(QPalette::HighlightedText);
    case 5: return palette.color(QPalette::Base);
    case 8: return palette.color(QPalette::Text);
    case 7:   // menu text
    case 18:  // button text
    case 19: return palette.color(QPalette::WindowText);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 1:   // desktop
    case 12:  // workspace
    case 16: return palette.color(QPalette::Dark);
    case 6:  // window frame
    case 21: return palette.color(QPalette::Shadow);
    case 20: return palette.color(QPalette::Light);
    case 22: return palette.color(QPalette::Midlight);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 26: return palette.color(QPalette::Link);
    default: return palette.color(QPalette::Window);
    }
}

std::optional<TColorNumber> ParseHexadecimal(std::string_view digits) {
    TColorNumber number = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, number, 16);
    return error == std::errc() && end == last ? std::optional(number) : std::nullopt;
}

/// Desktop colours are written both with a sign and without.
std::optional<TColorNumber> ParseDecimal(std::string_view text) {
    const std::optional<std::int64_t> number = ParseInt64(text);
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<TColorNumber>::max()) {
        return std::nullopt;
    }
    return static_cast<TColorNumber>(*number);
}

QColor OpaqueColorOf(QRgba64 vertex) {
    return {vertex.red() >> 8, vertex.green() >> 8, vertex.blue() >> 8};
}

}  // namespace

std::optional<TColorNumber> ParseColorNumber(std::string_view text) {
    text = Trim(text);
    return text.starts_with('$') ? ParseHexadecimal(text.substr(1)) : ParseDecimal(text);
}

QColor ToQColor(TColorNumber number) {
    return ToQColor(number, QGuiApplication::palette());
}

QColor ToQColor(TColorNumber number, const QPalette& desktop) {
    const auto byte = [number](int index) { return static_cast<std::uint8_t>(number >> (8 * index)); };
    return (number & DesktopColorFlag) != 0 ? DesktopColor(byte(0), desktop) : QColor(byte(0), byte(1), byte(2));
}

TColorNumber ToColorNumber(const QColor& color) {
    return color.blue() << 16 | color.green() << 8 | color.red();
}

std::optional<QColor> ParseColor(std::string_view text) {
    const std::optional<TColorNumber> number = ParseColorNumber(text);
    return number ? std::optional(ToQColor(*number)) : std::nullopt;
}

QRgba64 ColorToTriVertex(const QColor& color) {
    return qRgba64(color.red() << 8, color.green() << 8, color.blue() << 8, 0);
}

void GradientFillRect(QPainter& canvas, const QRect& rect, const QColor& start, const QColor& end, TGradientMode mode) {
    const QRectF area(rect);
    QLinearGradient gradient(area.topLeft(), mode == TGradientMode::Vertical ? area.bottomLeft() : area.topRight());
    gradient.setColorAt(0, OpaqueColorOf(ColorToTriVertex(start)));
    gradient.setColorAt(1, OpaqueColorOf(ColorToTriVertex(end)));
    canvas.fillRect(rect, gradient);
}
