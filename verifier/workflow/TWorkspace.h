#pragma once

#include <memory>
#include <string>

#include "verifier/workflow/TMainTexts.h"

class TJobManager;

namespace verifier {

class TMemIniFile;

/// What one run of the program has to itself: a new work folder, the settings store in it, and the download engine
/// started on both. Nothing of it outlives this object.
class TWorkspace {
public:
    explicit TWorkspace(const TMainTexts& texts);
    ~TWorkspace();

    /// With its trailing slash.
    const std::string& Folder() const { return FFolder; }

private:
    void OpenWorkStore();
    void StartDownloadEngine(std::string agent);
    void StopDownloadEngine();

    std::string FFolder;
    std::unique_ptr<TMemIniFile> FStore;
    std::unique_ptr<TJobManager> FJobManager;
};

}  // namespace verifier
