#include "tests/support/TPrivateSound.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include <QProcess>

#include "platform/system/Files.h"
#include "tests/support/Waiting.h"

namespace fs = std::filesystem;

namespace {

constexpr int ListeningRate = 8000;

std::string Configuration(const std::string& socket) {
    return "load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket +
           "\n"
           "load-module module-null-sink sink_name=loudspeaker norewinds=1\n"
           "load-module module-remap-source master=loudspeaker.monitor source_name=microphone\n"
           "set-default-sink loudspeaker\n"
           "set-default-source microphone\n";
}

std::vector<std::int16_t> Samples(const std::string& pcm) {
    std::vector<std::int16_t> samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(pcm[2 * i]) |
                                               static_cast<unsigned char>(pcm[2 * i + 1]) << 8);
    }
    return samples;
}

}  // namespace

TPrivateSound::TPrivateSound() : FFolder(fs::absolute("sound")) {
    fs::create_directories(FFolder);
    const std::string configuration = FFolder + "/server.pa";
    if (!ReplaceFile(configuration, Configuration(FFolder + "/native"))) {
        throw std::runtime_error("cannot write " + configuration);
    }
    // Its log would stall the server once a pipe that nobody reads is full.
    const char* command = "exec env XDG_RUNTIME_DIR=\"$1\" pulseaudio -n -F \"$0\" --daemonize=no --exit-idle-time=-1 "
                          "--use-pid-file=no --log-target=stderr 2>\"$1/server.log\"";
    FServer = std::make_unique<TBackgroundProcess>(TCommand{"sh", "-c", command, configuration, FFolder});
    setenv("PULSE_SERVER", ("unix:" + FFolder + "/native").c_str(), 1);
    if (!WaitUntil([] { return RunCommand({"pactl", "info"}).Status == 0; }, std::chrono::seconds(30))) {
        throw std::runtime_error("the sound server did not start; see " + FFolder + "/server.log");
    }
}

TPrivateSound::~TPrivateSound() {
    FListener.reset();
    FTone.reset();
    unsetenv("PULSE_SERVER");
    FServer.reset();
}

void TPrivateSound::PlayTone(int frequency, double seconds) {
    const std::string file = FFolder + "/tone" + std::to_string(frequency) + ".wav";
    OutputOf({"sox", "-n", "-r", "8000", "-c", "1", "-b", "16", file, "synth", std::to_string(seconds), "sine",
              std::to_string(frequency), "vol", "0.5"});
    FTone = std::make_unique<TBackgroundProcess>(TCommand{"paplay", file});
}

void TPrivateSound::WaitForTone() {
    if (FTone && !WaitUntil([this] { return FTone->Process().state() == QProcess::NotRunning; })) {
        throw std::runtime_error("the tone did not end");
    }
}

void TPrivateSound::StartListening() {
    FListener = std::make_unique<TBackgroundProcess>(TCommand{"parec", "--device=loudspeaker.monitor",
                                                              "--rate=" + std::to_string(ListeningRate), "--channels=1",
                                                              "--format=s16le", "--latency-msec=50"});
}

std::vector<std::int16_t> TPrivateSound::StopListening() {
    QProcess& listener = FListener->Process();
    const std::string pcm = listener.readAllStandardOutput().toStdString();
    FListener.reset();
    return Samples(pcm);
}

std::vector<std::int16_t> SamplesThroughSox(const std::string& file) {
    return Samples(OutputOf(
        {"sox", file, "-t", "raw", "-r", std::to_string(ListeningRate), "-e", "signed", "-b", "16", "-c", "1", "-"}));
}

double ToneShare(std::span<const std::int16_t> samples, int samplesPerSecond, double frequency) {
    const double step = 2 * std::numbers::pi * frequency / samplesPerSecond;
    const double coefficient = 2 * std::cos(step);
    double previous = 0;
    double beforeThat = 0;
    double energy = 0;
    for (const std::int16_t sample : samples) {
        const double current = sample + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = current;
        energy += static_cast<double>(sample) * sample;
    }
    if (energy == 0) {
        return 0;
    }
    const double power = previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
    return power / (energy * static_cast<double>(samples.size()) / 2);
}
