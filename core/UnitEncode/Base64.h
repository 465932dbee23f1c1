#pragma once

#include <string>
#include <string_view>

/// Base64 on one line (RFC 4648, 4).
std::string EncodeBase64(std::string_view bytes);

/// Base64 with CR LF after every full line of 76 characters, the last included.
std::string EncodeBase64Lines(std::string_view bytes);

/// Skips what lies outside the alphabet, and drops an incomplete last group.
std::string DecodeBase64(std::string_view text);

/// The count of padding bytes, "/", and six bits a character from "0" upwards: what follows "cen64:".
std::string EncodeCen64(std::string_view bytes);

/// Raises EDecodeError when the pad count is no digit.
std::string DecodeCen64(std::string_view text);
