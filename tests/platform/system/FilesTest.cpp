#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/TAtomicFile.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using enum TSpecialFolderKind;
using testing::ElementsAre;

namespace {

TEST(AtomicFile, ACrashWhileWritingLeavesTheOldFile) {
    ASSERT_TRUE(ReplaceFile("crash", "old"));
    const pid_t writer = fork();
    if (writer == 0) {
        TAtomicFile file("crash");
        file.Write("half of the n");
        std::raise(SIGKILL);
    }
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(ReadFile("crash"), "old");
}

TEST(AtomicFile, TwoWritersDoNotMix) {
    ASSERT_TRUE(CreateFolders("two/writers"));
    TAtomicFile first("two/writers/file");
    TAtomicFile second("two/writers/file");
    first.Write("the first, longer text");
    second.Write("second");
    ASSERT_TRUE(first.Commit());
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(ReadFile("two/writers/file"), "second");
    EXPECT_THAT(FileNamesIn("two/writers"), ElementsAre("file"));
}

TEST(AtomicFile, KeepsLinksAndPermissions) {
    const std::string name = "caf\xE9"s + std::string(250, 'x');
    ASSERT_TRUE(ReplaceFile(name, "old"));
    fs::permissions(name, fs::perms(0660));
    fs::create_symlink(name, "link");

    ASSERT_TRUE(ReplaceFile("link", "new"));
    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(ReadFile(name), "new");
    EXPECT_EQ(fs::status(name).permissions(), fs::perms(0660));
}

TEST(AtomicFile, SaysWhyItCannotWrite) {
    fs::create_directory("folder");
    EXPECT_EQ(ReplaceFile("folder", "x").Reason(), "Is a directory");
    EXPECT_EQ(ReplaceFile("no/such/folder", "x").Reason(), "No such file or directory");
    EXPECT_FALSE(ReplaceFile("cut\0here"s, "x"));
    EXPECT_FALSE(FileExists("cut"));
}

TEST(Files, OnlyRegularFilesAreReadOrReplaced) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (const char* path : {"pipe", "/dev/zero", "."}) {
        EXPECT_FALSE(FileExists(path)) << path;
        EXPECT_EQ(ReadFile(path), std::nullopt) << path;
    }
    EXPECT_FALSE(ReplaceFile("pipe", "x"));
    EXPECT_TRUE(fs::is_fifo("pipe"));
}

TEST(Files, ALockIsSeenWhileItIsHeld) {
    EXPECT_FALSE(IsFileLocked("locked"));
    ASSERT_TRUE(ReplaceFile("locked", ""));
    {
        const TFileHandle holder = TFileHandle::OpenToRead("locked");
        ASSERT_EQ(flock(holder.Descriptor(), LOCK_SH), 0);
        EXPECT_TRUE(IsFileLocked("locked"));
    }
    EXPECT_FALSE(IsFileLocked("locked"));
}

TEST(Paths, AreCutAtTheLastSlashAndFullStop) {
    EXPECT_EQ(FolderOf("/a.b/c.txt.p7s") + "|" + FileNameOf("/a.b/c.txt.p7s"), "/a.b/|c.txt.p7s");
    EXPECT_EQ(WithoutExtension("/a.b/c.txt.p7s") + "|" + ExtensionOf("/a.b/c.txt.p7s"), "/a.b/c.txt|.p7s");
    EXPECT_EQ(ExtensionOf("/a.b/c") + FolderOf("c"), "");

    EXPECT_TRUE(IsPlainFileName("..relatório 1.txt"));
    for (const std::string& name : {""s, "."s, ".."s, "a/b"s, "a\\b"s, "a\n"s, "a\0b"s}) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    }
}

TEST(Folders, UserDataLiesUnderTheXdgFolder) {
    const std::string expected = std::getenv("XDG_DATA_HOME") + "/Morvanta/Sign/"s;
    EXPECT_EQ(GetSpecialSubFolder(FolderUserLocalAppData, "Morvanta\\Sign", false), expected);
    EXPECT_FALSE(FolderExists(expected));
    GetSpecialSubFolder(FolderUserLocalAppData, "Morvanta\\Sign", true);
    EXPECT_TRUE(FolderExists(expected));

    for (int kind = 0; kind < 24; ++kind) {
        EXPECT_THAT(GetSpecialFolder(TSpecialFolderKind{kind}).value_or(""), testing::MatchesRegex("/.*/")) << kind;
    }
    EXPECT_EQ(GetSpecialSubFolder(TSpecialFolderKind{24}, "Sub", false), ProgramFolder() + "Sub/");
}

TEST(Folders, TheTemporaryFolderIsPrivateOrNotUsed) {
    const std::string folder = GetTempFolder();
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(GetTempFolder(), "");
    fs::remove(folder);
}

}  // namespace
