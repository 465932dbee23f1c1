#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Major, minor, release and build.
using TVersionNumbers = std::array<std::uint16_t, 4>;

/// A version, or the lack of one, and its texts.
class TFileVersionInfo {
public:
    TFileVersionInfo() = default;
    explicit TFileVersionInfo(const TVersionNumbers& numbers) : FNumbers(numbers) {}

    bool HasInfo() const { return FNumbers.has_value(); }

    /// Empty without a version. Directives take the numbers in turn, and 0 after the fourth:
    ///   %d      the number; also with a width or a least count of digits, as in %3d and %.2d
    ///   %a, %A  the number as a letter: nothing for 0, "a" for 1, "?" above 26
    ///   %i      skips the number
    ///   %t      cuts the text here, or behind the last later number that is not 0
    /// Everything else is copied.
    std::string Format(std::string_view format) const;

private:
    std::optional<TVersionNumbers> FNumbers;
};

/// The version of this build.
std::string ProgramVersionText(std::string_view format);

/// "1.00", for people.
inline std::string VersionText() {
    return ProgramVersionText("%d.%.2d");
}

/// The number by which services tell releases apart.
inline std::string ReleaseNumber() {
    return ProgramVersionText("%i%i%d%i");
}
