#include "platform/system/Clock.h"

#include <ctime>

using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;

TUtcTime UtcNow() {
    if (const TClock* clock = TClock::Current()) {
        return clock->UtcNow();
    }
    return floor<milliseconds>(system_clock::now());
}

std::uint32_t TickCount() {
    if (const TClock* clock = TClock::Current()) {
        return clock->TickCount();
    }
    return static_cast<std::uint32_t>(floor<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int TimeZoneBias() {
    if (const TClock* clock = TClock::Current()) {
        return clock->TimeZoneBias();
    }
    static const int bias = ReadTimeZoneBias(UtcNow());
    return bias;
}

int ReadTimeZoneBias(TUtcTime moment) {
    const std::time_t seconds = system_clock::to_time_t(moment);
    std::tm local{};
    tzset();
    return localtime_r(&seconds, &local) ? static_cast<int>(-local.tm_gmtoff / 60) : 0;
}
