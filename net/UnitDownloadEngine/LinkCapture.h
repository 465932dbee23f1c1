#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/UnitDownloadEngine/Addresses.h"

/// True when a downloaded content begins like a web page.
bool IsHtmlTarget(std::string_view content);

/// Where a page that came in place of a file leads: to another address of the same file name, or else to where it
/// refreshes itself. `url` is the page's own address, and `base` its parts.
std::optional<std::string> FindNewLink(std::string_view page, std::string_view url, const TAddress& base);
