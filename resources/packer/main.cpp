// The build tool that turns the readable sources of resources/ into a program's bag, or into override files.

#include <iostream>
#include <stdexcept>

#include <QGuiApplication>

#include "resources/packer/Outputs.h"

/// Read by the address sanitizer. What the font libraries keep until the end must not fail a build.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "detect_leaks=0";
}

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 2 || (arguments[0] != "embed" && arguments[0] != "overrides")) {
        std::cerr << "usage: pack_resources embed FUNCTION.cpp SOURCE...\n"
                     "       pack_resources overrides FOLDER SOURCE...\n";
        return 2;
    }

    // Drawing needs an application object, but neither a display nor the desktop's theme.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    const QGuiApplication application(argc, argv);

    const auto write = arguments[0] == "embed" ? WriteBagSource : WriteOverrideFiles;
    write(arguments[1], ReadSources({arguments.begin() + 2, arguments.end()}));
    return 0;
} catch (const std::runtime_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
