#pragma once

#include <string>
#include <string_view>

#include "net/UnitDownloadEngine/TExternalInterface.h"

namespace verifier {

/// The section of the settings store that holds one of the download engine's: "Downloader.Main" for "Main".
std::string DownloaderSectionName(std::string_view section);

/// The hooks that keep the engine's settings in the settings store, and its side files in that folder.
TExternalInterface DownloaderHooks(std::string workFolder);

}  // namespace verifier
