#include <fstream>

#include <QAction>
#include <QSettings>

#include "components/UnitPictavoBox/EditorPath.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "tests/components/UnitPictavoBox/TPictavoBoxTest.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

/// Writes "new.bmp" over the file that it is given once "save" exists, and ends once "end" exists, or its folder is
/// gone. While it runs, "running" exists. The locking editor holds the file locked from its save until "unlock" exists.
std::string EditorScript(const std::filesystem::path& folder, bool locking = false) {
    const std::string wait = "; do [ -d \"" + folder.string() + "\" ] || exit; sleep 0.02; done\n";
    const std::string save = locking
                                 ? "flock \"$1\" sh -c 'cp new.bmp \"$1\"; until [ -e unlock ]" + wait + "' - \"$1\"\n"
                                 : "cp new.bmp \"$1\"\n";
    return "#!/bin/sh\nexec >/dev/null 2>&1\ntouch running\ntrap 'rm -f running' EXIT\nuntil [ -e save ]" + wait +
           save + "until [ -e end ]" + wait;
}

class ExternalEditor : public TPictavoBoxTest {
protected:
    ExternalEditor() {
        fs::create_directories(Folder);
        WriteFile(Folder / "editor", EditorScript(Folder));
        fs::permissions(Folder / "editor", fs::perms::owner_all);
        WriteFile(Folder / "new.bmp", *SaveBitmapToStream(Quadrants({30, 30}), TSaveFormat::Bmp, 24));
        SaveEditorPath((Folder / "editor").string());
        Box->SetValue(PngText(Quadrants({20, 10})));
        Forget();
    }

    /// An editor that is still waiting must not outlive the test.
    ~ExternalEditor() override {
        Signal("unlock");
        Signal("save");
        Signal("end");
        EXPECT_TRUE(WaitUntil([this] { return !fs::exists(Folder / "running"); }, 10s));
    }

    static void WriteFile(const fs::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void Signal(const char* name) const { WriteFile(Folder / name, ""); }

    bool EditorHasSaved() const {
        const std::optional<std::string> edited = ReadFile(Box->EditorFile());
        return edited && edited == ReadFile((Folder / "new.bmp").string());
    }

    /// Lets the box's polling run while the editor does its work.
    bool PollUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            PulseFor(Clock, 250ms);
            return condition();
        });
    }

    const fs::path Folder = fs::absolute("editing");
};

TEST_F(ExternalEditor, TakesBackEachSaveUntilTheEditorEnds) {
    Box->EditImage();
    ASSERT_TRUE(Box->IsEditing());
    const std::string file = Box->EditorFile();
    EXPECT_EQ(LoadBitmapFromFile(file).value_or(QImage()).size(), QSize(20, 10));

    Signal("save");
    ASSERT_TRUE(WaitUntil([this] { return EditorHasSaved(); }));
    ASSERT_TRUE(PollUntil([this] { return Box->Picture().width() == 30; }));
    EXPECT_THAT(Reasons, testing::ElementsAre(11, 4));
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Box->IsEditing());

    Signal("end");
    ASSERT_TRUE(PollUntil([this] { return !Box->IsEditing(); }));
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(Box->Picture().size(), QSize(30, 30));
}

TEST_F(ExternalEditor, WaitsUntilTheEditorLetsGoOfItsSave) {
    WriteFile(Folder / "editor", EditorScript(Folder, true));
    Box->EditImage();
    Signal("save");
    ASSERT_TRUE(WaitUntil([this] { return EditorHasSaved() && IsFileLocked(Box->EditorFile()); }));
    PulseFor(Clock, 1s);
    EXPECT_EQ(Box->Picture().size(), QSize(20, 10)) << "not while it is locked";
    Signal("unlock");
    ASSERT_TRUE(PollUntil([this] { return Box->Picture().width() == 30; }));
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST_F(ExternalEditor, AnyCommandEndsTheEdit) {
    Box->EditImage();
    const std::string file = Box->EditorFile();
    Control<QAction>(*Box, "mnuHandZoom").trigger();
    EXPECT_FALSE(Box->IsEditing());
    EXPECT_FALSE(FileExists(file));
    Signal("save");
    Signal("end");
    PulseFor(Clock, 1s);
    EXPECT_EQ(Box->Picture().size(), QSize(20, 10)) << "a later save is not taken";
}

TEST_F(ExternalEditor, ASaveThatCannotBeReadLeavesThePictureAndGoesOnWatching) {
    WriteFile(Folder / "new.bmp", "BM, but nothing else");
    Box->EditImage();
    Signal("save");
    ASSERT_TRUE(WaitUntil([this] { return EditorHasSaved(); }));
    ASSERT_TRUE(PollUntil([this] { return !Prompts.Messages.empty(); }));
    EXPECT_THAT(Prompts.Messages, testing::ElementsAre("The editor saved a picture that cannot be opened."));
    EXPECT_EQ(Box->Picture().size(), QSize(20, 10));
    EXPECT_TRUE(Box->IsEditing());
    Signal("end");
    ASSERT_TRUE(PollUntil([this] { return !Box->IsEditing(); }));
}

/// Whether the editor quits or dies, the edit ends with it; a save that it made on its way out is taken first, also
/// when the box had no tick between the save and the end.
TEST_F(ExternalEditor, EndsWhenTheEditorEndsAfterALastLookForItsSave) {
    for (const auto& [name, script, savedSize] : std::initializer_list<std::tuple<const char*, std::string, QSize>>{
             {"saves and quits", "#!/bin/sh\ncp new.bmp \"$1\"\n", QSize(30, 30)},
             {"quits without a save", "#!/bin/sh\nexit 0\n", QSize(20, 10)},
             {"dies", "#!/bin/sh\nkill -9 $$\n", QSize(20, 10)}}) {
        SCOPED_TRACE(name);
        Box->SetValue(PngText(Quadrants({20, 10})));
        Forget();
        WriteFile(Folder / "quick", script);
        fs::permissions(Folder / "quick", fs::perms::owner_all);
        SaveEditorPath((Folder / "quick").string());
        Box->EditImage();
        ASSERT_TRUE(Box->IsEditing());
        const std::string file = Box->EditorFile();
        ASSERT_TRUE(PollUntil([this] { return !Box->IsEditing(); }));
        EXPECT_FALSE(FileExists(file));
        EXPECT_EQ(Box->Picture().size(), savedSize);
        EXPECT_EQ(Reasons.empty(), savedSize == QSize(20, 10));
        EXPECT_TRUE(Prompts.Messages.empty());
    }
}

TEST_F(ExternalEditor, AnEditorThatCannotStartLeavesNoFile) {
    SaveEditorPath((Folder / "missing").string());
    const std::vector<std::string> before = FileNamesIn(GetTempFolder());
    Box->EditImage();
    EXPECT_FALSE(Box->IsEditing());
    EXPECT_EQ(FileNamesIn(GetTempFolder()), before);
    EXPECT_TRUE(Prompts.Messages.empty());
}

TEST(EditorPath, ReadsTheOldSettingsButNeverWritesThem) {
    QSettings("VB And VBA Program Settings", "Morvanta Pictavo").setValue("General/Image Editor", "/opt/old/paint");
    EXPECT_EQ(LoadEditorPath(), "/opt/old/paint");
    EXPECT_FALSE(QSettings("MorvantaCo", "Pictavo").contains("ImageEditor"));
    SaveEditorPath("/opt/new/paint");
    EXPECT_EQ(LoadEditorPath(), "/opt/new/paint");
    EXPECT_EQ(QSettings("VB And VBA Program Settings", "Morvanta Pictavo").value("General/Image Editor"),
              "/opt/old/paint");
}

TEST(EditorPath, FindsTheDesktopsUsualEditorAlongThePath) {
    const fs::path folder = fs::absolute("bin");
    fs::create_directories(folder);
    qputenv("PATH", folder.string().c_str());
    EXPECT_EQ(FindDefaultEditor(), "");
    std::ofstream(folder / "pinta") << "#!/bin/sh\n";
    fs::permissions(folder / "pinta", fs::perms::owner_all);
    EXPECT_EQ(FindDefaultEditor(), (folder / "pinta").string());
    EXPECT_THAT(EditorArguments((folder / "pinta").string(), "a.bmp"), testing::ElementsAre("a.bmp"));
    EXPECT_THAT(EditorArguments("/usr/bin/gimp-2.10", "a.bmp"), testing::ElementsAre("--new-instance", "a.bmp"));
    for (const char* handsOff : {"krita", "drawing"}) {
        std::ofstream(folder / handsOff) << "#!/bin/sh\n";
        fs::permissions(folder / handsOff, fs::perms::owner_all);
    }
    fs::remove(folder / "pinta");
    EXPECT_EQ(FindDefaultEditor(), "") << "editors that hand their file to another window are never chosen";
}

TEST_F(ExternalEditor, WithoutAnyEditorTheUserIsAskedForOne) {
    QSettings("MorvantaCo", "Pictavo").remove("ImageEditor");
    qputenv("PATH", fs::absolute("nothing").string().c_str());
    {
        const TNextDialog cancel(Press(QDialogButtonBox::Cancel));
        Box->EditImage();
    }
    EXPECT_FALSE(Box->IsEditing());
    {
        const TNextDialog choose(ChooseFile((Folder / "editor").string()));
        Box->EditImage();
    }
    EXPECT_TRUE(Box->IsEditing());
    EXPECT_EQ(LoadEditorPath(), (Folder / "editor").string());
    Signal("save");
    Signal("end");
}

}  // namespace
