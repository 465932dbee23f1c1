#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Appends the bytes, with all but letters, digits and `!$'()*-.@_` written as references such as "&#x20;".
void AppendCharacterReferences(std::string& text, std::string_view bytes);

/// Reads up to the first NUL. None when an ampersand does not have two hexadecimal digits in their place.
std::optional<std::string> DecodeCharacterReferences(std::string_view text);

/// The bytes as they stand, but for NUL, TAB, LF, CR, the double quote and "#", which are written as "#09" and so on.
std::string EncodeHashEscapes(std::string_view bytes);

/// A "#" too close to the end to be an escape stands for itself.
std::string DecodeHashEscapes(std::string_view text);
