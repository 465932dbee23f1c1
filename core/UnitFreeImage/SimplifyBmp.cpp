#include "core/UnitFreeImage/SimplifyBmp.h"

#include <cstdint>
#include <string_view>

using namespace std::string_view_literals;

namespace {

constexpr std::size_t BitsOffsetAt = 10;
constexpr std::size_t HeaderAt = 14;
constexpr std::size_t CompressionAt = 30;
constexpr std::uint32_t PlainHeaderSize = 40;

enum class TCompression : std::uint32_t { RunLength8 = 1, RunLength4 = 2, BitFields = 3 };

// Fields are little-endian. The program that reads pictures links no Qt, so these are spelt out.
std::uint32_t FieldAt(const std::string& file, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t byte = 4; byte-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(file[offset + byte]);
    }
    return value;
}

void SetFieldAt(std::string& file, std::size_t offset, std::uint32_t value) {
    for (std::size_t byte = 0; byte < 4; ++byte, value >>= 8) {
        file[offset + byte] = static_cast<char>(value & 0xff);
    }
}

/// What follows the plain header is colour management, but for the three masks of a bitmap that has bit fields.
void ShortenHeader(std::string& file, TCompression compression) {
    const std::uint32_t size = FieldAt(file, HeaderAt);
    if (size == 52 || size == 56 || size == 108 || size == 124) {
        const std::uint32_t kept = PlainHeaderSize + (compression == TCompression::BitFields ? 12 : 0);
        SetFieldAt(file, BitsOffsetAt, FieldAt(file, BitsOffsetAt) - (size - kept));
        SetFieldAt(file, HeaderAt, PlainHeaderSize);
        file.erase(HeaderAt + kept, size - kept);
    }
}

void EndAtLastRow(std::string& file) {
    constexpr std::string_view EndOfLineAndOfBitmap = "\0\0\0\1"sv;
    if (file.ends_with(EndOfLineAndOfBitmap)) {
        file.replace(file.size() - 4, 4, "\0\1\0\1"sv);
    }
}

}  // namespace

void SimplifyBmp(std::string& file) {
    if (file.size() < HeaderAt + PlainHeaderSize + 12 || FieldAt(file, HeaderAt) < PlainHeaderSize) {
        return;
    }
    const TCompression compression{FieldAt(file, CompressionAt)};
    ShortenHeader(file, compression);
    if (compression == TCompression::RunLength8 || compression == TCompression::RunLength4) {
        EndAtLastRow(file);
    }
}
