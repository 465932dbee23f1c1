#pragma once

#include <string_view>

#include "core/UnitResourceCenter/TResourceStringTable.h"

/// A component's own string table ("SuperFormPicture") in an element's language: 1 "pt", 2 "eg", 3 "sp", and any other
/// number the program's. A table that the resources lack is empty, and its texts read as empty.
TResourceStringTable ComponentTexts(std::string_view table, int language);
