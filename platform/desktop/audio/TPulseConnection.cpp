#include "platform/desktop/audio/TPulseConnection.h"

#include <optional>

#include "platform/desktop/audio/EAudioError.h"

TPulseConnection::TPulseConnection() : FLoop(pa_threaded_mainloop_new()) {
    if (!FLoop) {
        throw EAudioError("the sound library cannot start");
    }
    FContext = pa_context_new(pa_threaded_mainloop_get_api(FLoop), "Morvanta");
    pa_context_set_state_callback(
        FContext, [](pa_context*, void* loop) { Signal(loop); }, FLoop);
    bool ready = pa_context_connect(FContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0 &&
                 pa_threaded_mainloop_start(FLoop) == 0;
    std::optional<EAudioError> error;
    {
        const TLock lock(*this);
        if (ready) {
            WaitFor([this] {
                const pa_context_state_t state = pa_context_get_state(FContext);
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            });
            ready = pa_context_get_state(FContext) == PA_CONTEXT_READY;
        }
        if (!ready) {
            error = LastFailure();
        }
    }
    if (error) {
        Release();
        throw *error;
    }
}

TPulseConnection::~TPulseConnection() {
    Release();
}

void TPulseConnection::Release() {
    {
        const TLock lock(*this);
        pa_context_set_state_callback(FContext, nullptr, nullptr);
        pa_context_disconnect(FContext);
    }
    pa_threaded_mainloop_stop(FLoop);
    pa_context_unref(FContext);
    pa_threaded_mainloop_free(FLoop);
}

void TPulseConnection::Signal(void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void TPulseConnection::WaitFor(const std::function<bool()>& done) {
    while (!done()) {
        pa_threaded_mainloop_wait(FLoop);
    }
}

pa_stream* TPulseConnection::ConnectStream(TDirection direction, int rate, const pa_buffer_attr& attributes) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate), 1};
    pa_stream* stream = pa_stream_new(FContext, direction == Record ? "Recording" : "Playback", &format, nullptr);
    if (!stream) {
        throw LastFailure();
    }
    pa_stream_set_state_callback(
        stream, [](pa_stream*, void* loop) { Signal(loop); }, FLoop);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    const int result = direction == Record
                           ? pa_stream_connect_record(stream, nullptr, &attributes, flags)
                           : pa_stream_connect_playback(stream, nullptr, &attributes, flags, nullptr, nullptr);
    if (result == 0) {
        WaitFor([stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; });
    }
    if (result != 0 || pa_stream_get_state(stream) != PA_STREAM_READY) {
        const EAudioError error = LastFailure();
        CloseStream(stream);
        throw error;
    }
    return stream;
}

void TPulseConnection::CloseStream(pa_stream*& stream) {
    if (!stream) {
        return;
    }
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (pa_stream_get_state(stream) == PA_STREAM_READY) {
        pa_stream_disconnect(stream);
    }
    pa_stream_unref(stream);
    stream = nullptr;
}

EAudioError TPulseConnection::LastFailure() const {
    using enum EAudioError::TFault;
    const int error = pa_context_errno(FContext);
    const EAudioError::TFault fault = [error] {
        switch (error) {
        case PA_ERR_CONNECTIONREFUSED:
        case PA_ERR_CONNECTIONTERMINATED:
        case PA_ERR_KILLED: return NoServer;
        case PA_ERR_NOENTITY: return NoDevice;
        case PA_ERR_BUSY: return Busy;
        case PA_ERR_NOTSUPPORTED: return BadFormat;
        default: return Other;
        }
    }();
    return EAudioError(pa_strerror(error), fault);
}
