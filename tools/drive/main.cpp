// Drives the engines from the command line, without a display. Exit status: 0 done, 1 failed, 2 usage.

#include <algorithm>
#include <array>
#include <iostream>

#include <QCoreApplication>

#include "signature/TSignatureEngine.h"
#include "tools/drive/Commands.h"

namespace drive {
namespace {

struct TCommand {
    std::string_view Name;
    std::string_view Usage;
    std::size_t FileCount;
    bool TakesAssignments;
    void (*Run)(TArguments);

    bool Accepts(TArguments arguments) const {
        return TakesAssignments ? arguments.size() >= FileCount : arguments.size() == FileCount;
    }
};

constexpr std::array Commands{
    TCommand{"sign", "CONTENT OUT [Attribute=Value...]", 2, true, Sign},
    TCommand{"report", "FILE", 1, false, Report},
    TCommand{"merge", "FILE OTHER OUT", 3, false, Merge},
    TCommand{"tree", "FILE", 1, false, Tree},
    TCommand{"fetch", "URL TARGET [Key=Value...]", 2, true, Fetch},
    TCommand{"stamp", "FILE ADDRESS OUT", 3, false, Stamp},
};

void Run(TArguments words) {
    const auto* command = words.empty() ? Commands.end() : std::ranges::find(Commands, words[0], &TCommand::Name);
    if (command == Commands.end() || !command->Accepts(words.subspan(1))) {
        throw EUsage();
    }
    command->Run(words.subspan(1));
}

int StatusOf(TArguments words) try {
    Run(words);
    return 0;
} catch (const EUsage&) {
    for (const TCommand& command : Commands) {
        std::cerr << "usage: drive " << command.Name << ' ' << command.Usage << '\n';
    }
    return 2;
} catch (const std::exception& error) {
    std::cerr << "drive: " << error.what() << '\n';
    return 1;
}

}  // namespace
}  // namespace drive

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const QCoreApplication application(argc, argv);
    const TSignatureEngine engine;
    return drive::StatusOf(words);
}
