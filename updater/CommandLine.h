#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace updater {

inline constexpr const char* ForceSwitch = "/force";

enum class TStartMode { Standalone, Automation, Register, Unregister };

class TCommandLine {
public:
    explicit TCommandLine(std::vector<std::string> parameters) : FParameters(std::move(parameters)) {}

    /// Letter case and surrounding blanks do not count.
    bool HasCommandLineSwitch(std::string_view name) const;

    /// By a server switch, which may begin with "/" or "-".
    TStartMode StartMode() const;

private:
    std::vector<std::string> FParameters;
};

}  // namespace updater
