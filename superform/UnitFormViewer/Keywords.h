#pragma once

#include <string_view>

/// The one spelling of a token or attribute name that forms know, in whatever letter case it is given. Any other word
/// is answered as it is.
std::string_view CanonicalKeyword(std::string_view word);
