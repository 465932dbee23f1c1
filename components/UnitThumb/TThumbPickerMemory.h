#pragma once

#include <string>

#include "platform/system/TProcessWide.h"

/// The folder that the user last confirmed in the picture picker, for the next picker of the same run. The components'
/// object holds it.
class TThumbPickerMemory : public TProcessWide<TThumbPickerMemory> {
public:
    std::string LastFolder;
};
