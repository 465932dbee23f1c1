#pragma once

#include <cstdint>
#include <string>

/// The moment at which the file was last written, in local time, packed as a DOS date and time: the years from 1980 in
/// bits 25 to 31, then month, day, hour, minute and half the second. Moments outside 1980 to 2107 count as the nearest
/// of these years' ends. −1 when there is no such file.
std::int32_t FileAge(const std::string& path);
