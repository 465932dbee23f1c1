#pragma once

#include <string>

namespace verifier {

/// What every start begins with, whatever the command line says: selects the language, registers the updater's channel,
/// takes that channel's override files, and associates signed files with this program. It needs no display.
void SelectResourcesAndRegister(const std::string& programFolder);

}  // namespace verifier
