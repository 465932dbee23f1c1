#include "components/UnitThumb/FileAge.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <sys/stat.h>

#include "platform/system/Clock.h"

namespace {

constexpr int FirstYear = 1980;
constexpr int LastYear = FirstYear + 127;

std::tm LocalFields(std::time_t utc) {
    const std::time_t local = utc - static_cast<std::time_t>(TimeZoneBias()) * 60;
    std::tm fields{};
    gmtime_r(&local, &fields);
    return fields;
}

std::tm Clamped(std::tm fields) {
    const int year = fields.tm_year + 1900;
    if (year < FirstYear) {
        return std::tm{.tm_mday = 1, .tm_year = FirstYear - 1900};
    }
    if (year > LastYear) {
        return std::tm{
            .tm_sec = 58, .tm_min = 59, .tm_hour = 23, .tm_mday = 31, .tm_mon = 11, .tm_year = LastYear - 1900};
    }
    return fields;
}

}  // namespace

std::int32_t FileAge(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return -1;
    }
    const std::tm fields = Clamped(LocalFields(status.st_mtim.tv_sec));
    const std::uint32_t date = (fields.tm_year + 1900 - FirstYear) << 9 | (fields.tm_mon + 1) << 5 | fields.tm_mday;
    const std::uint32_t time = fields.tm_hour << 11 | fields.tm_min << 5 | std::min(fields.tm_sec, 59) / 2;
    return static_cast<std::int32_t>(date << 16 | time);
}
