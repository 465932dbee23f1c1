#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/UnitResourceCenter/ResourceKeys.h"

struct TResource {
    TResourceKey Key;
    std::string Bytes;  ///< the text, or the BMP or ICO file
};

/// By the text of their keys, which also makes a build repeatable.
using TResources = std::map<std::string, TResource>;

/// Reads and draws the source files, of which a later one replaces an earlier one with the same key. Raises
/// std::runtime_error, naming the file, for one that is misnamed or unreadable.
TResources ReadSources(const std::vector<std::string>& paths);
