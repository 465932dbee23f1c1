#include "tests/endurance/TInterruptedWrite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

constexpr double Never = 1e9;
constexpr double Patience = 300;  // seconds for one whole write, also in a sanitizer build

double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

/// An ended process stays a zombie until the event loop of the test has seen it end.
bool IsAlive(long long process) {
    std::string status;
    std::getline(std::ifstream("/proc/" + std::to_string(process) + "/stat"), status);
    const std::size_t state = status.rfind(')');
    return state != std::string::npos && state + 2 < status.size() && status[state + 2] != 'Z';
}

}  // namespace

struct TInterruptedWrite::TSpan {
    // in seconds after the program was set going
    std::optional<double> DraftOpen;
    std::optional<double> Replaced;
};

TInterruptedWrite::TInterruptedWrite(std::string target, TStart start, TCheck check)
    : FTarget(fs::absolute(target)), FFolder(FolderOf(FTarget)), FStart(std::move(start)), FCheck(std::move(check)) {}

TLandings TInterruptedWrite::Repeat(int kills) {
    const std::string old = ReadFile(FTarget).value();
    FNames = FileNamesIn(FFolder);
    const TSpan whole = Run({Never, Never});
    if (!whole.DraftOpen || !whole.Replaced) {
        throw std::runtime_error("the program did not write " + FTarget + " through a draft");
    }
    FCheck();

    const double span = *whole.Replaced - *whole.DraftOpen;
    std::cout << "The write began " << *whole.DraftOpen << " s after the program was set going, and took " << span
              << " s\n";
    const double margin = std::max(span, 0.02) / 2;
    std::mt19937 random{std::random_device()()};
    std::uniform_real_distribution<double> moment(-margin, span + margin);
    TLandings landings{};
    for (int kill = 0; kill < kills; ++kill) {
        if (!ReplaceFile(FTarget, old)) {
            throw std::runtime_error("the old file cannot be put back");
        }
        const double sinceDraft = moment(random);
        const TSpan run = Run(sinceDraft < 0 ? TAim{*whole.DraftOpen + sinceDraft, 0} : TAim{Never, sinceDraft});
        const TLanding landing = run.Replaced ? TLanding::After : run.DraftOpen ? TLanding::During : TLanding::Before;
        ++landings[static_cast<int>(landing)];
        SCOPED_TRACE("kill " + std::to_string(kill) + " of the kind " + std::to_string(static_cast<int>(landing)));
        if (landing == TLanding::After) {
            FCheck();
        } else {
            EXPECT_TRUE(ReadFile(FTarget) == old) << "the old file is no longer whole";
        }
        EXPECT_EQ(FileNamesIn(FFolder), FNames) << "a draft stays";
    }
    return landings;
}

/// Turns the event loop for the servers of the test while the watcher waits for its moment.
TInterruptedWrite::TSpan TInterruptedWrite::Run(TAim aim) const {
    const unsigned long long identity = TargetIdentity();
    TReadyWriter writer = FStart();
    QProcess& program = writer.Program->Process();
    const qint64 process = program.processId();
    TSpan span;
    std::atomic<bool> stop = false;
    std::atomic<bool> watched = false;
    std::thread watcher([&] {
        span = Watch(process, identity, aim, stop);
        watched = true;
    });
    try {
        writer.Go();
    } catch (...) {
        stop = true;
        watcher.join();
        throw;
    }
    while (!watched) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    watcher.join();
    program.kill();
    program.waitForFinished();
    if (!span.Replaced && TargetIdentity() != identity) {
        span.Replaced = Never;
    }
    return span;
}

TInterruptedWrite::TSpan TInterruptedWrite::Watch(long long process, unsigned long long identity, TAim aim,
                                                  const std::atomic<bool>& stop) const {
    const auto start = TClock::now();
    TSpan span;
    for (double now = 0; !stop && now < Patience && IsAlive(process); now = SecondsSince(start)) {
        if (!span.DraftOpen && HoldsDraft(process)) {
            span.DraftOpen = now;
        }
        if (TargetIdentity() != identity) {
            span.Replaced = now;
            break;
        }
        if (now >= aim.Latest || (span.DraftOpen && now >= *span.DraftOpen + aim.SinceDraft)) {
            ::kill(static_cast<pid_t>(process), SIGKILL);
            break;
        }
    }
    if (!span.Replaced && TargetIdentity() != identity) {
        span.Replaced = SecondsSince(start);
    }
    return span;
}

/// A file of the folder that has no name there, or a name that it did not have before.
bool TInterruptedWrite::HoldsDraft(long long process) const {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const std::string file = fs::read_symlink(entry.path(), error);
        if (!error && FolderOf(file) == FFolder && !std::ranges::binary_search(FNames, FileNameOf(file))) {
            return true;
        }
    }
    return false;
}

/// A file that takes the target's place has another inode.
unsigned long long TInterruptedWrite::TargetIdentity() const {
    struct stat status {};
    return stat(FTarget.c_str(), &status) == 0 ? status.st_ino : 0;
}

int KillCount() {
#ifdef __SANITIZE_ADDRESS__
    constexpr int Usual = 3;  // the programs run several times slower
#else
    constexpr int Usual = 10;
#endif
    const char* count = std::getenv("MORVANTA_KILLS");
    return count && *count ? std::stoi(count) : Usual;
}
