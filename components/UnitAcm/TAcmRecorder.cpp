#include "components/UnitAcm/TAcmRecorder.h"

#include "components/UnitAcm/Acm1Stream.h"
#include "platform/desktop/audio/EAudioError.h"
#include "platform/desktop/audio/TAudioInput.h"
#include "platform/desktop/audio/TAudioOutput.h"
#include "platform/system/Clock.h"

namespace {

constexpr int PcmSamplesPerSecond = 8000;
constexpr std::size_t PcmBytesPerSecond = 16000;  // one buffer

}  // namespace

TAcmRecorder::TAcmRecorder() = default;

TAcmRecorder::~TAcmRecorder() = default;

void TAcmRecorder::Start(bool monitor) {
    FInput.reset();
    FMonitor.reset();
    const TAcmFormats formats = AcmFormats();
    FPcmFormat = formats.Pcm;
    FGsmFormat = formats.Gsm;
    FStream = Acm1Header(FGsmFormat);
    FHasAudio = false;
    FLead = 0;
    if (monitor) {
        try {
            FMonitor = std::make_unique<TAudioOutput>(PcmSamplesPerSecond);
        } catch (const EAudioError&) {
            // Listening in is a help, not a condition of recording.
        }
    }
    auto input = std::make_unique<TAudioInput>(PcmSamplesPerSecond, PcmBytesPerSecond);
    input->OnBuffer = [this](std::string_view pcm) { BufferFull(pcm); };
    input->Start();
    FInput = std::move(input);
    FStartTick = TickCount();
}

/// A short last buffer comes only at a stop, which the recorder never asks for.
void TAcmRecorder::BufferFull(std::string_view pcm) {
    const std::string gsm = FEncoder.Encode(SamplesOf(pcm));
    WriteRecord(static_cast<std::uint8_t>(TAcmRecordKind::Audio), gsm);
    if (FMonitor) {
        FMonitor->Play(PcmOf(FMonitorDecoder.Decode(gsm)));
    }
}

void TAcmRecorder::WriteRecord(std::uint8_t kind, std::string_view bytes) {
    if (kind == static_cast<std::uint8_t>(TAcmRecordKind::Audio) && !FHasAudio) {
        FHasAudio = true;
        FFirstAudioTick = TickCount();
        FLead = FFirstAudioTick - FStartTick;  // unsigned, so across the counter's wrap-around too
    }
    AppendAcmRecord(FStream, static_cast<TAcmRecordKind>(kind), bytes);
}

void TAcmRecorder::AddEvent(std::string_view text) {
    const std::uint32_t moment = FHasAudio ? TickCount() - FFirstAudioTick + FLead : 0;
    WriteRecord(static_cast<std::uint8_t>(TAcmRecordKind::Event), AcmEventText(moment, text));
}
