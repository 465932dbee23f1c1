#include <filesystem>

#include <gmock/gmock.h>
#include <pthread.h>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "core/UnitXmlDoc/TextForm.h"
#include "platform/system/Files.h"
#include "tests/support/TScriptedPrompts.h"

using namespace std::string_literals;
using testing::ElementsAre;

namespace {

/// What a text reads as, written again on one line.
std::string Reread(std::string_view text) {
    TXmlDoc doc;
    EXPECT_TRUE(doc.TryLoadFromString(text));
    return ReplaceEachChar(doc.SaveToString(), "\t\r\n", "");
}

std::string Repeated(const std::string& text, int times) {
    return ReplaceAll(std::string(times, '.'), ".", text);
}

TEST(TextForm, IsWrittenExactly) {
    TXmlDoc doc("My Root");
    doc.SetAttributeText("a", "\"é\"");
    doc.SetAttributeText("empty", "");
    doc.Item("Leaf");
    doc.Item("Both").SetText("it's <1>");
    doc.Item("Both\\Inner").SetText("x");
    EXPECT_EQ(doc.SaveToString(), "<My&#x20;Root a=\"&#x22;&#xC3;&#xA9;&#x22;\">\r\n"
                                  "\t<Leaf/>\r\n"
                                  "\t<Both>it's&#x20;&#x3C;1&#x3E;\t\t<Inner>x</Inner>\r\n"
                                  "\t</Both>\r\n"
                                  "</My&#x20;Root>\r\n");
    EXPECT_EQ(doc.Item("Both").SaveChildrenToString(), "<Inner>x</Inner>\r\n");
}

TEST(TextForm, WritesTheTextAsItsEncTypeSays) {
    for (const auto& [encType, expected] : {std::pair{"xml", R"(<N _enctype="xml">a&#x20;b</N>)"},
                                            {"hexbin", R"(<N _enctype="hexbin">hexbin:/612062</N>)"},
                                            {"mime64", R"(<N _enctype="mime64">mime64:/YSBi</N>)"},
                                            {"cen64", R"(<N _enctype="cen64">cen64:0/HB1R</N>)"},
                                            {"length", R"(<N _enctype="length" _length="3">a b</N>)"},
                                            {"none", R"(<N>a b</N>)"},
                                            {"other", R"(<N _enctype="other">a b</N>)"}}) {
        TXmlDoc node("N");
        node.SetEncType(encType);
        node.SetText("a b");
        EXPECT_EQ(node.SaveToString(), expected + "\r\n"s);
    }
}

TEST(TextForm, AnyBytesReadBackFromStringsAndFiles) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);  // begins with NUL, and holds the apostrophe
    }
    TXmlDoc doc(bytes);
    doc.SetAttributeText("'" + bytes, bytes);
    for (const char* encType : {"", "hexbin", "mime64", "zm", "cen64", "length", "other"}) {
        TXmlDoc& child = doc.AddChild("d'água");
        child.SetEncType(encType);
        child.SetText(Repeated(bytes, 500));
        child.AddChild("Inner").SetText(bytes);  // follows the text, whatever its form
    }
    ASSERT_TRUE(doc.SaveToFile("all.xml"));
    ASSERT_EQ(ReadFile("all.xml"), doc.SaveToString());

    TXmlDoc fromString;
    fromString.LoadFromString(doc.SaveToString());
    TXmlDoc fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile("all.xml"));
    for (const TXmlDoc* read : {&fromString, &fromFile}) {
        EXPECT_EQ(read->Name(), bytes);
        EXPECT_TRUE(read->SaveToString() == doc.SaveToString());
    }
}

TEST(TextForm, ATextOfAnotherFormReadsBackAsItStands) {
    for (const std::string& text : {"a b"s, "a\0b"s, " a"s, "a<b/>"s, "&#x41;"s}) {
        TXmlDoc doc("A");
        doc.Item("N").SetEncType("other");
        doc.Item("N").SetText(text);
        TXmlDoc read;
        ASSERT_TRUE(read.TryLoadFromString(doc.SaveToString()));
        EXPECT_EQ(read.Peek("N").Text(), text);
    }
}

TEST(TextForm, TheReaderIsLenient) {
    for (const auto& [text, expected] : {
             std::pair{"junk <A/><B/>", "<A/>"},
             {R"(<A b='say "x"' c = "it's" b="2"/>)", R"(<A b="say&#x20;&#x22;x&#x22;" c="it's" b="2"/>)"},
             {"<A>first\r\n  second </A>", "<A>second&#x20;</A>"},
             {"<A><></><B></Other></A>", "<A><B/></A>"},
             {R"(<A b="&amp;" c="&abe9z">&#x2</A>)", R"(<A c="&#xE9;"/>)"},
             {R"(<A _enctype="zm">zm:/mime64:/AAAA</A>)", R"(<A _enctype="zm"/>)"},
             {R"(<A _length="4"><B/></A>)", "<A>&#x3C;B&#x2F;&#x3E;</A>"},
             {R"(<A><B/>< &x="1"/><C &y="2"/></A>)", "<A><B/><C/></A>"},
             {R"(<A><B c="1" d=)", R"(<A><B c="1"/></A>)"},
             {"<A>lost", "<A/>"},
             {"", "</>"},
         }) {
        EXPECT_EQ(Reread(text), expected) << text;
    }
}

TEST(TextForm, ANamelessLeafEndsNoElement) {
    TXmlDoc doc("A");
    doc.AddChild("");
    doc.AddChild("").SetAttributeText("b", "");
    doc.AddChild("C").SetAttributeText("", "1");  // a value without a name is not written
    doc.Item("C").SetAttributeText("d", "2");
    EXPECT_EQ(Reread(doc.SaveToString()), R"(<A>< b=""/><C d="2"/></A>)");
}

TEST(TextForm, LoadsChildrenIntoANodeThatStays) {
    TXmlDoc doc;
    doc.LoadFromString(R"(<Keep a="1">text<Old/></Keep>)");
    EXPECT_EQ(doc.AttributeCount(), 2) << "reading a text adds an empty _enctype";
    doc.LoadChildrenFromString("<One/><Two/><Cut x=");
    EXPECT_EQ(Reread(doc.SaveToString()), R"(<Keep a="1">text<One/><Two/><Cut/></Keep>)");
    doc.LoadChildrenFromString("/<One/>");
    EXPECT_FALSE(doc.HasChildren());
}

TEST(TextForm, ANodeCanBeLoadedFromItsOwnText) {
    TXmlDoc doc;
    doc.SetAttributeText("Chain", R"(<Chain Name="long enough to live on the heap"/>)");
    doc.LoadFromString(doc.GetAttributeText("Chain"));
    EXPECT_EQ(doc.GetAttributeText("Name"), "long enough to live on the heap");
}

TEST(TextForm, AReadErrorIsReportedAndKeepsWhatWasRead) {
    for (const std::string& text :
         {R"(<A first="1" second)"s, R"(<A first="1" second=")"s, R"(<A first="1"><B _length="50">short</B></A>)"s,
          R"(<A first="1">)" + Repeated("<B>", 100'000)}) {
        SCOPED_TRACE(text.substr(0, 40));
        const TScriptedPrompts user;
        TXmlDoc doc;
        doc.LoadFromString(text);
        EXPECT_EQ(user.Messages.size(), 1U);
        EXPECT_EQ(doc.GetAttributeText("first"), "1");

        ASSERT_TRUE(ReplaceFile("bad.xml", text));
        EXPECT_FALSE(doc.LoadFromFile("bad.xml"));
        EXPECT_FALSE(doc.TryLoadFromString(text));
        EXPECT_EQ(user.Messages.size(), 1U);
    }
    EXPECT_TRUE(TXmlDoc().TryLoadFromString(Repeated("<B>", MaxDocumentDepth)));
    EXPECT_FALSE(TXmlDoc().LoadFromFile("missing.xml"));
}

/// Indentation makes the text of a deep tree huge, so the stack is made small instead.
TEST(TextForm, WritesADeepTreeOnASmallStack) {
    const auto write = [](void* lineCount) -> void* {
        TXmlDoc doc("N");
        doc.Item(Repeated("N\\", 3000));
        *static_cast<int*>(lineCount) = CountOccurrences("\n", doc.SaveToString());
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread{};
    int lineCount = 0;
    ASSERT_EQ(pthread_create(&thread, &attributes, write, &lineCount), 0);
    pthread_join(thread, nullptr);
    EXPECT_EQ(lineCount, 6001);
}

TEST(TextForm, SavingLeavesAReadOnlyFileAndNothingElse) {
    std::filesystem::create_directory("saved");
    ASSERT_TRUE(TXmlDoc("Old").SaveToFile("saved/doc.xml"));
    std::filesystem::permissions("saved/doc.xml", std::filesystem::perms::owner_read);
    EXPECT_FALSE(TXmlDoc("New").SaveToFile("saved/doc.xml"));
    EXPECT_EQ(ReadFile("saved/doc.xml"), "<Old/>\r\n");
    EXPECT_THAT(FileNamesIn("saved"), ElementsAre("doc.xml"));
}

}  // namespace
