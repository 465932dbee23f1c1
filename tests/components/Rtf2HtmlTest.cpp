#include <gmock/gmock.h>

#include "components/rtf2html.h"

using namespace testing;

namespace {

struct Case {
    const char* Name;
    std::string Rtf;
    std::string Html;
};

TEST(RtfToHtml, ConvertsWhatItUnderstands) {
    for (const auto& [name, rtf, html] : std::initializer_list<Case>{
             {"empty", "", ""},
             {"plain text", "Hello", "<p>Hello</p>\r\n"},
             {"plain lines of either kind", "a\r\nb\nc-d", "<p>a</p>\r\n<p>b</p>\r\n<p>c&#x2D;d</p>\r\n"},
             {"bold group", R"({\rtf1{\b Bold} text\par})", "<p><b>Bold</b> text</p>\r\n"},
             {"runs of one group join", R"({\rtf1{\b a\'e9b}})", "<p><b>a&#xE9;b</b></p>\r\n"},
             {"colour table", R"({\rtf1{\colortbl;\red255\green0\blue0;}{\cf1 red}})",
              "<p><font color=\"FF0000\" >red</font></p>\r\n"},
             {"font size", R"({\rtf1{\fs24 big}})", "<p><font style=\"font-size:12px\" >big</font></p>\r\n"},
             {"font face", R"({\rtf1{\fonttbl{\f0\fnil Arial;}{\f1\fswiss Times New Roman;}}{\f1 x}})",
              "<p><font face=\"Times New Roman\" >x</font></p>\r\n"},
             {"alignment", R"({\rtf1\qc a\par\pard\qr b\par\pard c\par})",
              "<p align=\"center\">a</p>\r\n<p align=\"right\">b</p>\r\n<p>c</p>\r\n"},
             {"bullets", R"({\rtf1{\*\pn\pnlvlblt}one\par two\par\pard after\par})",
              "<ul><li>one</li>\r\n<li>two</li>\r\n</ul>\r\n<p>after</p>\r\n"},
             {"ignored groups", R"({\rtf1 a{\*\unknown b}{\pntext c}d})", "<p>ad</p>\r\n"},
             {"generator", R"({\rtf1{\*\generator Writer 1.0;}x})", "<p>x</p>\r\n"},
             {"what follows the document", R"({\rtf1 a}b)", "<p>a</p>\r\n"},
             {"an unclosed group", R"({\rtf1{\i a)", "<p><i>a</i></p>\r\n"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RtfToHtml(rtf), html);
    }
}

// Mended: escaped braces and backslashes are text, a blank between escapes stays, a font name is escaped in the
// markup, formatting that changes inside a group or carries on into the next paragraph is not lost, and a paragraph
// after a list stands outside it.
TEST(RtfToHtml, KeepsTextThatLooksLikeSyntax) {
    for (const auto& [name, rtf, html] : std::initializer_list<Case>{
             {"escaped braces and backslash", R"({\rtf1 a\{b\}c\\d\par e})",
              "<p>a&#x7B;b&#x7D;c&#x5C;d</p>\r\n<p>e</p>\r\n"},
             {"blank between escapes", R"({\rtf1 \'e9 \'e0\par})", "<p>&#xE9; &#xE0;</p>\r\n"},
             {"font name", R"({\rtf1{\fonttbl{\f0\fnil A"><script>;}}{\f0 x}})",
              "<p><font face=\"A&#x22;&#x3E;&#x3C;script&#x3E;\" >x</font></p>\r\n"},
             {"bold switched inside a group", R"({\rtf1 a \b b\b0 , c})", "<p>a <b>b</b>&#x2C; c</p>\r\n"},
             {"bold in the next paragraph", R"({\rtf1{\b one\par two}})", "<p><b>one</b></p>\r\n<p><b>two</b></p>\r\n"},
             {"a paragraph after a list", R"({\rtf1{{\*\pn}a\par}b\par})", "<ul><li>a</li>\r\n</ul>\r\n<p>b</p>\r\n"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RtfToHtml(rtf), html);
    }
}

TEST(RtfToHtml, KeepsWhatCameBeforeDamage) {
    std::string html;
    EXPECT_FALSE(TParserRTF().Convert(R"({\rtf1 good\par bad\'zz more})", html));
    EXPECT_EQ(html, "<p>good</p>\r\n<p>bad");
    EXPECT_EQ(RtfToHtml(R"({\rtf1 good\par bad\'zz more})"), html);

    EXPECT_FALSE(TParserRTF().Convert("{\\rtf1 " + std::string(100'000, '{') + "x", html)) << "too deep";
    EXPECT_TRUE(TParserRTF().Convert("{\\rtf1 " + std::string(900, '{') + "x", html));
    EXPECT_EQ(html, "<p>x</p>\r\n");
}

}  // namespace
