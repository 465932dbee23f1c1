#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// A position in the table of ciphers. Only the low seven bits count, and positions from `CipherCount` on select none.
enum class TCipherId : std::uint8_t {};

inline constexpr int CipherCount = 28;

/// The size of every key, of which each cipher takes as many bytes as it needs from the start.
inline constexpr std::size_t CipherKeySize = 32;

enum class TCipherDirection { Decrypt = 0, Encrypt = 1 };

/// Enciphers or deciphers one whole message. CBC and ECB pad as PKCS#7 says; CBC and OFB start from a vector of zeros,
/// which the broker's peers rely on. None when the key is too short or the message does not decipher.
using TCipher = std::function<std::optional<std::string>(std::string_view key, std::string_view message,
                                                         TCipherDirection direction)>;

/// Names such as "BlowfishCBC" and "AES256OFB" compare exactly.
std::optional<TCipherId> CipherIdByName(std::string_view name);

/// Empty for an id that selects no cipher.
std::string_view CipherName(TCipherId id);

/// Empty for an id that selects no cipher, and when the library that has the cipher is missing.
TCipher CipherById(TCipherId id);
