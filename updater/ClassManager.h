#pragma once

#include "platform/system/AutomationServer.h"
#include "platform/system/TFileHandle.h"

namespace updater {

class TFrmMain;

/// The automation object "mvORBEX.Manager". It keeps nothing itself: each method of `IManager` calls its namesake.
class TManager {
public:
    explicit TManager(TFrmMain& form) : FForm(form) {}

    /// Returns when the clients are done; false when there is no bus.
    bool Serve() const;

private:
    TAutomationValues AddChannel(const TAutomationValues& arguments) const;
    TAutomationValues RemoveChannel(const TAutomationValues& arguments) const;
    TAutomationValues CheckUpdates(const TAutomationValues& arguments) const;
    TAutomationValues GetDirectory(const TAutomationValues& arguments) const;

    TFrmMain& FForm;
};

/// Makes the running program the one that the bus starts for the object.
[[nodiscard]] TFileResult RegisterManager();
void UnregisterManager();

}  // namespace updater
