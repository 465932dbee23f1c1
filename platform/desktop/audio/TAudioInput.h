#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/audio/EAudioError.h"

class TPulseConnection;
struct pa_stream;

/// The desktop's default microphone, as 16-bit little-endian mono PCM cut into buffers of a fixed size.
///
/// The sound server's thread only collects the bytes; they reach `OnBuffer` on the thread that made this object,
/// through its event loop. Nothing arrives after this object has ended.
class TAudioInput {
public:
    /// Connects to the sound server. Raises EAudioError.
    TAudioInput(int samplesPerSecond, std::size_t bufferBytes);
    ~TAudioInput();

    /// Gets each full buffer, and at `Stop` what the last one holds.
    std::function<void(std::string_view pcm)> OnBuffer;

    /// Begins to record. Raises EAudioError.
    void Start();

    /// Ends recording, and hands over the bytes that have come but not yet been handed over, a last short buffer too.
    void Stop();

    /// Why the recording has broken off, as when the server has gone away; none while it runs or before `Start`.
    std::optional<EAudioError> Failure();

    /// Bytes recorded since `Start`, also those not yet handed over.
    std::uint64_t BytesRecorded() const { return FRecorded; }

private:
    static void Read(pa_stream* stream, std::size_t bytes, void* input);
    void PostDelivery();
    void Deliver(bool all);

    int FRate;
    std::size_t FBufferBytes;
    class TReceiver;
    std::unique_ptr<TReceiver> FReceiver;  ///< on this object's thread; queued deliveries die with it
    std::unique_ptr<TPulseConnection> FConnection;
    pa_stream* FStream = nullptr;
    std::mutex FLock;
    std::string FPending;  ///< under FLock
    bool FPosted = false;  ///< under FLock
    std::atomic<std::uint64_t> FRecorded = 0;
    std::shared_ptr<bool> FLife = std::make_shared<bool>();
};
