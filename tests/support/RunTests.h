#pragma once

#include <gmock/gmock.h>

#include "tests/support/TSandbox.h"

/// The `main` of a test program. CTest starts it once for each test, which so has the sandbox to itself.
template <class TApplication>
int RunTests(int argc, char** argv, TSandbox::TDisplay display) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const TSandbox sandbox(display);
    const TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
