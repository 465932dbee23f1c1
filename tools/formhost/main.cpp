// Shows a SuperForm document as a modal dialog, and prints it as it was filled in. With an option it waits for nobody,
// and messages go to standard error. What the form prints can go to a PDF file instead of a printer. Exit status: 0
// done, 1 failed, 2 usage.

#include <iostream>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "components/TSuperFormComponents.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "core/TCoreRuntime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "resources/FormHostResources.h"
#include "signature/TSignatureEngine.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitSuForm/TSuperFormPrompt.h"
#include "widgets/Application.h"
#include "widgets/Startup.h"
#include "widgets/TDialogPrompts.h"

namespace {

/// Longer than the delay of any task that loading a form starts.
constexpr std::chrono::milliseconds SettlingTime(300);

struct TCommandLine {
    std::string File;
    std::string Screenshot;
    std::string PrintTo;  ///< a PDF file that takes the printer's place
    bool Collect = false;

    bool WaitsForUser() const { return !Collect && Screenshot.empty(); }
};

std::optional<TCommandLine> ReadCommandLine(const std::vector<std::string>& words) {
    TCommandLine line;
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (*word == "--collect") {
            line.Collect = true;
        } else if (*word == "--screenshot" && word + 1 != words.end()) {
            line.Screenshot = *++word;
        } else if (*word == "--print-to" && word + 1 != words.end()) {
            line.PrintTo = *++word;
        } else if (line.File.empty() && !word->starts_with("--")) {
            line.File = *word;
        } else {
            return std::nullopt;
        }
    }
    return line.File.empty() ? std::nullopt : std::optional(line);
}

std::string ShowToUser(const std::string& text) {
    TDialogPrompts prompts;
    return ShowSuperFormPrompt(text).Text;
}

std::string ShowBriefly(const std::string& text, const std::string& screenshot) {
    TSuperFormPrompt prompt;
    TTask close("FormHostClose", [&prompt] { prompt.CloseDialog(true); }, {.Delay = SettlingTime});
    QTimer loaded;  // fires when the dialog's event loop first turns
    loaded.setSingleShot(true);
    QObject::connect(&loaded, &QTimer::timeout, &loaded, [&close] { close.Start(); });
    loaded.start();
    std::string result = prompt.Execute(text, {}).Text;
    if (!screenshot.empty() && !prompt.Window().grab().save(QFile::decodeName(screenshot.c_str()), "PNG")) {
        throw std::runtime_error("cannot write " + screenshot);
    }
    return result;
}

int StatusOf(const TCommandLine& line) try {
    const std::optional<std::string> text = ReadFile(line.File);
    if (!text) {
        throw std::runtime_error("cannot read " + line.File);
    }
    if (!(std::cout << (line.WaitsForUser() ? ShowToUser(*text) : ShowBriefly(*text, line.Screenshot)) << std::flush)) {
        throw std::runtime_error("cannot print the document");
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "formhost: " << error.what() << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<TCommandLine> line = ReadCommandLine({argv + 1, argv + argc});
    if (!line) {
        std::cerr << "usage: formhost FILE [--collect] [--screenshot PNG] [--print-to PDF]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (line->WaitsForUser()) {
            std::cerr << "formhost: there is no display to show the form on\n";
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication application(argc, argv);
    UseOwnStyle();
    TCoreRuntime core(FormHostResources());
    TSignatureEngine signatures;
    TDownloadEngine downloads;  // for media that a form fetches
    TSuperFormEngine forms;
    TSuperFormComponents components(forms);
    PrintCenter().PrintToFile(line->PrintTo);

    SelectLanguage(ProgramFolder());
    ResourceCenter().SetFolder(ProgramFolder() + "superform");
    return StatusOf(*line);
}
