#include <gmock/gmock.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include "platform/desktop/richedit/RtfReader.h"
#include "platform/desktop/richedit/RtfWriter.h"
#include "tests/support/Commands.h"

using namespace testing;

namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QString TextOf(std::string_view rtf) {
    QTextDocument document;
    EXPECT_TRUE(ReadRtf(rtf, document)) << rtf;
    return document.toRawText().replace(QChar::ParagraphSeparator, '\n');
}

/// One run of text with what the editor shows of it.
struct TRun {
    std::string Text;
    std::string Font;
    double Points = 0;
    QRgb Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::string Link;
    bool operator==(const TRun&) const = default;
};

struct TParagraph {
    std::string Alignment;
    bool Bullet = false;
    std::vector<TRun> Runs;
    bool operator==(const TParagraph&) const = default;
};

void PrintTo(const TParagraph& p, std::ostream* out) {
    *out << p.Alignment << (p.Bullet ? " bullet" : "") << ":";
    for (const TRun& r : p.Runs) {
        *out << " [" << r.Text << "|" << r.Font << "|" << r.Points << "|" << std::hex << r.Color << std::dec
             << (r.Bold ? "|b" : "") << (r.Italic ? "|i" : "") << (r.Underline ? "|u" : "") << "|" << r.Link << "]";
    }
}

std::vector<TParagraph> ParagraphsOf(const QTextDocument& document) {
    std::vector<TParagraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment();
        TParagraph& p = paragraphs.emplace_back(TParagraph{.Alignment = alignment & Qt::AlignHCenter ? "centre"
                                                                        : alignment & Qt::AlignRight ? "right"
                                                                                                     : "left",
                                                           .Bullet = block.textList() != nullptr});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            p.Runs.push_back({.Text = Utf8(it.fragment().text()),
                              .Font = Utf8(f.fontFamilies().toStringList().value(0)),
                              .Points = f.fontPointSize(),
                              .Color = f.foreground().style() == Qt::NoBrush ? 0 : f.foreground().color().rgb(),
                              .Bold = f.fontWeight() >= QFont::Bold,
                              .Italic = f.fontItalic(),
                              .Underline = f.fontUnderline(),
                              .Link = Utf8(f.anchorHref())});
        }
    }
    return paragraphs;
}

/// A document with all that the editor offers.
void Fill(QTextDocument& document) {
    document.setDefaultFont(QFont("DejaVu Sans", 10));
    QTextCursor cursor(&document);
    const auto run = [&](const QString& text, auto&& change) {
        QTextCharFormat f;
        f.setFontFamilies({"DejaVu Sans"});
        f.setFontPointSize(10);
        change(f);
        cursor.insertText(text, f);
    };
    const auto plain = [](QTextCharFormat&) {};
    run("Título ", [](QTextCharFormat& f) { f.setFontPointSize(18), f.setFontWeight(QFont::Bold); });
    run("em itálico, ", [](QTextCharFormat& f) { f.setFontItalic(true); });
    run("sublinhado {e} \\ ", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run("vermelho", [](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); });
    cursor.insertBlock();
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centre);
    run("Serif € “aspas” ελληνικά 😀", [](QTextCharFormat& f) { f.setFontFamilies({"DejaVu Serif"}); });
    cursor.insertBlock(QTextBlockFormat());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);
    run("veja ", plain);
    run("o portal", [](QTextCharFormat& f) { f.setAnchor(true), f.setAnchorHref("https://example.org/a?b=1&c=2"); });
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDisc);
    run("um", plain);
    cursor.insertBlock();
    run("dois\tcom\u2028quebra", plain);
    cursor.insertBlock(QTextBlockFormat());
    run("", plain);
}

TEST(Rtf, KeepsAllThatTheEditorOffersThroughWritingAndReading) {
    QTextDocument original;
    Fill(original);
    const std::string rtf = WriteRtf(original);
    EXPECT_THAT(rtf, StartsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) {
        return c == '\r' || c == '\n' || (c >= ' ' && c <= '~');
    })) << "only ASCII";

    QTextDocument read;
    read.setDefaultFont(original.defaultFont());
    ASSERT_TRUE(ReadRtf(rtf, read));
    std::vector<TParagraph> expected = ParagraphsOf(original);
    expected.back().Runs.clear();  // an empty run is no run
    EXPECT_THAT(ParagraphsOf(read), ElementsAreArray(expected));
    EXPECT_EQ(WriteRtf(read), rtf) << "a second exchange changes nothing";
}

TEST(Rtf, ReadsTextAsItStandsAndSkipsWhatItDoesNotKnow) {
    struct Case {
        const char* Name;
        std::string Rtf;
        QString Text;
    };
    const QString nul;
    for (const auto& [name, rtf, text] : std::initializer_list<Case>{
             {"escapes", R"({\rtf1 a\{b\}c\\d\par})", "a{b}c\\d"},
             {"blank between escapes", R"({\rtf1 \'e9 \'e0\par})", "é à"},
             {"one blank ends a word", R"({\rtf1\b  two\b0   three})", " two  three"},
             {"Windows-1252", R"({\rtf1\ansi\ansicpg1252 \'80\'93x\'94})", "€“x”"},
             {"code page of the document", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "При"},
             {"code page of the font", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset161 Greek;}}\f1 \'e1\f0 \'e1})",
              "αá"},
             {"Unicode with fallback", R"({\rtf1\uc1\u955?\u-3971?\uc2\u8364\'80\'80!})", "λ\uF07D€!"},
             {"Unicode without fallback", R"({\rtf1\uc0\u252 x})", "üx"},
             {"surrogate pair", R"({\rtf1\u-10179?\u-8704?})", "😀"},
             {"tab, line, non-breaking space", R"({\rtf1 a\tab b\line c\~d\emdash})", "a\tb\u2028c\u00A0d—"},
             {"unknown words", R"({\rtf1\foo42\bar-7 kept\baz})", "kept"},
             {"unknown group keeps its text", R"({\rtf1 a{\unknown b}c})", "abc"},
             {"ignorable group", R"({\rtf1 a{\*\unknown b{c}}d})", "ad"},
             {"tables and pictures",
              R"({\rtf1{\fonttbl{\f0{\*\panose 0}Arial{\*\falt x};}}{\colortbl;\red1;})"
              R"({\stylesheet{\s0 Normal;}}{\info{\title t}}{\pict\pngblip 89504e}x})",
              "x"},
             {"binary data", "{\\rtf1 a{\\*\\blob\\bin3 }}{}b}c", "ab"},
             {"paragraphs", R"({\rtf1 a\par\par b\par})", "a\n\nb"},
             {"bullets of old writers", R"({\rtf1{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}item\par})", "item"},
             {"a field keeps its result", R"({\rtf1{\field{\*\fldinst PAGE}{\fldrslt 3}}})", "3"},
             {"what follows the document", R"({\rtf1 a}b{c})", "a"},
             {"unclosed groups", R"({\rtf1 a{\b b{\i c)", "abc"},
             {"an escape cut short", "{\\rtf1 a\\'4", "a"},
             {"long numbers", R"({\rtf1\fs99999999999999999999 a\u99999999999?b})", "a?b"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TextOf(rtf), text);
    }
}

TEST(Rtf, BoundsWhatItReads) {
    QTextDocument document;
    document.setPlainText("before");
    EXPECT_FALSE(ReadRtf("plain text", document));
    EXPECT_FALSE(ReadRtf("", document));
    EXPECT_EQ(document.toPlainText(), "before");

    std::string deep = "{\\rtf1 ";
    for (int n = 0; n < 100'000; ++n) {
        deep += n % 2 ? "{\\i " : "{x";
    }
    EXPECT_EQ(TextOf(deep).count('x'), 50'000) << "groups beyond the depth keep their text";

    const std::string large = "{\\rtf1 " + std::string(MaxRtfSize, 'a') + "}";
    EXPECT_THROW(ReadRtf(large, document), ERtfError);
}

TEST(Rtf, ReadsLinksAndBulletsAsWritersOtherThanOursMakeThem) {
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(R"({\rtf1{\colortbl;\red0\green0\blue255;})"
                        R"({\field{\*\fldinst{HYPERLINK "https://example.org/" \\o "tip"}}{\fldrslt{\ul\cf1 here}}})"
                        R"(\par\pard\ls1 one\par two\par\pard after\par})",
                        document));
    const std::vector<TParagraph> read = ParagraphsOf(document);
    ASSERT_EQ(read.size(), 4u);
    ASSERT_EQ(read[0].Runs.size(), 1u);
    EXPECT_EQ(read[0].Runs[0].Link, "https://example.org/");
    EXPECT_EQ(read[0].Runs[0].Color, qRgb(0, 0, 255));
    EXPECT_TRUE(read[0].Runs[0].Underline);
    EXPECT_THAT(read, ElementsAre(Field(&TParagraph::Bullet, false), Field(&TParagraph::Bullet, true),
                                  Field(&TParagraph::Bullet, true), Field(&TParagraph::Bullet, false)));
    EXPECT_EQ(document.begin().next().textList(), document.begin().next().next().textList()) << "one list";
}

// Pandoc reads and writes RTF on its own terms: what it carries of ours, and we of its, must arrive.

TEST(RtfWithPandoc, ItReadsWhatWeWrite) {
    QTextDocument original;
    Fill(original);
    const std::string html = OutputOf({"pandoc", "--from=rtf", "--to=html"}, WriteRtf(original));
    EXPECT_THAT(html, HasSubstr("<strong>Título </strong>"));
    EXPECT_THAT(html, HasSubstr("<em>em itálico, </em>"));
    EXPECT_THAT(html, HasSubstr("<u>sublinhado {e} \\"));
    EXPECT_THAT(html, HasSubstr("Serif € “aspas” ελληνικά")) << "it reads no surrogate pairs";
    EXPECT_THAT(html, HasSubstr(R"(<a href="https://example.org/a?b=1&amp;c=2">o portal</a>)"));
    EXPECT_THAT(html, ContainsRegex("<ul>\\s*<li>\\s*(<p>)?um(</p>)?\\s*</li>\\s*<li>\\s*(<p>)?dois\\s*com<br "
                                    "/>\\s*quebra(</p>)?\\s*</li>\\s*</ul>"));
}

TEST(RtfWithPandoc, WeReadWhatItWrites) {
    const std::string markdown = "# Título\n\nOlá **negrito** *itálico* [sítio](https://example.org/) "
                                 "€ ελληνικά 😀\n\n- um\n- dois\n\nfim\n";
    const std::string rtf = OutputOf({"pandoc", "--from=markdown", "--to=rtf", "--standalone"}, markdown);
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(rtf, document));
    EXPECT_EQ(document.toPlainText(), "Título\nOlá negrito itálico sítio € ελληνικά 😀\num\ndois\nfim");

    const std::vector<TParagraph> read = ParagraphsOf(document);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_TRUE(read[0].Runs.at(0).Bold);
    EXPECT_EQ(read[0].Runs.at(0).Points, 18);
    EXPECT_EQ(read[0].Runs.at(0).Font, "Helvetica");
    const auto run = [&](const std::string& text) {
        const auto found =
            std::find_if(read[1].Runs.begin(), read[1].Runs.end(), [&](const TRun& r) { return r.Text == text; });
        return found == read[1].Runs.end() ? TRun() : *found;
    };
    EXPECT_TRUE(run("negrito").Bold);
    EXPECT_TRUE(run("itálico").Italic);
    EXPECT_EQ(run("sítio").Link, "https://example.org/");
    EXPECT_THAT(read, ElementsAre(Field(&TParagraph::Bullet, false), Field(&TParagraph::Bullet, false),
                                  Field(&TParagraph::Bullet, true), Field(&TParagraph::Bullet, true),
                                  Field(&TParagraph::Bullet, false)));
}

}  // namespace
