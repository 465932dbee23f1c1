#include "components/UnitAcm/TAcmPlayer.h"

#include <exception>

#include "platform/desktop/audio/EAudioError.h"
#include "platform/desktop/audio/TAudioOutput.h"
#include "platform/system/Clock.h"
#include "platform/system/Prompts.h"

using namespace std::chrono_literals;

TAcmPlayer::TAcmPlayer() : FTask("ACM", [this] { Tick(); }) {}

TAcmPlayer::~TAcmPlayer() = default;

void TAcmPlayer::Play(std::string_view stream) {
    FTask.Stop();
    FOutput.reset();
    FOutputFailed = false;
    FStream.emplace(std::string(stream));
    FPending.clear();
    FClock.reset();
    if (!FStream->IsValid()) {
        FStream.reset();
        return;
    }
    FRate = GsmSamplesPerSecond(FStream->FormatRecord());
    FTask.RunEvery(500ms);
}

void TAcmPlayer::Tick() {
    if (!FStream && FPending.empty()) {
        FTask.SetLoop(false);
        if (OnEnd) {
            OnEnd(*this);
        }
        return;
    }
    if (!FireDueEvents()) {
        return;
    }
    if (FStream && FStream->AtEnd()) {
        FStream.reset();
    }
    if (!FStream) {
        return;
    }
    try {
        ReadRecord(*FStream);
    } catch (const std::exception& error) {
        ShowMessageBox(error.what(), TMessageKind::Information);
    }
}

/// False when a handler has freed the player.
bool TAcmPlayer::FireDueEvents() {
    const std::uint32_t elapsed = FClock ? TickCount() - *FClock : 0;
    const std::weak_ptr<bool> alive = FLife;
    while (!FPending.empty() && MomentOf(FPending.front().Moment) <= elapsed) {
        const std::string content = std::move(FPending.front().Content);
        FPending.pop_front();
        if (OnEvent) {
            OnEvent(*this, content);
            if (alive.expired()) {
                return false;
            }
        }
    }
    return true;
}

void TAcmPlayer::ReadRecord(TAcm1Reader& stream) {
    const std::optional<TAcm1Reader::TRecord> record = stream.Next();
    if (!record) {
        return;
    }
    if (record->Kind == TAcmRecordKind::Audio) {
        if (!FClock) {
            FClock = TickCount();
        }
        PlayChunk(record->Bytes);
    } else if (record->Kind == TAcmRecordKind::Event) {
        FPending.push_back(ParseAcmEvent(record->Bytes));
    }
}

/// Without a loudspeaker, or for audio that is not GSM 6.10, the events go on in silence.
void TAcmPlayer::PlayChunk(std::string_view gsm) {
    if (!FRate || FOutputFailed) {
        return;
    }
    try {
        if (!FOutput) {
            FOutput = std::make_unique<TAudioOutput>(*FRate);
        }
        FOutput->Play(PcmOf(FDecoder.Decode(gsm)));
    } catch (const EAudioError&) {
        FOutputFailed = true;
    }
}
