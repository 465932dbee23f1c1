#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/system/Isolation.h"
#include "tests/support/TSandbox.h"

/// Each target defines this: it must return for any input, without a sanitizer's complaint.
void Fuzz(std::string_view input);

/// A property that holds for every input.
inline void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

extern "C" __attribute__((used)) inline int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}

/// libFuzzer calls this before the first input. Work that is isolated runs in the programs of this build, as it does
/// in the tests that replay the inputs.
extern "C" __attribute__((used)) inline int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    SetIsolatedProgramFolder(BuiltProgram(""));
    return 0;
}
