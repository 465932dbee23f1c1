#include "platform/system/Random.h"

#include <algorithm>

#include <QRandomGenerator>

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    std::ranges::generate(bytes, [] { return static_cast<char>(QRandomGenerator::system()->generate()); });
    return bytes;
}

std::int64_t Random64() {
    return static_cast<std::int64_t>(QRandomGenerator::system()->generate64());
}

int RandomBelow(int limit) {
    return limit > 0 ? QRandomGenerator::system()->bounded(limit) : 0;
}
