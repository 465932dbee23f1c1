#include <gtest/gtest.h>

#include "core/UnitUtils/FileLists.h"
#include "platform/system/Files.h"

namespace {

class FileLists : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateFolders("work/sub.xml"));
        for (const std::string name : {"b.XML", "a.xml", "[a].txt", ".hidden", "plain", "sub.xml/inner"}) {
            ASSERT_TRUE(ReplaceFile("work/" + name, "x"));
        }
    }

    static std::string Listed(std::string_view mask, TFileAttribute attribute = TFileAttribute::File) {
        std::string list = "old";
        const int count = ListFiles("work/", mask, list, attribute, ",");
        return std::to_string(count) + " " + list;
    }
};

TEST_F(FileLists, AppendsWhatMatchesTheMaskAndTheAttribute) {
    EXPECT_EQ(Listed("*.xml"), "2 old,a.xml,b.XML");
    EXPECT_EQ(Listed("*.*"), "5 old,.hidden,[a].txt,a.xml,b.XML,plain");
    EXPECT_EQ(Listed("[a].t?t"), "1 old,[a].txt");
    EXPECT_EQ(Listed("*.*", TFileAttribute::Directory), "1 old,sub.xml");
    EXPECT_EQ(Listed("*.none"), "0 old");
}

TEST_F(FileLists, DeletingNeverEntersASubFolder) {
    EXPECT_EQ(DeleteFiles("work/", "*.xml"), 2);
    EXPECT_FALSE(RemoveFolder("work/"));
    EXPECT_EQ(Listed("*.*"), "0 old");
    EXPECT_TRUE(FileExists("work/sub.xml/inner"));

    EXPECT_TRUE(RemoveFolder("work/sub.xml/"));
    EXPECT_TRUE(RemoveFolder("work/"));
    EXPECT_FALSE(FolderExists("work"));
}

TEST_F(FileLists, TheEmptyNameIsNoFolder) {
    ASSERT_TRUE(ReplaceFile("precious", "x"));
    EXPECT_FALSE(RemoveFolder(""));
    EXPECT_TRUE(FileExists("precious"));
}

}  // namespace
