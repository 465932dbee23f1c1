#include <gmock/gmock.h>

#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/TNameValueList.h"

namespace {

using TItems = std::vector<std::string>;

TEST(CommaText, QuotesOnlyWhatNeedsItAndReadsItBack) {
    for (const auto& [items, text] : std::initializer_list<std::pair<TItems, std::string>>{
             {{}, ""},
             {{""}, R"("")"},
             {{"", ""}, ","},
             {{"a", "", "ç=1", ""}, "a,,ç=1,"},
             {{"a b", "c,d", "say \"x\"", "1\r\n2"}, "\"a b\",\"c,d\",\"say \"\"x\"\"\",\"1\r\n2\""}}) {
        EXPECT_EQ(ToCommaText(items), text);
        EXPECT_EQ(ParseCommaText(text), items) << text;
    }
}

TEST(CommaText, ReadsLooseTexts) {
    EXPECT_EQ(ParseCommaText(" a b\t, c ,, "), (TItems{"a", "b", "c", "", ""}));
    EXPECT_EQ(ParseCommaText(R"("a"b x="1 2" "open)"), (TItems{"a", "b", "x=\"1", "2\"", "open"}));
    EXPECT_EQ(ParseCommaText(" \r\n"), TItems{});
}

TEST(NameValueList, FindsReplacesAndRemovesByNameInAnyCase) {
    TNameValueList list = TNameValueList::FromCommaText(R"(Close,Macro=Script,"Text=a=b c",macro=Other)");
    EXPECT_EQ(list.Value("MACRO"), "Script");
    EXPECT_EQ(list.Value("Text"), "a=b c");
    EXPECT_EQ(list.Value("Close"), "");

    list.SetValue("text", "x");
    list.SetValue("Macro", "");
    list.SetValue("Absent", "");
    list.SetValue("New", "1 2");
    EXPECT_EQ(list.CommaText(), R"(Close,text=x,macro=Other,"New=1 2")");
}

}  // namespace
