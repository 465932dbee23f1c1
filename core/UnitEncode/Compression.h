#pragma once

#include <string>
#include <string_view>

/// A kilobyte can inflate to a megabyte, and that again: beyond this size, data counts as an attack.
inline constexpr std::size_t MaxInflatedSize = 512 * 1024 * 1024;

/// One zlib stream (RFC 1950), at the default level.
std::string Deflate(std::string_view bytes);

/// Raises EZlibError.
std::string Inflate(std::string_view stream);

/// Pieces of one mebibyte, each compressed on its own and led by its 32-bit little-endian length.
std::string DeflateChunks(std::string_view bytes);

/// Raises EZlibError.
std::string InflateChunks(std::string_view container);
