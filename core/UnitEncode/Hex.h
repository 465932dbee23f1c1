#pragma once

#include <functional>
#include <string>
#include <string_view>

// Upper-case hexadecimal, two digits a byte. Decoding takes either case, gives some byte for a pair that holds another
// character, and ignores an odd last digit.

/// Writes `2 * bytes.size()` digits into a ready buffer.
void EncodeHex(std::string_view bytes, char* digits);

/// Writes `hex.size() / 2` bytes into a ready buffer.
void DecodeHex(std::string_view hex, char* bytes);

void AppendHex(std::string& text, std::string_view bytes);
std::string BytesToHex(std::string_view bytes);
std::string HexToBytes(std::string_view hex);

/// A size that keeps a piece and its digits in the processor's cache.
inline constexpr std::size_t HexPieceSize = 64 * 1024;

/// Hands over the bytes a piece at a time, for a text too large to decode whole.
void DecodeHexInPieces(std::string_view hex, const std::function<void(std::string_view piece)>& take);

/// True when there is nothing but 0 to 9 and A to F.
bool IsUpperHex(std::string_view text);

/// Deletes every character that is not a hexadecimal digit, and upper-cases the rest.
void KeepHexDigits(std::string& text);
