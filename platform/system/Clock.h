#pragma once

#include <chrono>
#include <cstdint>

#include "platform/system/TProcessWide.h"

using TUtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// A replacement for the system's clock. While one lives, the functions below answer from it.
class TClock : public TProcessWide<TClock> {
public:
    virtual ~TClock() = default;

    virtual TUtcTime UtcNow() const = 0;
    virtual std::uint32_t TickCount() const = 0;
    virtual int TimeZoneBias() const = 0;
};

/// The wall clock, which the user may set forwards or back.
TUtcTime UtcNow();

/// Milliseconds on a steady counter that wraps every 49.7 days.
std::uint32_t TickCount();

/// Minutes such that UTC = local time + bias. Read once: it does not follow the zone while the program runs.
int TimeZoneBias();

/// The bias of the system's time zone at that moment, daylight saving included.
int ReadTimeZoneBias(TUtcTime moment);
