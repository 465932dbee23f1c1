#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "components/UnitAcm/Acm1Stream.h"
#include "core/UnitTaskCenter/TTask.h"
#include "platform/desktop/audio/GsmCodec.h"

class TAudioOutput;

/// Plays an "acm1" stream: the audio on the loudspeaker, and each event, at its moment, to `OnEvent`.
///
/// The task "ACM" takes one record every 500 ms, so the audio of one second each keeps ahead of the device, and an
/// event fires at the first tick at or after its moment. Its users record a last event and stop when it comes; a
/// stream that breaks off before it ends at `OnEnd`. Ending the player ends the sound.
class TAcmPlayer {
public:
    TAcmPlayer();
    ~TAcmPlayer();

    /// May free the player.
    std::function<void(TAcmPlayer& sender, const std::string& content)> OnEvent;

    /// At the tick after the last record and event, once. May free the player.
    std::function<void(TAcmPlayer& sender)> OnEnd;

    /// Copies the stream and begins. A stream that is not "acm1", or whose format record is damaged, plays nothing
    /// and fires no event; a record that runs past the end ends it. A damaged event is shown in a message box, and
    /// fires with what was read of it.
    void Play(std::string_view stream);

    /// Records or events are left.
    bool IsPlaying() const { return FTask.IsScheduled(); }

private:
    void Tick();
    bool FireDueEvents();
    void ReadRecord(TAcm1Reader& stream);
    void PlayChunk(std::string_view gsm);

    std::optional<TAcm1Reader> FStream;
    std::deque<TAcmEvent> FPending;
    std::optional<std::uint32_t> FClock;  ///< the tick of the first audio record played
    std::optional<int> FRate;
    std::unique_ptr<TAudioOutput> FOutput;
    bool FOutputFailed = false;
    TGsmDecoder FDecoder;
    TTask FTask;
    std::shared_ptr<bool> FLife = std::make_shared<bool>();
};
