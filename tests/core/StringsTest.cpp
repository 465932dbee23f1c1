#include <gtest/gtest.h>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"

namespace {

TEST(Strings, SubTextCountsFromEitherEnd) {
    for (const auto& [start, count, part] : {std::tuple{0, 0, "f"},
                                             {-1, 0, "ef"},
                                             {3, -2, "ab"},
                                             {2, -5, "a"},
                                             {-20, 2, "ab"},
                                             {5, 9, "ef"},
                                             {9, 1, ""},
                                             {8, -3, "ef"},
                                             {20, -3, ""}}) {
        EXPECT_EQ(SubText("abcdef", start, count), part) << start << ", " << count;
    }
    EXPECT_EQ(SubText("abcdef", 2, 3, TLetterCase::Upper), "BCD");
}

TEST(Strings, ListsAreCutJoinedAndCounted) {
    std::string text = "a::b";
    EXPECT_EQ(CutToken(text, "::"), "a");
    EXPECT_EQ(CutToken(text, ";"), "b");
    EXPECT_EQ(text, "");

    for (const char* item : {"", "X", "y", "", "x", "É"}) {
        AppendWithSeparator(text, item, ";");
    }
    EXPECT_EQ(text, "X;y;x;É");
    EXPECT_EQ(CountListItems(text, "x", ";"), 2);
    EXPECT_EQ(CountListItems(text, "é", ";"), 1);
    EXPECT_EQ(CountListItems("a;;b;", "", ";"), 3);
    EXPECT_EQ(CountOccurrences("aa", "aaaaa"), 2);
    EXPECT_EQ(CountOccurrences("", "a"), 0);
}

TEST(Strings, ReplacementsAreNotSearchedAgain) {
    EXPECT_EQ(ReplaceAll("a.b.", ".", ".."), "a..b..");
    EXPECT_EQ(ReplaceAllIgnoringCase("{CR}x{cr}", "{Cr}", "{cr}!"), "{cr}!x{cr}!");
    EXPECT_EQ(ReplaceFirst("%s%s", "%s", "x"), "x%s");
    EXPECT_EQ(ReplaceEachChar("aAbc", "ac", "-"), "--b-");
    EXPECT_EQ(FormatText("%s is 100%% %d%s %n%", {"%s", "7"}), "%s is 100% 7 %n%");
}

TEST(Strings, NumbersAreWholeOrNothing) {
    EXPECT_EQ(ParseInteger(" +180"), 180);
    EXPECT_EQ(ParseInteger("-2147483648"), INT32_MIN);
    for (const char* text : {"", "+", "+-1", "12a", "1 ", "1.0", "2147483648"}) {
        EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
    }
    EXPECT_EQ(ZeroPad(15, 4) + ZeroPad(10015, 4), "00150015");
}

TEST(Strings, HostsSplitFromTheirPorts) {
    EXPECT_EQ(SplitHostPort("tsa:8318", 318), (THostPort{"tsa", 8318}));
    EXPECT_EQ(SplitHostPort("tsa:abc", 318), (THostPort{"tsa", 318}));
    EXPECT_EQ(SplitHostPort("tsa", 318), (THostPort{"tsa", 318}));
    EXPECT_EQ(SplitHostPort(":80", 318), (THostPort{":80", 318}));
    EXPECT_TRUE(IsPlaceholderHost("news.morvanta.INVALID."));
    EXPECT_FALSE(IsPlaceholderHost("invalid.localhost"));
}

TEST(Unicode, BytesThatAreNotUtf8AreWindows1252) {
    EXPECT_EQ(ToUtf8("ação €"), "ação €");
    EXPECT_EQ(ToUtf8("a\xE7\xE3o \x80"), "ação €");
    EXPECT_EQ(ToUtf8("caf\xE9"), "café");
    EXPECT_TRUE(AnsiSameText("CAF\xC9", "café"));
    EXPECT_LT(AnsiCompareText("ana", "Bia"), 0);
}

TEST(Unicode, Utf16KeepsEveryCharacter) {
    for (const auto& [text, hex] : {std::pair{"ab", "61006200"}, {"0Ā€", "30000001AC20"}, {"😀", "3DD800DE"}}) {
        EXPECT_EQ(StringToUtf16Hex(text), hex);
        EXPECT_EQ(Utf16HexToString(hex), text);
    }
    EXPECT_EQ(Utf16HexToString("410042000000"), "AB");
}

}  // namespace
