#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Joins the items with commas. One that holds a control character, a blank, a comma or a double quote stands in double
/// quotes, with its own doubled; so does an empty item that is the only one.
std::string ToCommaText(std::span<const std::string> items);

/// Blanks and control characters end an item that is not in quotes, as a comma does. Empty items beside commas count.
std::vector<std::string> ParseCommaText(std::string_view text);
