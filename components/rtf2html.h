#pragma once

#include <string>
#include <string_view>

/// Turns the RTF of a rich-text box into an HTML fragment: paragraphs and bullet lists (no document, head or body),
/// with bold, italic, and the face, size and colour of fonts. What else RTF says is left out, and so is the text of
/// groups that are marked to be ignored. Text that is not RTF is taken as plain text, one paragraph to a line.
class TParserRTF {
public:
    /// False when the RTF is damaged beyond reading, and then the HTML holds what came before the damage. An empty
    /// text gives an empty fragment.
    bool Convert(std::string_view rtf, std::string& html);
};

/// The fragment of `TParserRTF::Convert`, whole or as far as it went.
std::string RtfToHtml(std::string_view rtf);
