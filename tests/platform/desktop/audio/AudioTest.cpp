#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include <gmock/gmock.h>

#include "platform/desktop/audio/EAudioError.h"
#include "platform/desktop/audio/GsmCodec.h"
#include "platform/desktop/audio/TAudioInput.h"
#include "platform/desktop/audio/TAudioOutput.h"
#include "tests/support/Commands.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using testing::Each;
using testing::Gt;
using testing::Lt;
using testing::SizeIs;

namespace {

std::vector<std::int16_t> Sine(double frequency, int rate, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * frequency * i / rate));
    }
    return samples;
}

/// Turns the event loop while real time passes.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(GsmCodec, KeepsAToneThroughBlocksOfSixtyFiveBytes) {
    const std::vector<std::int16_t> tone = Sine(1000, 8000, 3 * GsmBlockSamples + 100);
    TGsmEncoder encoder;
    const std::string blocks = encoder.Encode(tone);
    ASSERT_EQ(blocks.size(), 3 * GsmBlockBytes) << "the rest of 100 samples is left out";

    TGsmDecoder decoder;
    const std::vector<std::int16_t> decoded = decoder.Decode(blocks + "short");
    ASSERT_EQ(decoded.size(), 3 * GsmBlockSamples);
    EXPECT_GT(ToneShare(std::span(decoded).subspan(GsmBlockSamples), 8000, 1000), 0.8);
}

/// sox writes the blocks of a wave file with its own codec, so this holds our packing against another's.
TEST(GsmCodec, DecodesTheBlocksOfAWaveFileThatSoxWrote) {
    OutputOf({"sox", "-n", "-r", "8000", "-c", "1", "-b", "16", "-e", "gsm-full-rate", "tone.wav", "synth", "1", "sine",
              "700"});
    const std::string file = FileBytes("tone.wav");
    const std::size_t data = file.find("data");
    ASSERT_NE(data, std::string::npos);
    TGsmDecoder decoder;
    const std::vector<std::int16_t> samples = decoder.Decode(std::string_view(file).substr(data + 8));
    EXPECT_GT(ToneShare(samples, 8000, 700), 0.8);
    EXPECT_LT(ToneShare(samples, 8000, 1100), 0.05);

    TGsmEncoder encoder;
    EXPECT_GT(ToneShare(decoder.Decode(encoder.Encode(samples)), 8000, 700), 0.8);
}

TEST(AudioDevices, AreRefusedWithTheServersReasonWhenThereIsNone) {
    for (const auto& open :
         {std::function<void()>([] { TAudioInput(8000, 16000); }), std::function<void()>([] { TAudioOutput(8000); })}) {
        try {
            open();
            ADD_FAILURE() << "opened without a sound server";
        } catch (const EAudioError& error) {
            EXPECT_STRNE(error.what(), "");
        }
    }
}

TEST(AudioInput, HearsATonePlayedIntoTheMicrophoneInBuffersOfItsSize) {
    TPrivateSound sound;
    TAudioInput input(8000, 4000);
    std::vector<std::string> buffers;
    input.OnBuffer = [&](std::string_view pcm) { buffers.emplace_back(pcm); };
    input.Start();
    sound.PlayTone(1000, 2);
    sound.WaitForTone();
    ASSERT_TRUE(WaitUntil([&] { return buffers.size() >= 4; }));
    const std::size_t full = buffers.size();
    input.Stop();
    EXPECT_THAT(std::vector(buffers.begin(), buffers.begin() + full), Each(SizeIs(4000)));
    EXPECT_THAT(buffers, Each(SizeIs(Lt(4001))));
    EXPECT_GE(input.BytesRecorded(), full * 4000);

    std::string all;
    for (const std::string& buffer : buffers) {
        all += buffer;
    }
    const std::vector<std::int16_t> samples = SamplesOf(all);
    EXPECT_GT(ToneShare(samples, 8000, 1000), 0.5);
    EXPECT_LT(ToneShare(samples, 8000, 1370), 0.05);
}

TEST(AudioOutput, PlaysWhatItIsGivenOnTheLoudspeaker) {
    TPrivateSound sound;
    sound.StartListening();
    TAudioOutput output(11025);
    for (int i = 0; i < 4; ++i) {
        output.Play(PcmOf(Sine(600, 11025, 11025 / 2)));
    }
    ASSERT_TRUE(WaitUntil([&] { return output.Queued() == 0; }));
    KeepTurning(1500ms);  // the device's latency
    const std::vector<std::int16_t> heard = sound.StopListening();
    ASSERT_THAT(heard, SizeIs(Gt(8000)));
    EXPECT_GT(ToneShare(heard, 8000, 600), 0.5);
}

}  // namespace
