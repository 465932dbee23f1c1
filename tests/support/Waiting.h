#pragma once

#include <chrono>
#include <functional>

/// Turns the event loop until the condition holds. False when it never does: the time is only a test's patience.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds patience = std::chrono::seconds(60));

/// Turns the event loop for that long, as a program does while its user waits.
void KeepTurning(std::chrono::milliseconds time);
