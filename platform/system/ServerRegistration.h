#pragma once

#include <string>

#include "platform/system/TFileHandle.h"

// An automation server is registered for the user by a service file, which tells the session bus what to start.

/// From now on a call to the ProgID starts the program, with the switch "-Embedding". Costs next to nothing when that
/// is so already.
[[nodiscard]] TFileResult RegisterServer(const std::string& progId, const std::string& description,
                                         const std::string& program);

void UnregisterServer(const std::string& progId);
