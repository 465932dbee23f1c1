#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/system/Isolation.h"

namespace {

constexpr std::size_t Mebibyte = 1024 * 1024;
constexpr TWorkLimits Limits{std::chrono::seconds(1), 64 * Mebibyte};

TEST(Isolation, OnlyTheAnswerComesBack) {
    std::string text(Mebibyte, '\0');
    EXPECT_EQ(RunIsolated([&] { return text += "!"; }, Limits), std::string(Mebibyte, '\0') + "!");
    EXPECT_EQ(text.size(), Mebibyte);
    EXPECT_EQ(RunIsolated([] { return ""; }, Limits), "");
}

TEST(Isolation, WorkThatRunsWildAnswersNothing) {
    using TWork = std::string (*)();
    for (const auto& [name, work] : std::initializer_list<std::pair<const char*, TWork>>{
             {"raises", []() -> std::string { throw std::runtime_error("no"); }},
             {"crashes", []() -> std::string { std::abort(); }},
             {"eats memory", [] { return std::string(256 * Mebibyte, 'x').substr(getpid() % 2, 1); }},
             {"loops",
              [] {
                  while (getpid() > 0) {
                  }
                  return std::string();
              }},
             {"waits", [] { return std::to_string(pause()); }},
         }) {
        EXPECT_EQ(RunIsolated(work, Limits), std::nullopt) << name;
    }
}

}  // namespace
