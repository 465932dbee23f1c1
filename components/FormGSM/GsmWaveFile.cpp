#include "components/FormGSM/GsmWaveFile.h"

#include <cmath>

namespace {

void PutUInt16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

void PutUInt32(std::string& out, std::uint32_t value) {
    PutUInt16(out, value & 0xFFFF);
    PutUInt16(out, value >> 16);
}

}  // namespace

std::uint32_t GsmWaveSampleCount(std::uint64_t dataBytes) {
    return static_cast<std::uint32_t>(
        std::trunc(static_cast<double>(dataBytes) / GsmWaveBytesPerSecond * GsmWaveSamplesPerSecond));
}

std::string GsmWaveFile(std::string_view data) {
    const auto size = static_cast<std::uint32_t>(data.size());
    const std::uint32_t padded = size + (size & 1);
    std::string file = "RIFF";
    PutUInt32(file, 4 + 8 + 20 + 8 + 4 + 8 + padded);
    file += "WAVEfmt ";
    PutUInt32(file, 20);
    PutUInt16(file, 49);  // GSM 6.10
    PutUInt16(file, 1);
    PutUInt32(file, GsmWaveSamplesPerSecond);
    PutUInt32(file, GsmWaveBytesPerSecond);
    PutUInt16(file, 65);   // block align
    PutUInt16(file, 0);    // bits per sample
    PutUInt16(file, 2);    // extra size
    PutUInt16(file, 320);  // samples per block
    file += "fact";
    PutUInt32(file, 4);
    PutUInt32(file, GsmWaveSampleCount(size));
    file += "data";
    PutUInt32(file, size);
    file += data;
    if (size & 1) {
        file.push_back('\0');
    }
    return file;
}
