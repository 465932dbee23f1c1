#pragma once

#include <string>
#include <string_view>

// Both raise std::runtime_error for a text that is no SVG drawing.

/// A 32-bit BMP file with an alpha channel, of twice the drawing's size and 192 dpi.
std::string DrawBitmapFile(std::string_view svg);

/// An ICO file with the drawing in each size that a desktop asks for.
std::string DrawIconFile(std::string_view svg);
