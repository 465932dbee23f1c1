#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

/// The scanner library's own test scanners, "test:0" and "test:1", set up for this process alone: a configuration
/// folder that names no other backend. The settings are those of the backend's configuration file ("mode",
/// "test-picture", "resolution"...); strings are written quoted. Without scanners the folder names no backend.
class TTestScanner {
public:
    enum TScanners { WithScanners, NoScanners };

    explicit TTestScanner(std::initializer_list<std::pair<const std::string, std::string>> settings = {},
                          TScanners scanners = WithScanners) {
        const std::filesystem::path folder = std::filesystem::absolute("sane.d");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "dll.conf") << (scanners == WithScanners ? "test\n" : "");
        std::ofstream configuration(folder / "test.conf");
        std::map<std::string, std::string> all = {
            {"mode", "\"Color\""}, {"test-picture", "\"Solid white\""}, {"resolution", "50"}};
        for (const auto& [name, value] : settings) {
            all[name] = value;
        }
        for (const auto& [name, value] : all) {
            configuration << name << ' ' << value << '\n';
        }
        setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
    }
};
