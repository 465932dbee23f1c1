#pragma once

#include <stdexcept>
#include <string>

/// A sound device that cannot be reached or refuses a stream. The text is the sound server's own; the fault sorts it
/// for callers that name their errors themselves.
class EAudioError : public std::runtime_error {
public:
    enum class TFault {
        NoServer,   ///< there is no sound server, or it has gone away
        NoDevice,   ///< the server has no such microphone or loudspeaker
        Busy,       ///< the device is taken
        BadFormat,  ///< the device refuses the sample format
        Other,
    };

    explicit EAudioError(const std::string& reason, TFault fault = TFault::Other)
        : std::runtime_error(reason), FFault(fault) {}

    TFault Fault() const { return FFault; }

private:
    TFault FFault;
};
