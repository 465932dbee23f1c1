#include <gmock/gmock.h>

#include "core/UnitDataEngine.h"
#include "core/UnitUtils/TextFiles.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Random.h"
#include "tests/support/TFullDisk.h"

namespace {

TEST(TextFiles, AreAppendedToAndReadUpToTheEndMark) {
    ASSERT_TRUE(WriteTextFile("notes", "one", TWriteMode::Append));
    ASSERT_TRUE(WriteTextFile("notes", " two\x1A three", TWriteMode::Append));
    EXPECT_EQ(ReadTextFile("notes"), "one two");
    ASSERT_TRUE(WriteTextFile("notes", "new"));
    EXPECT_EQ(ReadTextFile("notes"), "new");
    EXPECT_EQ(ReadTextFile("missing"), std::nullopt);
}

TEST(TextFiles, BytesTravelThroughEncodedText) {
    const std::string bytes = RandomBytes(200'001);
    ASSERT_TRUE(ReplaceFile("source", bytes));
    for (const TEncoding encoding : {TEncoding::Hex, TEncoding::Zm}) {
        const std::string text = LoadFileAsEncodedText("source", encoding).value();
        EXPECT_TRUE(text == EncodeString(bytes, encoding));
        ASSERT_TRUE(SaveEncodedTextToFile("copy", text, encoding));
        EXPECT_TRUE(ReadFile("copy") == bytes);
        EXPECT_EQ(LoadFileAsEncodedText("missing", encoding), std::nullopt);
    }
    EXPECT_FALSE(SaveEncodedTextToFile("copy", "zm:/mime64:/AAAA", TEncoding::Zm));
    EXPECT_TRUE(ReadFile("copy") == bytes);
}

TEST(TextFiles, EveryWriterNoticesAFullDiskAndKeepsTheOldFile) {
    const std::string large(100'000, 'A');
    ASSERT_TRUE(ReplaceFile("target", "old"));
    const TFullDisk disk(1000);
    EXPECT_FALSE(WriteTextFile("target", large));
    EXPECT_FALSE(WriteTextFile("target", large, TWriteMode::Append));
    EXPECT_FALSE(SaveEncodedTextToFile("target", large, TEncoding::Hex));
    EXPECT_FALSE(SaveEncodedTextToFile("target", large, TEncoding::Base64));
    EXPECT_FALSE(TXmlDoc(large).SaveToFile("target"));
    EXPECT_EQ(ReadFile("target"), "old");
}

TEST(FileNames, AreNumberedUntilFree) {
    for (const char* name : {"report.p7s", "report (2).p7s", "README"}) {
        ASSERT_TRUE(ReplaceFile(name, ""));
    }
    EXPECT_EQ(MakeUniqueFileName("free.p7s"), "free.p7s");
    EXPECT_EQ(MakeUniqueFileName("report.p7s"), "report (3).p7s");
    EXPECT_EQ(MakeUniqueFileName("./README"), "./README (2)");
    EXPECT_THAT(NewTempFileName(".htm"), testing::MatchesRegex(GetTempFolder() + "File[0-9A-F]{32}\\.htm"));
}

TEST(DataStore, WithoutOneEverythingKeepsItsDefault) {
    DataStoreWriteString("Section", "Key", "value");
    DataStoreWriteBool("Section", "Flag", false);
    EXPECT_FALSE(DataStoreAssigned());
    EXPECT_EQ(DataStoreReadString("Section", "Key", "default"), "default");
    EXPECT_TRUE(DataStoreReadBool("Section", "Flag", true));
}

}  // namespace
