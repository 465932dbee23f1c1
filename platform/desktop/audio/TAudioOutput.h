#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class TPulseConnection;
struct pa_stream;

/// The desktop's default loudspeaker, playing 16-bit little-endian mono PCM. What is given is queued and plays
/// without gaps for as long as the queue lasts; with nothing queued the device is silent. Ending this object ends the
/// sound at once.
class TAudioOutput {
public:
    /// Connects a stream to the sound server. Raises EAudioError.
    explicit TAudioOutput(int samplesPerSecond);
    ~TAudioOutput();

    void Play(std::string_view pcm);

    /// Bytes given but not yet taken by the server.
    std::size_t Queued();

private:
    static void Write(pa_stream* stream, std::size_t bytes, void* output);
    void WriteQueued(std::size_t bytes);

    std::unique_ptr<TPulseConnection> FConnection;
    pa_stream* FStream = nullptr;
    std::string FQueue;  ///< under the connection's lock
};
