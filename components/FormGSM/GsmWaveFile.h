#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A wave file of GSM 6.10 at 11025 samples a second, mono, as the recording dialog writes it (docs/formats.md).

inline constexpr int GsmWaveSamplesPerSecond = 11025;
inline constexpr int GsmWaveBytesPerSecond = 2239;

/// Samples in that many bytes of GSM data, as the "fact" chunk counts them.
std::uint32_t GsmWaveSampleCount(std::uint64_t dataBytes);

/// The whole file around those GSM bytes: "RIFF", "fmt ", "fact" and "data", with a pad byte after odd data.
std::string GsmWaveFile(std::string_view data);
