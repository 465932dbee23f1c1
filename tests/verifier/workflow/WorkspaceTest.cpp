#include <gmock/gmock.h>

#include "core/TCoreRuntime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TSettingsSection.h"
#include "platform/system/Files.h"
#include "resources/VerifierResources.h"
#include "verifier/workflow/DataStore.h"
#include "verifier/workflow/TWorkspace.h"

namespace {

using namespace verifier;
using testing::HasSubstr;

TEST(SettingsStore, WritesItsFileOnlyAfterAChangeAndReadsItAgain) {
    CloseDataStore(OpenDataStore("Data.cfg"));
    EXPECT_FALSE(FileExists("Data.cfg"));

    std::unique_ptr<TMemIniFile> store = OpenDataStore("Data.cfg");
    EXPECT_EQ(NewDataStoreSectionId(), "1");
    EXPECT_EQ(NewDataStoreSectionId(), "2");
    DataStoreWriteString("Job", "URL", "a=b\n[Main]\nSection.Count=9");
    DataStoreWriteBool("Job", "Gone", true);
    DataStoreWriteInteger("Erased", "Key", 1);
    DataStoreDeleteKey("JOB", "gone");
    DataStoreEraseSection("erased");
    CloseDataStore(std::move(store));
    EXPECT_EQ(ReadFile("Data.cfg"), "[Job]\r\nURL=a=b [Main] Section.Count=9\r\n\r\n[Main]\r\nSection.Count=2\r\n\r\n");

    store = OpenDataStore("Data.cfg");
    EXPECT_EQ(NewDataStoreSectionId(), "3");
    EXPECT_THAT(DataStoreReadString("job", "url", ""), testing::StartsWith("a=b"));
    EXPECT_EQ(DataStoreReadInteger("Job", "URL", -1), -1);
}

class Workspace : public testing::Test {
protected:
    Workspace() { ResourceCenter().SetLanguage("pt"); }

    TCoreRuntime Core{VerifierResources()};
    TDownloadEngine Downloads;
};

TEST_F(Workspace, KeepsTheEnginesSettingsInAFolderThatEndsWithIt) {
    std::string folder;
    {
        const TWorkspace workspace({});
        folder = workspace.Folder();
        EXPECT_THAT(folder, testing::MatchesRegex(".*/.local/share/Morvanta/Verify/Temp[0-9A-Z]{12}/"));
        EXPECT_EQ(DataStoreReadInteger("Downloader.Main", "PulseInterval", 0), 500);
        EXPECT_EQ(MainSettings().Value("DownloadDirectory"), folder);

        TSettingsSection("C:\\Job").SetFlag("Selected", true);
        SaveDataStore();
        EXPECT_THAT(ReadFile(folder + "Data.cfg").value_or(""), HasSubstr("[Downloader.C..Job]\r\nSelected=1\r\n"));
        ASSERT_TRUE(ReplaceFile(folder + "TASK1.dat", "download"));
    }
    EXPECT_FALSE(FolderExists(folder));
    EXPECT_NE(TWorkspace({}).Folder(), folder);
}

TEST_F(Workspace, NeverEmptiesAFolderOfTheUsers) {
    ASSERT_TRUE(ReplaceFile(".local/share/precious", "x") && ReplaceFile("PT_TXT_MAIN.res", "0001=No other text"));
    EXPECT_TRUE(FolderExists(TWorkspace({}).Folder()));
    EXPECT_TRUE(FileExists(".local/share/precious"));
}

}  // namespace
