#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

class QTextDocument;

/// Raised for RTF that is too large to load.
class ERtfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most bytes of RTF that are read. Groups nested deeper than `MaxRtfDepth` take the formatting of the deepest one
/// that is kept, and keep their text.
inline constexpr std::size_t MaxRtfSize = 64 << 20;
inline constexpr int MaxRtfDepth = 256;

/// Replaces the document's content by that of the RTF: text in any code page and Unicode, fonts, sizes, colours,
/// bold, italic, underline, strike-through, alignment, bullets, line breaks, tabs and links. Control words and groups
/// that it does not know are skipped, and their text is kept unless the group is marked as one to ignore ("\*") or
/// is one of the known groups that hold no text of the body (style sheet, pictures, headers and the like).
///
/// False, with the document unchanged, when the bytes do not begin as RTF does; raises ERtfError when there are more
/// than `MaxRtfSize` of them. Damage inside is read as well as it goes, and what follows the outer group is ignored.
bool ReadRtf(std::string_view rtf, QTextDocument& document);
