#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QtEndian>

// Writes metafiles of 200 by 200 pixels, record by record.

template <class T>
std::string Pack(const std::vector<std::int64_t>& numbers) {
    std::string bytes(numbers.size() * sizeof(T), '\0');
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        qToLittleEndian(static_cast<T>(numbers[i]), &bytes[i * sizeof(T)]);
    }
    return bytes;
}

inline std::string WmfRecord(int type, const std::vector<std::int64_t>& words = {}, const std::string& rest = {}) {
    const std::string body = Pack<qint16>(words) + rest;
    return Pack<qint32>({3 + std::ssize(body) / 2}) + Pack<qint16>({type}) + body;
}

inline std::string EmfRecord(int type, const std::vector<std::int64_t>& numbers = {}, const std::string& rest = {}) {
    const std::string body = Pack<qint32>(numbers) + rest;
    return Pack<qint32>({type, 8 + std::ssize(body)}) + body;
}

inline std::string PlainWmf(const std::string& records) {
    return Pack<qint16>({1, 9, 0x300}) + Pack<qint32>({12 + std::ssize(records) / 2}) +
           Pack<qint16>({16, std::ssize(records) / 2, 0, 0}) + records + WmfRecord(0);
}

inline std::string Wmf(const std::string& records) {
    return Pack<qint16>({0xCDD7, 0x9AC6, 0, 0, 0, 200, 200, 96, 0, 0, 0xCDD7 ^ 0x9AC6 ^ 96}) + PlainWmf(records);
}

/// The device has four pixels to the millimetre.
inline std::string Emf(const std::string& records) {
    const std::int64_t size = 88 + std::ssize(records) + 20;
    return EmfRecord(
               1, {0, 0, 199, 199, 0, 0, 5000, 5000, 0x464D4520, 0x10000, size, 99, 16, 0, 0, 0, 800, 600, 200, 150}) +
           records + EmfRecord(14, {0, 16, 20});
}

/// Two by two pixels of 24 bits, stored bottom up: red and green above blue and black.
inline std::string FourColorBitmap() {
    return Pack<qint32>({40, 2, 2, 24 << 16 | 1, 0, 16, 0, 0, 0, 0}) +
           Pack<quint8>({255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0});
}
