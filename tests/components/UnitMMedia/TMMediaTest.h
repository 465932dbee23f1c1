#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include <QSlider>

#include "components/UnitComponent/TCommandButton.h"
#include "components/UnitMMedia/TMMedia.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TestMedia.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

/// A media box in a window on screen, with the texts and pictures of the components, in English.
class TMMediaTest : public testing::Test {
protected:
    TMMediaTest() {
        ResourceCenter().SetFolder(BuiltProgram("superform"));
        Box = new TMMedia(&Window);
        Box->SetLanguage(2);
        Box->OnChange = [this] { ++Changes; };
        Window.resize(400, 300);
        Box->resize(Window.size());
        ShowAndWait(Window);
    }

    /// The value that a form keeps for the file.
    static std::string ValueOf(const std::string& fileName, const std::string& extension) {
        return "[" + extension + "]" + EncodeString(*ReadFile(fileName), TEncoding::Detect);
    }

    [[nodiscard]] bool Opens() const {
        return WaitUntil([this] { return Box->Player().IsOpen(); });
    }

    /// The files that the box has made.
    static std::vector<std::string> TempFiles() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(GetTempFolder())) {
            if (entry.path().filename().string().starts_with("MMedia")) {
                names.push_back(entry.path().filename());
            }
        }
        return names;
    }

    TCommandButton& Command(const char* name) const { return Control<TCommandButton>(*Box, name); }
    QSlider& Track() const { return Control<QSlider>(*Box, "TrackBar"); }

    /// The buttons on show, in their order.
    std::string ShownCommands() const {
        std::string shown;
        for (const char* name : {"cmdPlay", "cmdPause", "cmdStop", "cmdOpen", "cmdErase", "cmdZoom"}) {
            if (Command(name).isVisibleTo(Box)) {
                shown += std::string(name + 3) + " ";
            }
        }
        return shown;
    }

    TPrivateSound Sound;
    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TDownloadEngine Downloads;
    QWidget Window;
    TMMedia* Box;
    int Changes = 0;
};
