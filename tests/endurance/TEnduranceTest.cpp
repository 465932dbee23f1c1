#include "tests/endurance/TEnduranceTest.h"

#include <cstring>
#include <random>
#include <stdexcept>

#include "tests/support/Desktop.h"
#include "tests/support/Waiting.h"

TEnduranceTest::TEnduranceTest() {
    Pki.InstallPersonal(Pki.NewSigner("Ana", Root));
    CreateFolders(Disk);
}

std::string TEnduranceTest::PutContent(std::int64_t size) const {
    std::string content = RandomBytes(size);
    Put(Disk + "content.bin", content);
    return content;
}

TReadyWriter TEnduranceTest::PrepareSigning(const TCommand& program) const {
    TReadyWriter run{std::make_unique<TBackgroundProcess>(program), WindowNamed("^Morvanta Sign")};
    OutputOf({"xdotool", "windowactivate", "--sync", run.Window, "type", Disk + "content.bin"});
    ClickAt(run.Window, 217, 425);  // "Request timestamp"
    OutputOf({"xdotool", "key", "ctrl+a", "BackSpace"});
    ClickAt(run.Window, 200, 521);  // the signed file, which is otherwise given a name that is free
    OutputOf({"xdotool", "key", "ctrl+a", "type", Disk + "content.bin.p7s"});
    ClickAt(run.Window, 100, 558);                        // "Sign"
    const std::string question = DialogOver(run.Window);  // whether to overwrite the signed file
    run.Go = [question] { Press(question, "alt+y"); };
    return run;
}

TReadyWriter TEnduranceTest::PrepareExtracting(const TCommand& program) const {
    TReadyWriter run{std::make_unique<TBackgroundProcess>(program), WindowNamed("^signed.p7s - Morvanta Verify")};
    ClickAt(run.Window, 45, 63);  // "Extract"
    const std::string saveDialog = DialogOver(run.Window);
    OutputOf({"xdotool", "key", "ctrl+a", "type", Disk + "content.bin"});
    OutputOf({"xdotool", "key", "Return"});
    const std::string question = DialogOver(saveDialog);  // whether to replace the file
    run.Go = [question] { Press(question, "alt+y"); };
    return run;
}

TReadyWriter TEnduranceTest::PrepareUpdating(const TCommand& program, std::string_view bytes) {
    if (Answer.size() < bytes.size()) {
        AddSignChannel();
        ReplyWith(Delivery("big", bytes));
    }
    return {std::make_unique<TBackgroundProcess>(program)};
}

/// A key that comes as soon as the dialog has the keyboard may reach it before its buttons are ready for it.
void TEnduranceTest::Press(const std::string& dialog, const std::string& key) {
    const auto shown = [&] {
        return RunCommand({"xwininfo", "-id", dialog}).Output.find("IsViewable") != std::string::npos;
    };
    const bool answered = WaitUntil([&] {
        if (shown()) {
            RunCommand({"xdotool", "key", key});
            KeepTurning(std::chrono::milliseconds(200));
        }
        return !shown();
    });
    if (!answered) {
        throw std::runtime_error("the dialog does not take the key " + key);
    }
}

/// A message box offers its whole text for copying only on Windows. Here the mouse selects it, from the left of its
/// first line to below its last one, which X11 hands on as the primary selection.
std::string TEnduranceTest::MessageOver(const std::string& window) {
    const std::string message = DialogOver(window);
    const std::string geometry = OutputOf({"xdotool", "getwindowgeometry", "--shell", message});
    const auto value = [&](const std::string& name) {
        return std::stoi(geometry.substr(geometry.find(name + "=") + name.size() + 1));
    };
    const auto selection = [] { return RunCommand({"xclip", "-o", "-selection", "primary"}).Output; };
    // An edit of the window may hold the selection already.
    const std::string before = selection();
    OutputOf({"xdotool", "mousemove", "--window", message, "62", "16", "mousedown", "1", "mousemove", "--window",
              message, std::to_string(value("WIDTH") - 4), std::to_string(value("HEIGHT") - 48), "mouseup", "1"});
    // The program takes the selection once it has handled the drag, which under load may be a while.
    std::string text;
    const auto selected = [&] {
        text = selection();
        return !text.empty() && text != before;
    };
    EXPECT_TRUE(WaitUntil(selected));
    Press(message, "Return");
    return text;
}

std::string RandomBytes(std::int64_t size) {
    std::mt19937_64 random{std::random_device()()};
    std::string bytes(size, '\0');
    for (std::int64_t offset = 0; offset + 8 <= size; offset += 8) {
        const std::uint64_t word = random();
        std::memcpy(&bytes[offset], &word, 8);
    }
    return bytes;
}
