#pragma once

#include <cstdint>
#include <string>

/// Bytes from the system's secure generator.
std::string RandomBytes(std::size_t count);

/// 64 bits from the system's secure generator.
std::int64_t Random64();

/// A number from 0 up to, but without, `limit`; 0 when the limit is not positive.
int RandomBelow(int limit);
