#include <csignal>
#include <future>

#include <gtest/gtest.h>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Isolation.h"
#include "tests/support/Commands.h"
#include "tests/support/Waiting.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t Mebibyte = 1024 * 1024;
constexpr TWorkLimits Limits{std::chrono::seconds(1), 64 * Mebibyte};

/// The work program lies beside the tests.
class Isolation : public testing::Test {
protected:
    Isolation() { SetIsolatedProgramFolder(ProgramFolder()); }

    static std::future<std::optional<std::string>> Run(std::string request) {
        return std::async(std::launch::async, [request] { return RunIsolated("IsolatedWork", request, Limits); });
    }
};

TEST_F(Isolation, TheRequestGoesInAndTheAnswerComesBackWhole) {
    // Beyond what a pipe holds, so that neither side could wait for the other.
    const std::string text = std::string(Mebibyte, '\0') + "!";
    EXPECT_EQ(RunIsolated("IsolatedWork", "echo " + text, Limits), text);
    EXPECT_EQ(RunIsolated("IsolatedWork", "echo", Limits), "");
}

TEST_F(Isolation, WorkThatRunsWildAnswersNothing) {
    std::vector<std::pair<const char*, std::future<std::optional<std::string>>>> runs;
    for (const char* request : {"refuse", "raise", "crash", "eat", "flood", "loop", "wait", "outlast"}) {
        runs.emplace_back(request, Run(request));
    }
    for (auto& [request, answer] : runs) {
        EXPECT_EQ(answer.get(), std::nullopt) << request;
    }
}

TEST_F(Isolation, WorkKilledFromOutsideAnswersNothing) {
    std::future<std::optional<std::string>> answer = Run("linger work.pid");
    ASSERT_TRUE(WaitUntil([] { return FileExists("work.pid"); }));
    ASSERT_EQ(kill(std::stoi(ReadFile("work.pid").value()), SIGTERM), 0);
    EXPECT_EQ(answer.get(), std::nullopt);
}

TEST_F(Isolation, AMissingProgramAnswersNothing) {
    EXPECT_EQ(RunIsolated("NoSuchProgram", "echo", Limits), std::nullopt);
    SetIsolatedProgramFolder(ProgramFolder() + "nowhere/");
    EXPECT_EQ(RunIsolated("IsolatedWork", "echo", Limits), std::nullopt);
}

TEST_F(Isolation, TheProgramServesOnlyTheProcessThatStartedIt) {
    const std::string program = ProgramFolder() + "IsolatedWork";
    for (const auto& [name, arguments, status] : std::initializer_list<std::tuple<const char*, TCommand, int>>{
             {"by hand", {program}, 2},
             {"not a number", {program, "1", "1", "many"}, 2},
             {"for another process", {program, "1", "1", "1000000"}, 1},
         }) {
        EXPECT_EQ(RunCommand(arguments, "echo yes").Status, status) << name;
    }
}

}  // namespace
