#include "core/UnitUtils/UniqueId.h"

#include <array>
#include <charconv>

#include <QUuid>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Random.h"

namespace {

constexpr TDateTime Year2000 = 36526;

/// Counts the ids made in a row with one millisecond part, within the two digits that the id has for it.
std::uint32_t CountWithin(std::uint32_t millisecond) {
    static std::uint32_t lastMillisecond = 0;
    static std::uint32_t counter = 0;
    counter = millisecond == lastMillisecond ? (counter + 1) % (36 * 36) : 0;
    lastMillisecond = millisecond;
    return counter;
}

std::string NewTimeId(TDateTime moment) {
    const auto elapsed = static_cast<std::uint64_t>(DateTimeToMilliseconds(moment - Year2000));
    const auto seconds = static_cast<std::uint32_t>(elapsed / 1000);
    const auto millisecond = static_cast<std::uint32_t>(elapsed % 1000);
    return ToBase36(seconds, 7) + ToBase36(millisecond, 2) + ToBase36(CountWithin(millisecond), 2) +
           ToBase36(RandomBelow(36), 1);
}

}  // namespace

std::string NewUniqueId(TIdForm form, TDateTime moment) {
    if (form == TIdForm::Guid) {
        return QUuid::createUuid().toByteArray(QUuid::Id128).toUpper().toStdString();
    }
    return NewTimeId(moment == 0 ? Now() : moment);
}

std::string ToBase36(std::uint32_t value, std::size_t width) {
    std::array<char, 7> digits{};
    const char* end = std::to_chars(digits.begin(), digits.end(), value, 36).ptr;
    const std::string padded = std::string(width, '0') + UpperCase({digits.data(), end});
    return width == 0 ? padded : padded.substr(padded.size() - width);
}
