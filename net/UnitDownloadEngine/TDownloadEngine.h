#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/UnitDownloadEngine/TCredentials.h"
#include "net/UnitDownloadEngine/TExternalInterface.h"
#include "platform/system/TProcessWide.h"

class TEngineStore;
class TJobManager;

/// What all downloads of a program share. Make it in `main`, after the task scheduler and the asynchronous properties,
/// to which it adds its handler for addresses, and before anything that owns a job.
///
/// It does nothing until it has a store. `DownloadEngineStart` gives it one in memory. A host with a store of its own
/// fills `ExternalInterface`, calls `WriteDefaultSettings` and makes a `TJobManager` instead.
class TDownloadEngine : public TProcessWide<TDownloadEngine> {
public:
    TDownloadEngine();
    ~TDownloadEngine();

    TExternalInterface ExternalInterface;

    /// The product token in the User-Agent line of every HTTP request.
    std::string Agent = "DownloadEngine";

    /// Asks the user to log in to a realm, and gives none when they decline. Without it, every login is declined.
    std::function<std::optional<TCredentials>(const std::string& realm, const TCredentials& last)> AskCredentials;

private:
    friend void DownloadEngineStart(std::string_view downloadFolder, std::string_view agent);
    friend void DownloadEngineStop();

    std::unique_ptr<TEngineStore> FStore;
    std::unique_ptr<TJobManager> FJobManager;
};

inline TDownloadEngine& DownloadEngine() {
    return TDownloadEngine::Instance();
}

/// Gives the engine a store in memory with the default settings, and a job manager. The folder lies below the per-user
/// data folder, and is "Morvanta\Download" when empty. Does nothing when the engine has a store or a manager already.
void DownloadEngineStart(std::string_view downloadFolder = {}, std::string_view agent = {});

/// Undoes `DownloadEngineStart`, and only that. Jobs outside the manager's list have to be gone by then.
void DownloadEngineStop();

/// A folder as `DownloadEngineStart` takes it, created and with its trailing slash.
std::string ResolveDownloadFolder(std::string_view downloadFolder = {});

/// Writes the shipped configuration into the section "Main", through the hooks.
void WriteDefaultSettings(std::string_view downloadDirectory);

/// Hands a trace line to the host, without any password that it holds.
void DownloadLog(std::string_view text);
