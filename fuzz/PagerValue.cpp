#include "components/UnitPager/PagerValue.h"

#include "fuzz/Fuzz.h"
#include "tests/support/TScriptedPrompts.h"

/// Any text reads as a document of pages, which is written and read again to the same pages.
void Fuzz(std::string_view input) {
    const TScriptedPrompts silence;
    TPagerValue value = ReadPagerValue(std::string(input));
    Require(value.Document != nullptr);
    const int pages = value.Document->Peek("Pages").ChildCount();
    const std::string written = WritePagerValue(*value.Document, value.ThumbPos.value_or(0), value.Presentation);
    const TPagerValue again = ReadPagerValue(written);
    Require(again.Document->Peek("Pages").ChildCount() == pages);
    Require(again.Presentation == value.Presentation);
}
