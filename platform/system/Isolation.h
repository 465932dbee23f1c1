#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct TWorkLimits {
    std::chrono::seconds ProcessorTime;
    std::uint64_t Memory;  ///< bytes, beyond what the program holds already
};

/// Runs work that may crash, loop or eat memory in a copy of this process, waits for it, and answers the bytes that it
/// returned. None when it raised, crashed or went past a limit. Whatever else it changes in memory is lost.
///
/// The copy has only the calling thread, so the work must keep away from windows, the bus and Qt's thread pool.
std::optional<std::string> RunIsolated(const std::function<std::string()>& work, const TWorkLimits& limits);
