#pragma once

#include <string>
#include <string_view>

namespace verifier {

/// True when the text has an invisible character that turns the direction of writing, by which "fdp.exe" can look like
/// "exe.pdf".
bool TurnsDirection(std::string_view text);

/// A text from a file as one line of UTF-8 that reads as what it is: control characters become blanks, and those that
/// turn the direction become U+FFFD.
std::string VisibleText(std::string_view text);

}  // namespace verifier
