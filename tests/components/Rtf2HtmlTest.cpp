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

// Escaped braces and backslashes are text, a blank between escapes stays, a font name is escaped in the markup,
// formatting that changes inside a group or carries on into the next paragraph is kept, and a paragraph after a list
// stands outside it.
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

// A font's name is the text of its entry after the control words, whether one or none of them stands before it.
TEST(RtfToHtml, NamesEachFontByTheTextOfItsEntry) {
    for (const auto& [name, rtf, html] : std::initializer_list<Case>{
             {"no family word", R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0\fs24 Hello\par})",
              "<p><font face=\"DejaVu Sans\"  style=\"font-size:12px\" >Hello</font></p>\r\n"},
             {"the second of two", R"({\rtf1{\fonttbl{\f0 DejaVu Sans;}{\f1 Arial;}}\f1\fs24 Hello\par})",
              "<p><font face=\"Arial\"  style=\"font-size:12px\" >Hello</font></p>\r\n"},
             {"words, a hidden group and an escape",
              R"({\rtf1{\fonttbl{\f0\froman\fcharset0{\*\panose 02020603}Cal\'e7ada;}}{\f0 x}})",
              "<p><font face=\"Cal&#xE7;ada\" >x</font></p>\r\n"},
             {"entries without groups", R"({\rtf1{\fonttbl\f0\fnil Mono;\f1 Serif;}{\f1 x}})",
              "<p><font face=\"Serif\" >x</font></p>\r\n"},
             {"an entry without a name", R"({\rtf1{\fonttbl{\f0\fnil;}{\f1 Sans;}}{\f0 a}{\f1 b}})",
              "<p><font>a</font><font face=\"Sans\" >b</font></p>\r\n"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RtfToHtml(rtf), html);
    }
}

// A control word takes one blank after it and no more, a control symbol is one character, and "\u" is the character
// that it names, whatever stands in for it.
TEST(RtfToHtml, ReadsControlWordsAndCharactersAsRtfDefinesThem) {
    for (const auto& [name, rtf, html] : std::initializer_list<Case>{
             {"a run that begins with a blank", R"({\rtf1{\b Hello}{\b0  world}})", "<p><b>Hello</b> world</p>\r\n"},
             {"two blanks after a word", R"({\rtf1 a\b0   b})", "<p>a  b</p>\r\n"},
             {"a blank after a number", R"({\rtf1{\fs24 x} y})",
              "<p><font style=\"font-size:12px\" >x</font> y</p>\r\n"},
             {"a semicolon in the text", R"({\rtf1 a\i0; b})", "<p>a&#x3B; b</p>\r\n"},
             {"table separators", R"({\rtf1{\colortbl ;\red0\green0\blue255 ;}{\cf1 x}})",
              "<p><font color=\"0000FF\" >x</font></p>\r\n"},
             {"symbols", R"({\rtf1 10\~km, re\-do, A\_B\:\|C})",
              "<p>10&#xA0;km&#x2C; re&#xAD;do&#x2C; A&#x2011;BC</p>\r\n"},
             {"tab and line break", R"({\rtf1{\b a\tab b\line c}\par\tab d\par})",
              "<p><b>a&#x09;b<br>c</b></p>\r\n<p>&#x09;d</p>\r\n"},
             {"Unicode", R"({\rtf1 \u1055?\u1088?, \u-3913?\u949 ?})",
              "<p>&#x41F;&#x440;&#x2C; &#xF0B7;&#x3B5;</p>\r\n"},
             {"a pair of halves", R"({\rtf1 a\u-10179?\u-8704?b})", "<p>a&#x1F600;b</p>\r\n"},
             {"halves alone", R"({\rtf1 \u-10179?x\u-8704?})", "<p>&#xFFFD;x&#xFFFD;</p>\r\n"},
             {"longer stand-ins", R"({\rtf1\uc2 \u21512\'b6\'ab!{\uc0 \u21512 !}\u21512\b ?x})",
              "<p>&#x5408;&#x21;&#x5408;&#x21;&#x5408;x</p>\r\n"},
             {"a stand-in cut by a group", R"({\rtf1\uc3 \u233 a{b}})", "<p>&#xE9;b</p>\r\n"},
             {"ASCII by number", R"({\rtf1 \u65?\u44?})", "<p>A&#x2C;</p>\r\n"},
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
