#include <regex>

#include "components/UnitMMedia/MediaValue.h"
#include "tests/components/UnitMMedia/TMMediaTest.h"
#include "tests/support/TNextDialog.h"

using namespace testing;

namespace {

using MediaValue = TMMediaTest;

TEST(MediaValues, KnowTheirExtensionsAndKeepOnlyLettersAndDigitsForFileNames) {
    EXPECT_EQ(ExtensionIndex("MP3"), 3);
    EXPECT_EQ(ExtensionIndex("wmv"), 6);
    EXPECT_EQ(ExtensionIndex(".avi"), 0);
    EXPECT_EQ(ExtensionIndex("ogg"), 0);
    EXPECT_TRUE(std::regex_match(MakeTempFileName(4), std::regex("MMedia[0-9A-F]{32}\\.mpeg")));
    EXPECT_TRUE(std::regex_match(MakeTempFileName(0), std::regex("MMedia[0-9A-F]{32}")));
    EXPECT_EQ(SafeExtension("../../.bashrc"), "bashrc");
    EXPECT_EQ(SafeExtension("a v/i\\\x01\xC3\xA9"), "avi");
}

TEST_F(MediaValue, MakesATemporaryFileThatItDeletesWhenTheValueIsReplacedOrErased) {
    MakeVideo("clip.avi");
    const std::string value = ValueOf("clip.avi", "avi");
    Box->SetValue(value);
    EXPECT_EQ(Box->GetValue(), value) << "before the file has opened";
    ASSERT_TRUE(Opens());
    EXPECT_TRUE(std::regex_match(FileNameOf(Box->FileName()), std::regex("MMedia[0-9A-F]{32}\\.avi")));
    EXPECT_EQ(FolderOf(Box->FileName()), GetTempFolder());
    EXPECT_EQ(Box->GetValue(), value);
    const std::string first = Box->FileName();

    MakeSound("tone.wav");
    Box->SetValue("[wav]" + EncodeString(*ReadFile("tone.wav"), TEncoding::Zm));
    EXPECT_FALSE(FileExists(first));
    ASSERT_TRUE(Opens());
    EXPECT_EQ(TempFiles().size(), 1);

    Click(Command("cmdErase"));
    EXPECT_EQ(Box->GetValue(), "");
    EXPECT_THAT(TempFiles(), IsEmpty());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Prompts.Messages, std::vector<std::string>());
}

TEST_F(MediaValue, PutsOnlyTheLettersAndDigitsOfAnExtensionIntoTheFileName) {
    MakeSound("tone.wav");
    const std::string value = "[../../w a/v]" + EncodeString(*ReadFile("tone.wav"), TEncoding::Detect);
    Box->SetValue(value);
    ASSERT_TRUE(Opens());
    EXPECT_EQ(FolderOf(Box->FileName()), GetTempFolder());
    EXPECT_THAT(Box->FileName(), EndsWith(".wav"));
    EXPECT_EQ(Box->GetValue(), value);
}

TEST_F(MediaValue, KeepsAValueThatItCannotPlayOrDecodeUntilTheUserReplacesIt) {
    const std::string noise = "[avi]" + EncodeString(std::string(30000, '\x5A'), TEncoding::Detect);
    Box->SetValue(noise);
    ASSERT_TRUE(WaitUntil([this] { return !Prompts.Messages.empty(); }));
    EXPECT_EQ(Prompts.Messages, std::vector<std::string>{"The media could not be opened."});
    EXPECT_EQ(Box->FileName(), "");
    EXPECT_THAT(TempFiles(), IsEmpty());
    EXPECT_EQ(Box->GetValue(), noise);

    for (const std::string& value : {std::string("[mp3]no encoding"), std::string("[wav]zm:/damaged")}) {
        Box->SetValue(value);
        EXPECT_EQ(Box->GetValue(), value);
        EXPECT_THAT(TempFiles(), IsEmpty());
    }
    EXPECT_EQ(Prompts.Messages.size(), 1);

    MakeSound("TONE.MP3");
    const TNextDialog choose(ChooseFile(std::filesystem::absolute("TONE.MP3")));
    Click(Command("cmdOpen"));
    ASSERT_TRUE(Opens());
    EXPECT_EQ(Box->GetValue(), ValueOf("TONE.MP3", "mp3"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(MediaValue, LeavesAChosenFileWhereItIs) {
    MakeSound("tone.wav");
    const TNextDialog choose(ChooseFile(std::filesystem::absolute("tone.wav")));
    Click(Command("cmdOpen"));
    ASSERT_TRUE(Opens());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Box->FileName(), std::filesystem::absolute("tone.wav"));

    Click(Command("cmdErase"));
    EXPECT_TRUE(FileExists("tone.wav"));
    EXPECT_EQ(Changes, 2);
}

}  // namespace
