#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

#include <dlfcn.h>

#include <QSettings>

/// The scanner library's own test scanners, "test:0" and "test:1", set up for this process alone: a configuration
/// folder that names no other backend. The settings are those of the backend's configuration file ("mode",
/// "test-picture", "resolution"...); strings are written quoted. Without scanners the folder names no backend. The
/// user's saved scanner choice is forgotten, so that these settings are the ones that a scan starts from.
class TTestScanner {
public:
    using TSettings = std::map<std::string, std::string>;
    enum TScanners { WithScanners, NoScanners };

    /// A scan under these fails at its first read, as a jammed feeder would. The page is small enough for the
    /// backend's reader to be done by then: killed in the middle of its work, it may hang the process.
    static TSettings Jammed() {
        return {{"mode", "\"Gray\""}, {"enable-test-options", "true"}, {"read-status-code", "\"SANE_STATUS_JAMMED\""}};
    }

    explicit TTestScanner(std::initializer_list<TSettings::value_type> settings = {},
                          TScanners scanners = WithScanners) {
        Write(TSettings(settings), scanners);
    }

    TTestScanner(const TSettings& settings, TScanners scanners) { Write(settings, scanners); }

private:
    /// The backend leaks its reader's buffer when a scan is cancelled. It stays loaded for the process, so that the
    /// leak checker can still name it at the end and let it pass.
    static void KeepBackendLoaded() {
        Dl_info library{};
        void* scanners = dlopen("libsane.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (scanners && dladdr(dlsym(scanners, "sane_init"), &library) && library.dli_fname) {
            const std::filesystem::path backend =
                std::filesystem::path(library.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
            dlopen(backend.c_str(), RTLD_LAZY | RTLD_NODELETE);
        }
    }

    static void Write(const TSettings& settings, TScanners scanners) {
        const std::filesystem::path folder = std::filesystem::absolute("sane.d");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "dll.conf") << (scanners == WithScanners ? "test\n" : "");
        std::ofstream configuration(folder / "test.conf");
        // The backend stays loaded and keeps what an earlier configuration set, so every setting that a test may
        // change is written, at its usual value when the test names none.
        TSettings all = {{"mode", "\"Color\""},
                         {"test-picture", "\"Solid white\""},
                         {"resolution", "50"},
                         {"depth", "8"},
                         {"three-pass", "false"},
                         {"read-delay", "false"},
                         {"enable-test-options", "false"},
                         {"read-status-code", "\"Default\""}};
        for (const auto& [name, value] : settings) {
            all[name] = value;
        }
        for (const auto& [name, value] : all) {
            configuration << name << ' ' << value << '\n';
        }
        setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
        QSettings choice(QSettings::IniFormat, QSettings::UserScope, "Morvanta", "Scanner");
        choice.clear();
        choice.sync();
        KeepBackendLoaded();
    }
};
