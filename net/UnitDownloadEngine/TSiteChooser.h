#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TJobItem;

/// Finds the fastest mirror by fetching the first bytes from each in turn, with a job of its own.
class TSiteChooser {
public:
    /// The probes are named after the section and the target of the job that they serve.
    TSiteChooser(std::vector<std::string> mirrors, std::string section, std::string target);
    ~TSiteChooser();

    void Pulse();
    bool IsDone() const { return FDone; }

    /// None when no mirror has answered.
    const std::optional<std::string>& GetBestMirror() const { return FBestMirror; }

private:
    enum class TState { Start = 0, NextProbeDue = 1, Probing = 2, Done = 3 };

    void StartNextProbe();
    void PrepareProbe(const std::string& address, const std::string& fileName);
    void ProbeChange();
    void ProbeSucceeded();
    void ProbeFailed();
    void ProbeStatusChanged();
    bool ProbeReceivedEnough() const;

    std::vector<std::string> FMirrors;
    std::string FSection;
    std::string FTarget;
    TState FState = TState::Start;
    bool FDone = false;
    std::size_t FProbeCount = 0;
    std::unique_ptr<TJobItem> FProbe;
    std::uint32_t FProbeStart = 0;
    std::optional<std::string> FBestMirror;
    std::uint32_t FBestTime = 0;
};
