// IsolatedWork PARENT SECONDS BYTES: work for the isolation's tests, which name by the request's first word how it is
// to end. What follows the word is the rest of the request.

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "platform/system/Files.h"
#include "platform/system/IsolatedProgram.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t Mebibyte = 1024 * 1024;

/// Begins an answer, tells the test where to find it, and would finish the answer after a while.
std::optional<std::string> Linger(const std::string& pidFile) {
    if (write(STDOUT_FILENO, "part", 4) != 4) {
        return std::nullopt;
    }
    if (!ReplaceFile(pidFile, std::to_string(getpid()))) {
        return std::nullopt;
    }
    std::this_thread::sleep_for(3s);
    return "whole";
}

std::optional<std::string> Work(std::string_view request) {
    const std::size_t space = std::min(request.find(' '), request.size());
    const std::string_view command = request.substr(0, space);
    const std::string rest(request.substr(std::min(space + 1, request.size())));
    if (command == "echo") {
        return rest;
    }
    if (command == "refuse") {
        return std::nullopt;
    }
    if (command == "raise") {
        throw std::runtime_error("no");
    }
    if (command == "crash") {
        std::abort();
    }
    if (command == "eat") {
        return std::string(256 * Mebibyte, 'x').substr(getpid() % 2, 1);
    }
    if (command == "flood") {
        const std::string block(Mebibyte, 'x');
        while (write(STDOUT_FILENO, block.data(), block.size()) > 0) {
        }
        return std::nullopt;
    }
    if (command == "loop") {
        while (getpid() > 0) {
        }
    }
    if (command == "outlast") {
        std::signal(SIGALRM, SIG_IGN);
    }
    if (command == "linger") {
        return Linger(rest);
    }
    return std::to_string(pause());
}

}  // namespace

int main(int argc, char** argv) {
    ServeIsolated(argc, argv, [](std::string request) { return Work(request); });
}
