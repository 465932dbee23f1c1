#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// GSM 6.10 as wave files and compression managers store it: a block of 65 bytes holds two frames of 160 samples, packed
// as 32 and 33 bytes (the "WAV49" packing).

inline constexpr std::size_t GsmBlockBytes = 65;
inline constexpr std::size_t GsmBlockSamples = 320;

/// Encodes 16-bit mono samples block by block.
class TGsmEncoder {
public:
    TGsmEncoder();
    ~TGsmEncoder();

    /// The blocks of the whole blocks of samples; a rest of fewer than 320 samples is left out.
    std::string Encode(std::span<const std::int16_t> samples);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

/// Decodes blocks back to 16-bit mono samples.
class TGsmDecoder {
public:
    TGsmDecoder();
    ~TGsmDecoder();

    /// The samples of the whole blocks; a rest of fewer than 65 bytes is left out. A block that is not GSM gives noise,
    /// never an error.
    std::vector<std::int16_t> Decode(std::string_view blocks);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

/// The samples of 16-bit little-endian PCM bytes; a last odd byte is left out.
std::vector<std::int16_t> SamplesOf(std::string_view pcm);

/// The bytes of samples as 16-bit little-endian PCM.
std::string PcmOf(std::span<const std::int16_t> samples);
