#pragma once

#include <cstdint>

/// number × numerator ÷ denominator, rounded half away from zero, without overflow on the way; 0 for a denominator
/// of 0.
constexpr std::int64_t MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) {
        return 0;
    }
    const std::int64_t product = number * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = denominator < 0 ? -denominator : denominator;
    const std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return negative ? -rounded : rounded;
}
