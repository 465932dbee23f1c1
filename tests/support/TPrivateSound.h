#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/support/Commands.h"

/// A sound server of the test's own, whose microphone hears its loudspeaker: the loudspeaker is a sink that plays into
/// nothing, and the microphone a copy of that sink's monitor. While it lives, programs that the test makes or starts
/// find it, and no other.
class TPrivateSound {
public:
    TPrivateSound();
    ~TPrivateSound();

    /// Plays a sine on the loudspeaker, and so into the microphone, from now on; it goes on in the background.
    void PlayTone(int frequency, double seconds);

    /// Turns the event loop until the tone has ended.
    void WaitForTone();

    /// Records what the loudspeaker plays from now on, as 16-bit mono at 8000 samples a second.
    void StartListening();
    std::vector<std::int16_t> StopListening();

private:
    std::string FFolder;
    std::unique_ptr<TBackgroundProcess> FServer;
    std::unique_ptr<TBackgroundProcess> FTone;
    std::unique_ptr<TBackgroundProcess> FListener;
};

/// The samples of a sound file as sox reads it, at 8000 samples a second, mono.
std::vector<std::int16_t> SamplesThroughSox(const std::string& file);

/// The share of the samples' energy that lies at this frequency, from 0 to 1 (Goertzel's filter). A sine of that
/// frequency gives nearly 1, any other sound nearly 0.
double ToneShare(std::span<const std::int16_t> samples, int samplesPerSecond, double frequency);
