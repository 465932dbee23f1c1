#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QColor>
#include <QRgba64>

class QPainter;
class QPalette;
class QRect;

/// A colour as documents store it: 0x00BBGGRR. With the top bit set, the low byte names a colour of the desktop, such
/// as 15 for the face of a button.
using TColorNumber = std::uint32_t;

/// A decimal number, or "$" and up to eight hexadecimal digits; none for any other text.
std::optional<TColorNumber> ParseColorNumber(std::string_view text);

QColor ToQColor(TColorNumber number);
QColor ToQColor(TColorNumber number, const QPalette& desktop);
TColorNumber ToColorNumber(const QColor& color);

/// `ParseColorNumber` and `ToQColor` in one step.
std::optional<QColor> ParseColor(std::string_view text);

/// The colour with each 8-bit channel in the high byte of a 16-bit one, and an alpha of 0.
QRgba64 ColorToTriVertex(const QColor& color);

enum class TGradientMode { Horizontal = 0, Vertical = 1 };

/// Fills the rectangle, opaquely, from the start colour at its left or top to the end colour at its right or bottom.
void GradientFillRect(QPainter& canvas, const QRect& rect, const QColor& start, const QColor& end, TGradientMode mode);
