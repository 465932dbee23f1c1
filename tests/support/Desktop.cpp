#include "tests/support/Desktop.h"

#include <stdexcept>

#include <QProcess>

#include "tests/support/Waiting.h"

namespace {

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

bool IsShown(const std::string& window) {
    return RunCommand({"xwininfo", "-id", window}).Output.find("IsViewable") != std::string::npos;
}

bool IsDialogOf(const std::string& dialog, const std::string& window) {
    const TCommand ask{"xprop", "-id", dialog, "-format", "WM_TRANSIENT_FOR", "32c", " $0", "WM_TRANSIENT_FOR"};
    return RunCommand(ask).Output.ends_with(" " + window) && IsShown(dialog);
}

}  // namespace

std::string WindowNamed(const std::string& pattern) {
    return FirstLine(OutputOf({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", pattern}));
}

std::string DialogOver(const std::string& window) {
    std::string active;
    if (!WaitUntil([&] {
            active = FirstLine(RunCommand({"xdotool", "getactivewindow"}).Output);
            return !active.empty() && IsDialogOf(active, window);
        })) {
        throw std::runtime_error("no dialog has come");
    }
    return active;
}

void ConfirmDialogOver(const std::string& window, const std::string& typedFirst) {
    const std::string dialog = DialogOver(window);
    OutputOf({"xdotool", "type", "--", typedFirst + "\r"});
    if (!WaitUntil([&] { return !IsShown(dialog); })) {
        throw std::runtime_error("the dialog stays");
    }
}

void ClickAt(const std::string& window, int x, int y) {
    OutputOf({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
}

TCommand PostMessageCommand(const std::string& message) {
    return {"dbus-send", "--session", "--type=signal", "/Morvanta", "Morvanta.Messages.Post", "string:" + message};
}

int StatusAfter(TBackgroundProcess& program, const TCommand& action) {
    const bool ended = WaitUntil([&] {
        RunCommand(action);
        return program.Process().state() == QProcess::NotRunning;
    });
    return ended && program.Process().exitStatus() == QProcess::NormalExit ? program.Process().exitCode() : -1;
}
