#include <gtest/gtest.h>

#include "core/UnitParser.h"
#include "platform/system/Files.h"

using namespace std::string_view_literals;

namespace {

std::string_view Word(TGenericParser& scanner) {
    scanner.Mark();
    scanner.SkipWhile(Letters);
    return scanner.GetToken();
}

TEST(Parser, ATokenNeedsATerminator) {
    TStringParser scanner;
    scanner.Attach("abc>def"sv);
    EXPECT_EQ(Word(scanner), "abc");
    scanner.Advance(1);
    EXPECT_EQ(Word(scanner), "");
}

TEST(Parser, CannotStepBackFromTheEnd) {
    TStringParser scanner;
    scanner.Attach("ab"sv);
    scanner.Advance(5);
    scanner.Advance(-1);
    EXPECT_FALSE(scanner.HasMore());
    EXPECT_FALSE(scanner.CurrentIn(Letters));
}

TEST(Parser, NulEndsAStringButNotAFile) {
    constexpr std::string_view text = "ab\0cd>"sv;
    TStringParser inString;
    inString.Attach(text);
    inString.SkipUntil(TCharSet(">"));
    EXPECT_FALSE(inString.HasMore());

    ASSERT_TRUE(ReplaceFile("scanned", text));
    TStreamParser inFile;
    ASSERT_TRUE(inFile.Attach("scanned"));
    inFile.SkipUntil(TCharSet(">"));
    EXPECT_EQ(inFile.GetToken(), "ab\0cd"sv);
}

TEST(Parser, WritesTheSameWhateverWasReserved) {
    for (const int estimate : {1, 100}) {
        std::string target = "old text";
        TStringParser scanner;
        scanner.Attach(&target);
        scanner.Reserve(estimate);
        scanner.BeginWrite();
        scanner.Write("new");
        scanner.Write(" one");
        scanner.EndWrite();
        EXPECT_EQ(target, "new one");
    }
}

}  // namespace
