#include "tests/support/Desktop.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <QProcess>

#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

namespace {

/// Asks until there is an answer.
std::string WaitFor(const char* what, const std::function<std::string()>& find) {
    std::string found;
    if (!WaitUntil([&] { return !(found = find()).empty(); })) {
        throw std::runtime_error(std::string(what) + " did not appear");
    }
    return found;
}

std::vector<std::string> WordsFrom(const TCommand& command) {
    std::istringstream output(RunCommand(command).Output);
    return {std::istream_iterator<std::string>(output), {}};
}

bool IsShown(const std::string& window) {
    return std::ranges::count(WordsFrom({"xwininfo", "-id", window}), "IsViewable") > 0;
}

/// Empty for a main window.
std::string OwnerOf(const std::string& window) {
    const auto words =
        WordsFrom({"xprop", "-id", window, "-format", "WM_TRANSIENT_FOR", "32c", " $0", "WM_TRANSIENT_FOR"});
    return words.size() == 2 ? words.back() : "";
}

std::string ActiveDialogOf(const std::string& window) {
    const std::vector<std::string> active = WordsFrom({"xdotool", "getactivewindow"});
    return !active.empty() && OwnerOf(active.front()) == window && IsShown(active.front()) ? active.front() : "";
}

}  // namespace

std::string WindowNamed(const std::string& pattern) {
    return WaitFor("the window", [&] {
        const std::vector<std::string> named = WordsFrom({"xdotool", "search", "--onlyvisible", "--name", pattern});
        const auto main = std::ranges::find(named, "", OwnerOf);
        return main == named.end() ? "" : *main;
    });
}

std::string DialogOver(const std::string& window) {
    return WaitFor("the dialog", [&] { return ActiveDialogOf(window); });
}

void ConfirmDialogOver(const std::string& window) {
    const std::string dialog = DialogOver(window);
    OutputOf({"xdotool", "key", "Return"});
    if (!WaitUntil([&] { return !IsShown(dialog); })) {
        throw std::runtime_error("the dialog stays");
    }
}

QImage PictureOf(const std::string& window, const std::string& name) {
    const std::string png = OutputOf({"import", "-window", window, "png:-"});
    QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    KeepScreenshot(picture, name);
    return picture;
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
