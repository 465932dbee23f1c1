#include "tests/support/TSandbox.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Isolation.h"

namespace fs = std::filesystem;

namespace {

/// Unlike the stock configuration, it lists no services of the machine: the bus starts only what a test registers.
constexpr std::string_view BusConfiguration = R"(<busconfig>
  <type>session</type>
  <listen>unix:runtime=yes</listen>
  <servicedir>home/.local/share/dbus-1/services</servicedir>
  <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
</busconfig>)";

void Set(const char* variable, const std::string& value) {
    setenv(variable, value.c_str(), 1);
}

void ForgetTheDesktop() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "SESSION_MANAGER", "BROWSER", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "LANGUAGE",
                                 "PULSE_SERVER", "http_proxy", "ftp_proxy", "all_proxy"}) {
        unsetenv(variable);
    }
    Set("LC_ALL", "C.UTF-8");
    Set("SOFTHSM2_CONF", "/dev/null");  // no tokens but those of the test
    Set("TZ", "UTC");
    tzset();
}

/// Needs root. Others keep the machine's network, on which the tests still use only loopback.
void LeaveTheNetwork() {
    if (unshare(CLONE_NEWNET) != 0) {
        return;
    }
    const TFileHandle control(socket(AF_INET, SOCK_DGRAM, 0));
    ifreq loopback{.ifr_ifrn = {"lo"}};
    loopback.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
    if (ioctl(control.Descriptor(), SIOCSIFFLAGS, &loopback) != 0) {
        throw std::runtime_error("loopback does not come up");
    }
}

fs::path BuildFolder() {
    return fs::path(ProgramFileName()).parent_path().parent_path();
}

}  // namespace

TSandbox::TSandbox(TDisplay display) {
    ForgetTheDesktop();
    LeaveTheNetwork();
    MakeFolders();
    Set("LSAN_OPTIONS", "print_suppressions=0:suppressions=" + SourceFile("tests/support/leaks.supp"));
    SetIsolatedProgramFolder(BuiltProgram(""));
    if (display == WithDisplay) {
        StartDisplay();
    }
    StartBus();
}

TSandbox::~TSandbox() {
    while (!FServices.empty()) {
        FServices.pop_back();
    }
    std::error_code ignored;
    fs::remove_all(FRoot, ignored);
}

void TSandbox::MakeFolders() {
    FRoot = fs::temp_directory_path() / "morvanta-test-XXXXXX";
    if (!mkdtemp(FRoot.data())) {
        throw std::runtime_error("no temporary folder");
    }
    for (const auto& [variable, folder] : {std::pair{"HOME", "/home"},
                                           {"XDG_DATA_HOME", "/home/.local/share"},
                                           {"XDG_STATE_HOME", "/home/.local/state"},
                                           {"XDG_CONFIG_HOME", "/home/.config"},
                                           {"XDG_CACHE_HOME", "/home/.cache"},
                                           {"XDG_RUNTIME_DIR", "/run"},
                                           {"TMPDIR", "/tmp"}}) {
        fs::create_directories(FRoot + folder);
        fs::permissions(FRoot + folder, fs::perms::owner_all);
        Set(variable, FRoot + folder);
    }
    fs::current_path(FRoot + "/home");
}

void TSandbox::StartBus() {
    const std::string configuration = FRoot + "/bus.conf";
    if (!ReplaceFile(configuration, BusConfiguration)) {
        throw std::runtime_error("cannot write " + configuration);
    }
    // It notes each server that it starts, and would stall once a pipe that nobody reads is full.
    const char* command = R"(exec dbus-daemon --config-file="$0" --print-address 2>"$1")";
    auto& bus = FServices.emplace_back(TCommand{"sh", "-c", command, configuration, FRoot + "/bus.log"});
    Set("DBUS_SESSION_BUS_ADDRESS", bus.ReadLine());
}

/// Servers in different networks would all pick the same number, and with it the same socket and keymap files.
void TSandbox::StartDisplay() {
    auto& server = FServices.emplace_back(TCommand{"Xvfb", ":" + std::to_string(getpid()), "-displayfd", "1", "-screen",
                                                   "0", "1920x1400x24", "-dpi", "96", "-nolisten", "unix", "-noreset"});
    Set("DISPLAY", ":" + server.ReadLine());
    Set("QT_QPA_PLATFORM", "xcb");
    Set("QT_XCB_GL_INTEGRATION", "none");
    Set("QTWEBENGINE_DISABLE_SANDBOX", "1");  // it works neither for root nor in most containers
    FServices.emplace_back(TCommand{"openbox", "--sm-disable", "--startup", "echo ready"}).ReadLine();
}

std::string BuiltProgram(const std::string& name) {
    return BuildFolder() / "bin" / name;
}

std::string CopyOfProgram(const std::string& name) {
    const fs::path copy = fs::absolute("programs") / name;
    fs::create_directories(copy.parent_path());
    fs::copy_file(BuiltProgram(name), copy, fs::copy_options::skip_existing);
    return copy;
}

std::string SourceFile(const std::string& path) {
    return (BuildFolder() / SOURCE_FROM_BUILD / path).lexically_normal();
}
