#include "core/UnitEncode/Compression.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

#include <QtEndian>

#include "core/UnitEncode/EDecodeError.h"

namespace {

constexpr std::size_t ChunkSize = 1024 * 1024;
constexpr std::size_t LengthSize = sizeof(qint32);

std::string DeflateAt(int level, std::string_view bytes) {
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK) {
        throw std::bad_alloc();  // with room for the worst case, nothing else can go wrong
    }
    stream.resize(size);
    return stream;
}

void AppendInflated(std::string& bytes, std::string_view stream) {
    z_stream state{};
    if (stream.size() > std::numeric_limits<uInt>::max() || inflateInit(&state) != Z_OK) {
        throw EZlibError("Compressed data cannot be read.");
    }
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&state, inflateEnd);
    state.next_in = reinterpret_cast<const Bytef*>(stream.data());
    state.avail_in = static_cast<uInt>(stream.size());

    std::array<char, 32 * 1024> piece;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        state.next_out = reinterpret_cast<Bytef*>(piece.data());
        state.avail_out = piece.size();
        status = inflate(&state, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw EZlibError("Compressed data is damaged.");
        }
        const std::size_t count = piece.size() - state.avail_out;
        if (bytes.size() + count > MaxInflatedSize) {
            throw EZlibError("Compressed data is too large.");
        }
        bytes.append(piece.data(), count);
    }
}

std::string_view CutChunk(std::string_view& container) {
    const qint32 length = container.size() < LengthSize ? -1 : qFromLittleEndian<qint32>(container.data());
    if (length < 0 || static_cast<std::size_t>(length) > container.size() - LengthSize) {
        throw EZlibError("A compressed chunk runs past the end of the data.");
    }
    const std::string_view chunk = container.substr(LengthSize, length);
    container.remove_prefix(LengthSize + chunk.size());
    return chunk;
}

}  // namespace

std::string Deflate(std::string_view bytes) {
    return DeflateAt(Z_DEFAULT_COMPRESSION, bytes);
}

std::string Inflate(std::string_view stream) {
    std::string bytes;
    AppendInflated(bytes, stream);
    return bytes;
}

std::string DeflateChunks(std::string_view bytes) {
    std::string container;
    for (std::size_t start = 0; start < bytes.size(); start += ChunkSize) {
        const std::string chunk = DeflateAt(Z_BEST_COMPRESSION, bytes.substr(start, ChunkSize));
        std::array<char, LengthSize> length{};
        qToLittleEndian(static_cast<qint32>(chunk.size()), length.data());
        container.append(length.data(), length.size()).append(chunk);
    }
    return container;
}

std::string InflateChunks(std::string_view container) {
    std::string bytes;
    while (!container.empty()) {
        AppendInflated(bytes, CutChunk(container));
    }
    return bytes;
}
