#pragma once

#include <optional>
#include <string>

#include "platform/system/TInstanceGuard.h"
#include "updater/TChannels.h"
#include "updater/TSchedule.h"

namespace updater {

inline constexpr const char* Title = "Morvanta ORBEX";

/// The updater's main object, in the place where the other programs have their window: the bodies of the automation
/// methods, and the update cycle.
class TFrmMain {
public:
    /// Creates the updater's folders.
    TFrmMain();

    void AddChannel(const std::string& id, const std::string& data) const { FChannels.Add(id, data); }
    void RemoveChannel(const std::string& id) const { FChannels.Remove(id); }
    std::optional<std::string> GetDirectory(const std::string& id) const { return FChannels.DataFolder(id); }

    /// Starts this program again as a standalone run, and does not wait for it.
    void CheckUpdates(bool force) const;

    /// Runs one cycle to its end when it is due or forced, unless another instance is at it.
    void RunStandalone(bool force);

private:
    bool OtherInstanceRunning();
    void RunUpdate();
    void ApplyUpdateReply(const std::string& answer);

    std::string FDefaultDir;
    TChannels FChannels;
    TSchedule FSchedule;
    std::optional<TInstanceGuard> FGuard;
};

}  // namespace updater
