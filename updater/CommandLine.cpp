#include "updater/CommandLine.h"

#include <algorithm>
#include <array>

#include "core/UnitUtils/Strings.h"

namespace updater {

namespace {

constexpr auto ServerSwitches = std::to_array<std::pair<const char*, TStartMode>>({
    {"REGSERVER", TStartMode::Register},
    {"UNREGSERVER", TStartMode::Unregister},
    {"AUTOMATION", TStartMode::Automation},
    {"EMBEDDING", TStartMode::Automation},
});

}  // namespace

bool TCommandLine::HasCommandLineSwitch(std::string_view name) const {
    return std::ranges::any_of(FParameters,
                               [name](const std::string& given) { return SameText(Trim(given), Trim(name)); });
}

TStartMode TCommandLine::StartMode() const {
    for (const auto& [name, mode] : ServerSwitches) {
        if (HasCommandLineSwitch(std::string("/") + name) || HasCommandLineSwitch(std::string("-") + name)) {
            return mode;
        }
    }
    return TStartMode::Standalone;
}

}  // namespace updater
