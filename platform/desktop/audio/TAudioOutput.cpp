#include "platform/desktop/audio/TAudioOutput.h"

#include <algorithm>

#include "platform/desktop/audio/TPulseConnection.h"

TAudioOutput::TAudioOutput(int samplesPerSecond) : FConnection(std::make_unique<TPulseConnection>()) {
    // A quarter of a second ahead of the device; no prebuffering, so that the first bytes sound at once.
    const auto target = static_cast<std::uint32_t>(samplesPerSecond / 4 * 2);
    const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), target, 0, static_cast<std::uint32_t>(-1), 0};
    const TPulseConnection::TLock lock(*FConnection);
    FStream = FConnection->ConnectStream(TPulseConnection::Playback, samplesPerSecond, attributes);
    pa_stream_set_write_callback(FStream, Write, this);
}

TAudioOutput::~TAudioOutput() {
    const TPulseConnection::TLock lock(*FConnection);
    FConnection->CloseStream(FStream);
}

void TAudioOutput::Play(std::string_view pcm) {
    const TPulseConnection::TLock lock(*FConnection);
    FQueue.append(pcm.substr(0, pcm.size() & ~std::size_t{1}));
    if (FStream) {
        WriteQueued(pa_stream_writable_size(FStream));
    }
}

std::size_t TAudioOutput::Queued() {
    const TPulseConnection::TLock lock(*FConnection);
    return FQueue.size();
}

/// On the sound server's thread, with the connection locked.
void TAudioOutput::Write(pa_stream* /*stream*/, std::size_t bytes, void* output) {
    static_cast<TAudioOutput*>(output)->WriteQueued(bytes);
}

void TAudioOutput::WriteQueued(std::size_t bytes) {
    const std::size_t count = std::min(bytes, FQueue.size()) & ~std::size_t{1};
    if (count == 0 || bytes == static_cast<std::size_t>(-1)) {
        return;
    }
    if (pa_stream_write(FStream, FQueue.data(), count, nullptr, 0, PA_SEEK_RELATIVE) == 0) {
        FQueue.erase(0, count);
    }
}
