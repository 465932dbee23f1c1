#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Work that may crash, loop or eat memory runs in a small program of ours, started anew for each piece of work. A
// copy of this process would not do: its other threads may hold a lock at the moment of the copy, which the copy then
// waits on for ever.

struct TWorkLimits {
    std::chrono::seconds ProcessorTime;
    std::uint64_t Memory;  ///< bytes, beyond what the program holds once it has started

    /// Work that waits for ever uses no processor time, so the clock limits it too, with room for a busy machine.
    std::chrono::seconds ClockTime() const { return ProcessorTime * 6; }
};

/// Where the isolated programs lie: beside the running program, unless this names another folder (with its slash),
/// as tests do for the bin folder of their build. The empty name goes back to the program's own folder.
void SetIsolatedProgramFolder(std::string folder);

/// Starts the program of that name from the folder above, hands it the request on its standard input, waits for it,
/// and answers what it wrote on its standard output. None when the program is missing, did not end with status 0,
/// went past a limit, or answered more than its memory limit.
std::optional<std::string> RunIsolated(const std::string& program, std::string_view request, const TWorkLimits& limits);
