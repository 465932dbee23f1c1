#pragma once

#include <filesystem>

#include <gmock/gmock.h>

#include <QPointer>

#include "core/TCoreRuntime.h"
#include "platform/system/Files.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "tests/support/TFakeClock.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Windows.h"

/// The parts of a document that has one form, "Main", which is its guide, and one record.
struct TDocumentParts {
    std::string Elements;
    std::string Scripts;
    std::string Macros;  ///< of the form, beside its scripts
    std::string Resources;
    std::string Fields;
    std::string FormAttributes;

    std::string Text() const {
        return R"(<SuperForm Title="Test"><Forms><Form Key="main" Caption="Main" )" + FormAttributes +
               R"(><Definition><Appearance Width="400" Height="200"/>)" + Elements + "</Definition><Macros><Scripts>" +
               Scripts + "</Scripts>" + Macros + R"(</Macros></Form></Forms><Macros><Classes Guide="main"/></Macros>)" +
               "<Resources>" + Resources + R"(</Resources><Data><Record Form="main">)" + Fields +
               "</Record></Data></SuperForm>";
    }
};

inline std::string Escaped(std::string_view text) {
    return EncodeString(text, TEncoding::Xml);
}

/// A SuperForm panel in a window on screen, with the English texts.
class TSuperFormTest : public testing::Test {
protected:
    TSuperFormTest() {
        ResourceCenter().SetLanguage("eg");
        ResourceCenter().SetFolder(BuiltProgram("superform"));
        Window.resize(640, 480);
        Form->resize(Window.size());
        Form->OnChange = [this](TSuperForm&) { ++Changes; };
        ShowAndWait(Window);
    }

    void Load(const TDocumentParts& parts) { Form->LoadFromText(parts.Text()); }
    TFormViewer& Viewer() const { return *Form->FindViewerByClass("Guide"); }

    template <class T = QWidget>
    T& Named(const std::string& name) const {
        auto* control = dynamic_cast<T*>(Viewer().FindControlByName(name));
        return control ? *control : throw std::runtime_error("no such control: " + name);
    }

    std::string ValueOf(const std::string& name) const { return Viewer().GetControlValue(Named(name)); }

    /// What a reader of the saved text finds.
    const TXmlDoc& Saved() {
        FSaved.LoadFromString(Form->SaveToText());
        return FSaved;
    }

    /// From now on, what the desktop is asked to open becomes a line of the file "opened".
    static void WatchOpener() {
        WriteProgram("bin/xdg-open", R"(echo "$1" >>"$HOME/opened")");
        qputenv("PATH", qgetenv("HOME") + "/bin:" + qgetenv("PATH"));
    }

    static void WriteProgram(const std::string& path, const std::string& commands) {
        ASSERT_TRUE(CreateFolders("bin") && ReplaceFile(path, "#!/bin/sh\n" + commands + "\n"));
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    TFakeClock Clock;
    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TSuperFormEngine Engine;
    QWidget Window;
    QPointer<TSuperForm> Form = new TSuperForm(&Window);
    int Changes = 0;

private:
    TXmlDoc FSaved;
};
