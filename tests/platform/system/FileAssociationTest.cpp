#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "platform/system/FileAssociation.h"
#include "platform/system/Files.h"
#include "tests/support/Commands.h"
#include "tests/support/Waiting.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* DefaultsFile = ".config/mimeapps.list";
constexpr const char* EntryFile = ".local/share/applications/Notes.desktop";

/// Its program notes its arguments, one a line, in the file "opened".
TFileAssociation NotesAssociation(const std::string& folder) {
    const std::string program = fs::absolute(folder + "/notes");
    EXPECT_TRUE(CreateFolders(folder) && ReplaceFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$HOME/opened\"\n"));
    fs::permissions(program, fs::perms::owner_all);
    return {.ClassName = "Notes",
            .Description = "Notes <&>\nExec=other",
            .Icon = "picture",
            .Types = {{".note", "application/x-note"}, {".memo", "application/x-memo"}},
            .Program = program,
            .ProgramName = "Notes"};
}

std::map<fs::path, fs::file_time_type> WriteTimes() {
    std::map<fs::path, fs::file_time_type> times;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        times[entry.path()] = entry.last_write_time();
    }
    return times;
}

TEST(FileAssociation, HasTheDesktopStartTheProgramWithTheFile) {
    struct TCase {
        const char* Folder;
        TCommand Opener;
        const char* File;
    };
    for (auto [folder, opener, name] : {TCase{"plain", {"env", "DISPLAY=:0", "xdg-open"}, "a b.note"},
                                        TCase{"odd \"$HOME\" `id` \\ 'name'", {"gio", "open"}, "$(c).MEMO"}}) {
        SCOPED_TRACE(folder);
        RegisterFileAssociation(NotesAssociation(folder));
        EXPECT_EQ(OutputOf({"desktop-file-validate", EntryFile}), "");

        const std::string file = fs::absolute(name);
        ASSERT_TRUE(ReplaceFile(file, "\x01\x02"));
        opener.push_back(file);
        OutputOf(opener);
        EXPECT_TRUE(WaitUntil([&] { return ReadFile("opened") == file + "\n"; }));
    }
}

TEST(FileAssociation, TakesItsTypesBackAndKeepsTheUsersOtherChoices) {
    ASSERT_TRUE(ReplaceFile(DefaultsFile, "# mine\n[Default Applications]\ntext/plain=a.desktop;b.desktop\n"
                                          "application/x-note = c.desktop\n\n"
                                          "[Added Associations]\napplication/x-memo=d.desktop;"));
    RegisterFileAssociation(NotesAssociation("plain"));
    EXPECT_EQ(ReadFile(DefaultsFile), "# mine\n[Default Applications]\napplication/x-memo=Notes.desktop;\n"
                                      "text/plain=a.desktop;b.desktop\napplication/x-note=Notes.desktop;\n\n"
                                      "[Added Associations]\napplication/x-memo=d.desktop;");
}

TEST(FileAssociation, WritesNothingWhenAllStands) {
    const TFileAssociation association = NotesAssociation("plain");
    RegisterFileAssociation(association);
    for (const auto& [path, time] : WriteTimes()) {
        fs::last_write_time(path, time - std::chrono::hours(1));
    }
    const auto before = WriteTimes();
    RegisterFileAssociation(association);
    EXPECT_EQ(WriteTimes(), before);
}

TEST(FileAssociation, GoesOnWhereItCannotWrite) {
    ASSERT_TRUE(ReplaceFile(".local/share/mime", "a file in the folder's place"));
    RegisterFileAssociation(NotesAssociation("plain"));
    EXPECT_TRUE(FileExists(EntryFile));
}

}  // namespace
