#pragma once

#include <functional>
#include <string>

#include <pulse/pulseaudio.h>

#include "platform/desktop/audio/EAudioError.h"

// Only the sources of this folder include this header: the sound server's own types stay behind the layer.

/// One connection to the sound server, served by a thread of the library. Our callbacks run on that thread with the
/// loop locked; the layer hands their data to the event loop's thread.
class TPulseConnection {
public:
    /// Raises EAudioError when there is no server. A server is never started for us.
    TPulseConnection();
    ~TPulseConnection();
    TPulseConnection(const TPulseConnection&) = delete;
    TPulseConnection& operator=(const TPulseConnection&) = delete;

    class TLock {
    public:
        explicit TLock(TPulseConnection& connection) : FLoop(connection.FLoop) { pa_threaded_mainloop_lock(FLoop); }
        ~TLock() { pa_threaded_mainloop_unlock(FLoop); }
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

    private:
        pa_threaded_mainloop* FLoop;
    };

    pa_context* Context() const { return FContext; }

    /// Connects a new 16-bit mono stream, for playing or for recording, and waits until it runs. The connection is
    /// locked. Raises EAudioError.
    enum TDirection { Playback, Record };
    pa_stream* ConnectStream(TDirection direction, int rate, const pa_buffer_attr& attributes);

    /// Disconnects and frees the stream. The connection is locked.
    void CloseStream(pa_stream*& stream);

    /// The last failure, with what the server said of it.
    EAudioError LastFailure() const;

private:
    static void Signal(void* loop);
    void Release();
    void WaitFor(const std::function<bool()>& done);

    pa_threaded_mainloop* FLoop = nullptr;
    pa_context* FContext = nullptr;
};
