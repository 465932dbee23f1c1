#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/system/Isolation.h"

// The other side of RunIsolated, in the program that it starts. This side links no Qt, so that the program starts
// quickly.

/// Answers a request, or none for one that it cannot answer. It may raise.
using TIsolatedWork = std::function<std::optional<std::string>(std::string request)>;

/// The whole of an isolated program's main. It takes on the limits that RunIsolated put on its command line, ends with
/// the process that started it, reads the request, writes the work's answer, and ends with status 0 only when that
/// answer was written whole; with 2 when it was not started by RunIsolated.
[[noreturn]] void ServeIsolated(int argc, char** argv, const TIsolatedWork& work);
