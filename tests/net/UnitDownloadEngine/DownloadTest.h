#pragma once

#include <gmock/gmock.h>

#include "core/UnitAsyncProperties.h"
#include "core/UnitTaskCenter/TTaskScheduler.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "tests/support/Servers.h"
#include "tests/support/TFakeClock.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/Waiting.h"

using TKeys = std::vector<std::pair<std::string, std::string>>;

/// A started engine that does not retry. The test gives it its pulses, and each is a millisecond on its clock.
class DownloadTest : public testing::Test {
protected:
    static constexpr const char* Target = "in/target";

    DownloadTest() {
        Scheduler.StopTimer();
        DownloadEngineStart();
        Engine.ExternalInterface.Log = [this](std::string_view text) { Trace.append(text) += '\n'; };
        Configure({{"PulseInterval", "1"}, {"MaxRetries", "0"}, {"RetryDelay", "0"}});
    }

    static void Configure(const TKeys& keys) {
        for (const auto& [key, value] : keys) {
            MainSettings().SetValue(key, value);
        }
    }

    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            Step(std::chrono::milliseconds(1));
            return condition();
        });
    }

    void Step(std::chrono::milliseconds time) {
        Clock.Advance(time);
        Scheduler.Pulse();
    }

    void RunPulses(int count) {
        EXPECT_TRUE(RunUntil([&count] { return --count == 0; }));
    }

    /// Makes `Job` a new job for `Target`, which holds "old".
    TJobItem& NewJob(const std::string& url, const TKeys& keys = {}) {
        Job = JobManager().NewTaskJob();
        EXPECT_TRUE(CreateFolders("in") && ReplaceFile(Target, "old"));
        Job->SetValue("URL", url);
        Job->SetValue("DownloadDirectory", "in");
        Job->SetValue("SaveAs", "target");
        for (const auto& [key, value] : keys) {
            Job->SetValue(key, value);
        }
        return *Job;
    }

    void Start() {
        Job->SetStatus(TJobStatus::Idle);
        FEndCount = 0;
        Job->OnSuccess = Job->OnFail = [this](TJobItem&) { ++FEndCount; };
        Job->OnReset = [](TJobItem& job) { job.SetStatus(TJobStatus::Downloading); };
        Job->SetStatus(TJobStatus::Downloading);
    }

    /// What the started job has downloaded; none when it has failed, which must not have touched the target.
    std::optional<std::string> Outcome() {
        const std::optional<std::string> before = ReadFile(Job->GetTargetFileName());
        EXPECT_TRUE(RunUntil([this] { return FEndCount > 0; }));
        RunPulses(3);
        EXPECT_EQ(FEndCount, 1);
        const std::optional<std::string> after = ReadFile(Job->GetTargetFileName());
        EXPECT_TRUE(Job->Flag("Completed") ? !FileExists(Job->GetTargetFileName() + "._") : after == before);
        return Job->Flag("Completed") ? after : std::nullopt;
    }

    std::optional<std::string> Run() {
        Start();
        return Outcome();
    }

    std::optional<std::string> Fetch(const std::string& url, const TKeys& keys = {}) {
        NewJob(url, keys);
        return Run();
    }

    /// A line "TYPE DESCRIPTION INFO" for each entry.
    std::string JobLog() const {
        std::string log;
        for (int entry = 1; entry <= Job->Integer("LogCount"); ++entry) {
            const auto field = [&](const char* name) { return Job->Value("Log" + std::to_string(entry) + name); };
            log += field(".Type") + " " + field(".Description") + " " + field(".Info") + "\n";
        }
        return log;
    }

    TFakeClock Clock;
    TTaskScheduler Scheduler;
    TAsyncProperties Properties;
    std::string Trace;
    TDownloadEngine Engine;
    std::unique_ptr<TJobItem> Job;

private:
    int FEndCount = 0;
};

/// The answer to a HEAD request of a server that accepts ranges.
inline std::string RangeHead(std::size_t length, const std::string& fields = {}) {
    return "HTTP/1.0 200 OK\r\nAccept-Ranges: bytes\r\nContent-Length: " + std::to_string(length) + "\r\n" + fields +
           "\r\n";
}

inline std::string PartAnswer(std::string_view content, std::size_t first, std::size_t last,
                              const std::string& fields = {}) {
    const std::string range = std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(content.size());
    return HttpAnswer(content.substr(first, last - first + 1), "206 Part",
                      "Content-Range: bytes " + range + "\r\n" + fields);
}

/// The first and last byte that a request asks for.
inline std::pair<std::size_t, std::size_t> RangeOf(const THttpRequest& request) {
    std::string range = request.Field("Range").substr(6);
    const std::size_t first = std::stoul(CutToken(range, "-"));
    return {first, std::stoul(range)};
}
