#pragma once

#include <string>
#include <string_view>

/// Base64 on one line (RFC 4648, 4).
std::string EncodeBase64(std::string_view bytes);

/// Base64 with CR LF after every full line of 76 characters, the last included.
std::string EncodeBase64Lines(std::string_view bytes);

/// Skips what lies outside the alphabet: every four significant characters, "=" among them, give three bytes, and each
/// "=" of the last two removes one from the end; an incomplete last group is dropped. Qt's decoder keeps the bytes of
/// an incomplete group and OpenSSL's refuses the characters that this one skips, so neither reads stored texts alike.
std::string DecodeBase64(std::string_view text);

/// The count of padding bytes, "/", and six bits a character from "0" upwards: what follows "cen64:".
std::string EncodeCen64(std::string_view bytes);

/// Raises EDecodeError when the pad count is no digit.
std::string DecodeCen64(std::string_view text);
