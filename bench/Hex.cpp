// All DER travels as hexadecimal, so its conversion must not cost more than the digest of the same bytes.

#include "core/UnitEncode/Hex.h"

#include <array>

#include <openssl/sha.h>

#include "bench/support/Measure.h"
#include "platform/system/Random.h"

int main() {
    const std::string sample = RandomBytes(64 * 1024);
    std::string bytes;
    while (bytes.size() < 256 * 1024 * 1024) {
        bytes += sample;
    }
    std::string hex(2 * bytes.size(), '0');
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};

    const double sha1 =
        BestSeconds([&] { SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data()); });
    ReportTime("hex: encode 256 MiB", BestSeconds([&] { EncodeHex(bytes, hex.data()); }), "SHA-1", sha1, 1);
    ReportTime("hex: decode 256 MiB", BestSeconds([&] { DecodeHex(hex, bytes.data()); }), "SHA-1", sha1, 1);
}
