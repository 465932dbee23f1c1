#pragma once

#include <array>
#include <string_view>

/// A set of byte values, built at compile time: `TCharSet("_-") | TCharSet('a', 'z')`.
class TCharSet {
public:
    constexpr explicit TCharSet(std::string_view members) {
        for (const char c : members) {
            FMembers[Index(c)] = true;
        }
    }

    constexpr TCharSet(char first, char last) {
        for (std::size_t i = Index(first); i <= Index(last); ++i) {
            FMembers[i] = true;
        }
    }

    constexpr bool Contains(char c) const { return FMembers[Index(c)]; }

    constexpr TCharSet operator|(TCharSet other) const {
        for (std::size_t i = 0; i < FMembers.size(); ++i) {
            other.FMembers[i] = other.FMembers[i] || FMembers[i];
        }
        return other;
    }

private:
    static constexpr std::size_t Index(char c) { return static_cast<unsigned char>(c); }

    std::array<bool, 256> FMembers{};
};

inline constexpr TCharSet Digits('0', '9');
inline constexpr TCharSet Letters = TCharSet('A', 'Z') | TCharSet('a', 'z');
inline constexpr TCharSet HexDigits = Digits | TCharSet('A', 'F') | TCharSet('a', 'f');
