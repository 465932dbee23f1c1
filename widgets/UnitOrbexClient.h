#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TAutomationObject.h"

// The programs' way to the updater. Each routine creates its automation object, makes one call and lets it go. An
// updater that is missing, refuses or keeps silent for some seconds gives false or none, and never a message.

inline constexpr std::string_view UpdaterProgId = "mvORBEX.Manager";

std::unique_ptr<TAutomationObject> CreateUpdaterManager();

/// Has an update run started, which does something only when it is due or forced.
bool UpdaterCheckUpdates(bool force);

/// The data folder of a channel; never empty.
std::optional<std::string> UpdaterGetDirectory(std::string_view channelId);

bool UpdaterAddChannel(std::string_view channelId, std::string_view language);
bool UpdaterRemoveChannel(std::string_view channelId);
