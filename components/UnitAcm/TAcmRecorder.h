#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop/audio/GsmCodec.h"

class TAudioInput;
class TAudioOutput;

/// Records the microphone into an "acm1" stream, one audio record of GSM 6.10 for each second, and puts timed events
/// between them. Ending the recorder ends the recording; a last second that is not full is left out.
class TAcmRecorder {
public:
    TAcmRecorder();
    ~TAcmRecorder();

    /// Begins the stream anew. With `monitor` the recording is also played as it comes, when there is a loudspeaker.
    /// Raises EAudioError when there is no microphone.
    void Start(bool monitor);

    /// An event at the moment since the start of the recording; at 0 before the first second has been recorded.
    void AddEvent(std::string_view text);

    const std::string& Stream() const { return FStream; }

private:
    void BufferFull(std::string_view pcm);
    void WriteRecord(std::uint8_t kind, std::string_view bytes);

    std::string FPcmFormat;
    std::string FGsmFormat;
    std::unique_ptr<TAudioInput> FInput;
    std::unique_ptr<TAudioOutput> FMonitor;
    TGsmEncoder FEncoder;
    TGsmDecoder FMonitorDecoder;
    std::string FStream;
    std::uint32_t FStartTick = 0;
    std::uint32_t FFirstAudioTick = 0;
    bool FHasAudio = false;
    std::uint32_t FLead = 0;  ///< milliseconds from the start to the first audio record
};
