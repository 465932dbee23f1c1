#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QLabel>
#include <QPlainTextEdit>

#include "components/TSuperFormComponents.h"
#include "components/UnitAcm/Acm1Stream.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitRichTextBox/TRichEditCustomized.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "components/UnitThumb/TThumbItem.h"
#include "components/UnitThumb/TThumbList.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/CommaText.h"
#include "tests/components/UnitAcm/AcmEvents.h"
#include "tests/superform/TViewerTest.h"
#include "tests/support/Commands.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A value's page document.
std::unique_ptr<TXmlDoc> DocumentOf(const std::string& value) {
    auto document = std::make_unique<TXmlDoc>();
    EXPECT_TRUE(value.starts_with("xml:/")) << value.substr(0, 20);
    EXPECT_TRUE(document->TryLoadFromString(std::string_view(value).substr(5)));
    return document;
}

std::vector<std::string> CompsOf(const std::string& value) {
    std::vector<std::string> comps;
    const std::unique_ptr<TXmlDoc> document = DocumentOf(value);
    for (const TXmlDoc& page : document->Peek("Pages").Children()) {
        comps.push_back(page.Peek("Comp").Text());
    }
    return comps;
}

std::vector<std::string> ChildNames(const TXmlDoc& node) {
    std::vector<std::string> names;
    for (const TXmlDoc& child : node.Children()) {
        names.push_back(child.Name());
    }
    return names;
}

std::string ToCommaTextOf(const std::vector<std::string>& items) {
    return ToCommaText(items);
}

/// A picture value of a plain picture of that colour.
std::string PictureValue(Qt::GlobalColor color) {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "pctv:/" + ToCommaTextOf({"Image=" + EncodeString(png.toStdString(), TEncoding::Mime64), "IType=png"});
}

/// A pager of plain-text pages in a window, on the real clock, with the texts and pictures that the programs ship.
class Pager : public testing::Test {
protected:
    Pager() {
        ResourceCenter().SetFolder(BuiltProgram("superform") + "/");
        Element = NewPager(Window, {10, 10, 420, 260});
        Element->OnChange = [this] { ++Changes; };
        Window.resize(440, 280);
        ShowAndWait(Window);
        Changes = 0;
    }

    static TPager* NewPager(QWidget& window, QRect place, const char* kind = "MEMO") {
        auto* pager = new TPager(&window);
        pager->setGeometry(place);
        pager->SetComponentKind(kind);
        return pager;
    }

    /// The commands that the bar shows now.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        if (!Control(*Element, "pnlCommands").isVisible()) {
            return shown;
        }
        for (const char* name : {"cmdNewPage", "cmdDeletePage", "cmdMovePageBack", "cmdMovePageForward",
                                 "cmdPreviousPage", "cmdNextPage", "cmdRec", "cmdPlay", "cmdStop", "cmdErase",
                                 "cmdCapture", "cmdInsertObj", "cmdSwapTxtPos", "cmdSwapThumbPos"}) {
            if (Control(*Element, name).isVisible()) {
                shown.emplace_back(name + 3);
            }
        }
        return shown;
    }

    void Command(const char* name) { Click(Control(*Element, name)); }
    QPlainTextEdit& Memo() const { return Control<QPlainTextEdit>(*Element, "memPage"); }
    std::string Shows() const { return Memo().toPlainText().toStdString(); }

    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    QWidget Window;
    TPager* Element = nullptr;
    int Changes = 0;
};

TEST_F(Pager, ReadsEveryFormOfTheValue) {
    Element->SetValue("");
    EXPECT_EQ(Element->PageCount(), 1);
    EXPECT_EQ(Element->CurrentPage(), 0);
    EXPECT_EQ(Changes, 1) << "the new empty page";

    const std::string presentation = EncodeString(StreamWithStop("<Stop/>"), TEncoding::Mime64);
    Element->SetValue("first \"second page, with blanks\" Presentation=" + presentation);
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("first", "second page, with blanks"));
    EXPECT_EQ(Element->Presentation(), StreamWithStop("<Stop/>"));
    EXPECT_EQ(Shows(), "first");

    TXmlDoc older("PagerData");
    older.SetAttributeText("Version", "1");
    older.AddChild("Item").SetText("<CompValue><Comp>one</Comp><Side Pos=\"Right\" Len=\"50\">note</Side></CompValue>");
    older.AddChild("Item").SetText("two");
    Element->SetValue("xml:/" + older.SaveToString());
    const std::unique_ptr<TXmlDoc> read = DocumentOf(Element->GetValue());
    ASSERT_EQ(read->Peek("Pages").ChildCount(), 2);
    EXPECT_THAT(ChildNames(read->Peek("Pages\\{0}")), ElementsAre("Comp", "SideText"));
    EXPECT_EQ(read->Peek("Pages\\{1}\\Comp").Text(), "two");
    EXPECT_FALSE(Element->HasPresentation());

    Element->SetValue("caf\xe9");
    EXPECT_EQ(Shows(), "caf\xc3\xa9") << "shown as Windows-1252";
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("caf\xe9")) << "and kept as it came";
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Pager, WritesTheDocumentWithItsStripAndPresentationLast) {
    TXmlDoc document("PagerData");
    document.SetAttributeText("Version", "2");
    TXmlDoc& presentation = document.AddChild("Presentation");
    presentation.SetText(EncodeString(StreamWithStop("<Stop/>"), TEncoding::Detect));
    document.AddChild("ThumbViewer").SetAttributeText("Pos", "Top");
    for (const char* text : {"alpha", "beta"}) {
        TXmlDoc& comp = document.ChildNamed("Pages").AddChild("Page").ChildNamed("Comp");
        comp.SetText(text);
        comp.SetEncType("length");
    }
    Element->SetValue("xml:/" + document.SaveToString());
    EXPECT_EQ(Element->ThumbPos(), TThumbPos::Top);
    const std::string value = Element->GetValue();
    const std::unique_ptr<TXmlDoc> written = DocumentOf(value);
    EXPECT_THAT(ChildNames(*written), ElementsAre("Pages", "ThumbViewer", "Presentation"));
    EXPECT_EQ(written->Peek("ThumbViewer").PeekAttributeText("Pos"), "Top");
    EXPECT_EQ(TryDecodeText(written->Peek("Presentation").Text(), TEncoding::Detect), StreamWithStop("<Stop/>"));
    EXPECT_THAT(CompsOf(value), ElementsAre("alpha", "beta"));
    EXPECT_EQ(Changes, 0);

    auto* other = NewPager(Window, {0, 0, 200, 100});
    other->SetValue(value);
    EXPECT_EQ(other->GetValue(), value);
}

/// What cannot be read is left out, and the pages that could be read stay.
TEST_F(Pager, KeepsWhatItCanReadOfADamagedValue) {
    TXmlDoc document("PagerData");
    document.SetAttributeText("Version", "2");
    for (const char* text : {"kept one", "kept two"}) {
        TXmlDoc& comp = document.ChildNamed("Pages").AddChild("Page").ChildNamed("Comp");
        comp.SetText(text);
        comp.SetEncType("length");
    }
    const std::string whole = "xml:/" + document.SaveToString();
    const std::size_t cut = whole.find("kept two") + 4;
    for (const auto& [name, value, pages] :
         {std::tuple{"broken off", whole.substr(0, cut), 2},
          {"no document", std::string("xml:/<<<"), 1},
          {"undecodable presentation", std::string("page Presentation=zm:/QUJD"), 1},
          {"absurd side text",
           std::string("xml:/<PagerData Version=\"2\"><Pages><Page><SideText Pos=\"Diagonal\" "
                       "Len=\"-99999999999\">x</SideText></Page></Pages></PagerData>"),
           1},
          {"absurd strip", std::string("xml:/<PagerData Version=\"2\"><ThumbViewer Pos=\"{9}\"/></PagerData>"), 1}}) {
        SCOPED_TRACE(name);
        Element->SetValue(value);
        EXPECT_EQ(Element->PageCount(), pages);
        EXPECT_EQ(Element->CurrentPage(), 0);
        EXPECT_FALSE(Element->HasPresentation());
        EXPECT_TRUE(Element->GetValue().starts_with("xml:/<PagerData"));
    }
    Element->SetValue(whole.substr(0, cut));
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("kept one", "")) << "the broken page as far as it was read";
}

TEST_F(Pager, TurnsMovesAddsAndDeletesPagesFromItsBar) {
    Element->SetValue("one two three");
    EXPECT_THAT(Shown(), ElementsAre("NewPage", "DeletePage", "MovePageForward", "NextPage", "Rec"));
    EXPECT_EQ(Control<QLabel>(*Element, "lblPage").text(), "1/3");
    Command("cmdNextPage");
    EXPECT_EQ(Shows(), "two");
    EXPECT_EQ(Control<QLabel>(*Element, "lblPage").text(), "2/3");
    TypeInto(Memo(), "TWO");
    Command("cmdMovePageBack");
    EXPECT_EQ(Element->CurrentPage(), 0);
    EXPECT_EQ(Shows(), "TWO");
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("TWO", "one", "three"));
    Command("cmdNewPage");
    EXPECT_EQ(Element->CurrentPage(), 1);
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("TWO", "", "one", "three"));

    Prompts.Answers = {TMessageButton::No, TMessageButton::Yes};
    Command("cmdDeletePage");
    EXPECT_EQ(Element->PageCount(), 4) << "No leaves everything";
    Command("cmdDeletePage");
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("TWO", "one", "three"));
    EXPECT_EQ(Shows(), "one");
    EXPECT_GE(Changes, 4);

    Element->SetValue("last");
    Prompts.Answers = {TMessageButton::Yes};
    Command("cmdDeletePage");
    EXPECT_EQ(Element->PageCount(), 1);
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre(""));
    ASSERT_EQ(Prompts.Messages.size(), 3u);
}

/// A read-only pager with a presentation is a player; it shows its whole bar again when it becomes writable, or when
/// a new value brings no presentation.
TEST_F(Pager, ShowsOnlyWhatAReadOnlyPagerCanDo) {
    Element->SetValue("one");
    Element->SetReadOnly(true);
    EXPECT_THAT(Shown(), IsEmpty()) << "one page and no presentation";
    const std::string presented = "one two Presentation=" + EncodeString(StreamWithStop("<Stop/>"), TEncoding::Mime64);
    Element->SetValue(presented);
    EXPECT_THAT(Shown(), ElementsAre("Play"));
    EXPECT_EQ(Control(*Element, "cmdPlay").x(), 3) << "a value that brings a presentation makes it a player";
    Element->SetValue("one two three");
    EXPECT_THAT(Shown(), ElementsAre("NextPage")) << "and one without makes it a reader of pages again";
    EXPECT_TRUE(Control(*Element, "lblPage").isVisible());
    EXPECT_FALSE(Control(*Element, "SuperFormPagerCmdPlayDisabled").isVisible());
    Element->SetValue(presented);
    Element->SetReadOnly(true);
    EXPECT_THAT(Shown(), ElementsAre("Play"));
    EXPECT_EQ(Control(*Element, "cmdPlay").x(), 3);
    EXPECT_FALSE(Control(*Element, "lblPage").isVisible());
    EXPECT_TRUE(Memo().isReadOnly());
    Screenshot(Window, "Pager-player");
    Element->SetReadOnly(false);
    EXPECT_THAT(Shown(), ElementsAre("NewPage", "DeletePage", "MovePageForward", "NextPage", "Play", "Erase"));
    EXPECT_EQ(Control(*Element, "cmdPlay").x(), 184);
    EXPECT_TRUE(Control(*Element, "lblPage").isVisible());
    EXPECT_FALSE(Control(*Element, "SuperFormPagerCmdPlayDisabled").isVisible());
    EXPECT_FALSE(Memo().isReadOnly());
}

TEST_F(Pager, PlacesTheSideTextAtItsShareOfThePanel) {
    const int width = Control(*Element, "pnlContent").contentsRect().width();
    for (const auto& [len, expected] : {std::pair{0, static_cast<int>(std::nearbyint(0.4 * width))},
                                        {100, 100},
                                        {5000, static_cast<int>(std::nearbyint(0.9 * width))}}) {
        SCOPED_TRACE(len);
        Element->SetValue("xml:/<PagerData Version=\"2\"><Pages><Page><Comp _enctype=\"length\">c</Comp>"
                          "<SideText Pos=\"Right\" Len=\"" +
                          std::to_string(len) + "\">side</SideText></Page></Pages></PagerData>");
        EXPECT_EQ(Element->SideTextPos(), TSideTextPos::Right);
        EXPECT_EQ(Element->GetSideTextLen(), expected);
        EXPECT_EQ(Element->SideText().width(), expected);
    }
    Screenshot(Window, "Pager-sidetext");
    Element->ExecuteCommand(TPagerCommand::SwapTxtPos);
    EXPECT_EQ(Element->SideTextPos(), TSideTextPos::Bottom);
    const std::unique_ptr<TXmlDoc> written = DocumentOf(Element->GetValue());
    EXPECT_EQ(written->Peek("Pages\\{0}\\SideText").PeekAttributeText("Pos"), "Bottom");
    EXPECT_EQ(written->Peek("Pages\\{0}\\SideText").PeekAttribute("Len").GetAsInteger(),
              static_cast<int>(std::nearbyint(0.4 * Control(*Element, "pnlContent").contentsRect().height())));
}

TEST_F(Pager, ShowsAThumbnailOfEachPictureAndTurnsToItsPageOnAClick) {
    Element->SetValue(ToCommaTextOf({PictureValue(Qt::red), "pctv:/IType=png", PictureValue(Qt::blue)}));
    Element->SetThumbPos(TThumbPos::Left);
    const std::vector<TThumbItem*>& items = Element->Thumbs().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Element->Thumbs().width(), 124);
    Screenshot(Window, "Pager-thumbs");
    const std::unique_ptr<TXmlDoc> written = DocumentOf(Element->GetValue());
    EXPECT_TRUE(written->Peek("Pages\\{0}").HasChild("Thumb"));
    EXPECT_FALSE(written->Peek("Pages\\{1}").HasChild("Thumb"));

    MovePointer(PointOf(*Element->Thumbs().Items()[1]));
    PressPointer();
    ReleasePointer();
    EXPECT_EQ(Element->CurrentPage(), 0) << "the click is followed one tick later";
    EXPECT_TRUE(WaitUntil([&] { return Element->CurrentPage() == 2; }, 2s));

    Element->ExecuteCommand(TPagerCommand::NewPage);
    const std::vector<TThumbItem*>& after = Element->Thumbs().Items();
    ASSERT_EQ(after.size(), 2u) << "the strip is rebuilt from the pictures that it showed before";
    for (const auto& [item, tag, colour] :
         {std::tuple{after[0], 0, QColor(Qt::red)}, {after[1], 2, QColor(Qt::blue)}}) {
        EXPECT_EQ(item->Tag(), tag);
        ASSERT_TRUE(item->Bitmap());
        EXPECT_EQ(item->Bitmap()->pixelColor(item->Bitmap()->rect().center()).blue() > 128, colour == Qt::blue);
    }
}

/// Nothing that the user changes is lost when a recording ends: the page is stored before it is shown again.
TEST_F(Pager, RecordsPageTurnsAndPlaysThemBackInAnotherPager) {
    TPrivateSound sound;
    Element->SetValue("one two three");
    sound.PlayTone(600, 4);
    Command("cmdRec");
    ASSERT_TRUE(Element->IsRecording());
    EXPECT_THAT(Shown(), ElementsAre("NextPage", "Stop"));
    EXPECT_TRUE(Memo().isReadOnly());
    KeepTurning(1200ms);
    Command("cmdNextPage");
    KeepTurning(1000ms);
    Command("cmdNextPage");
    Element->SetSideTextPos(TSideTextPos::Right);
    TypeInto(Element->SideText().Editor(), "said on page three");
    KeepTurning(1000ms);
    Screenshot(Window, "Pager-recording");
    Command("cmdStop");
    EXPECT_FALSE(Element->IsRecording());
    EXPECT_EQ(Element->CurrentPage(), 2);
    EXPECT_EQ(Element->SideText().GetPlainText(), "said on page three") << "the side text outlives Stop";
    ASSERT_TRUE(Element->HasPresentation());
    EXPECT_THAT(EventsOf(*Element->Presentation()),
                ElementsAre("<Go Idx=\"0\"/>", "<Go Idx=\"1\"/>", "<Go Idx=\"2\"/>", "<Stop/>"));

    const std::string value = Element->GetValue();
    EXPECT_THAT(CompsOf(value), ElementsAre("one", "two", "three"));
    auto* other = NewPager(Window, {10, 10, 420, 260});
    other->show();
    other->raise();
    other->SetValue(value);
    ASSERT_TRUE(other->HasPresentation());
    other->ExecuteCommand(TPagerCommand::Play);
    ASSERT_TRUE(other->IsPlaying());
    std::vector<int> shown{other->CurrentPage()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (other->CurrentPage() != shown.back()) {
                shown.push_back(other->CurrentPage());
            }
            return !other->IsPlaying();
        },
        15s));
    EXPECT_THAT(shown, ElementsAre(0, 1, 2));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3s) << "at their moments";
    const std::unique_ptr<TXmlDoc> side = DocumentOf(other->GetValue());
    EXPECT_NE(side->Peek("Pages\\{2}\\SideText").Text(), "");
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

/// A presentation may name pages that the value no longer has: those turns are skipped.
TEST_F(Pager, PlaysAPresentationThatNamesMissingPages) {
    std::string stream = Acm1Header(AcmFormats().Gsm);
    AppendAcmRecord(stream, TAcmRecordKind::Event, AcmEventText(0, "<Go Idx=\"1\"/>"));
    AppendAcmRecord(stream, TAcmRecordKind::Audio, std::string(1625, '\0'));
    for (const char* event :
         {"<Go Idx=\"7\"/>", "<Go Idx=\"-3\"/>", "<Go Idx=\"x\"/>", "<Dance/>", "<Go", "<Reload/>"}) {
        AppendAcmRecord(stream, TAcmRecordKind::Event, AcmEventText(200, event));
    }
    AppendAcmRecord(stream, TAcmRecordKind::Event, AcmEventText(400, "<Stop/>"));
    Element->SetValue("one two Presentation=" + EncodeString(stream, TEncoding::Mime64));
    Element->ExecuteCommand(TPagerCommand::Play);
    EXPECT_TRUE(WaitUntil([&] { return !Element->IsPlaying(); }, 10s));
    EXPECT_EQ(Element->CurrentPage(), 0) << "\"x\" is page 0";
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("one", "two"));

    Element->SetValue("one Presentation=" + EncodeString("no stream", TEncoding::Mime64));
    ASSERT_TRUE(Element->HasPresentation());
    Element->ExecuteCommand(TPagerCommand::Play);
    EXPECT_FALSE(Element->IsPlaying()) << "what does not play ends at once";
    EXPECT_THAT(Shown(), testing::Contains("Play"));
}

TEST_F(Pager, EndsAPresentationThatBreaksOffBeforeItsStop) {
    std::string stream = Acm1Header(AcmFormats().Gsm);
    AppendAcmRecord(stream, TAcmRecordKind::Event, AcmEventText(0, "<Go Idx=\"1\"/>"));
    AppendAcmRecord(stream, TAcmRecordKind::Audio, std::string(1625, '\0'));
    const std::string presentation = EncodeString(stream, TEncoding::Mime64);
    Element->SetValue("one two Presentation=" + presentation + " Presentation=later");
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre("one", "two", "Presentation=later"))
        << "the first presentation counts, and a later entry of that name is a page";
    Element->ExecuteCommand(TPagerCommand::Play);
    ASSERT_TRUE(Element->IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !Element->IsPlaying(); }, 10s));
    EXPECT_EQ(Element->CurrentPage(), 1);
    EXPECT_THAT(Shown(), testing::Contains("Play"));
}

TEST_F(Pager, TellsWhatEachCommandDoesInThePagersLanguage) {
    for (const auto& [language, next, hint] :
         {std::tuple{1, "Próxima página", "Página 1 de 2"}, {2, "Next page", "Page 1 of 2"}}) {
        Element->SetLanguage(language);
        Element->SetValue(ToCommaTextOf({PictureValue(Qt::red), "two"}));
        EXPECT_EQ(Control<QAbstractButton>(*Element, "cmdNextPage").accessibleName().toStdString(), next);
        EXPECT_EQ(Element->GetText("ThumbHint"), language == 1 ? "Página %d de %d" : "Page %d of %d");
        ASSERT_EQ(Element->Thumbs().Items().size(), 1u);
        EXPECT_EQ(Element->Thumbs().Items()[0]->accessibleName().toStdString(), hint);
        Screenshot(Window, std::string("Pager-") + (language == 1 ? "pt" : "eg"));
    }
}

class PagerInAForm : public TViewerTest {
protected:
    TSuperFormComponents Components{Engine};
};

TEST_F(PagerInAForm, IsAnElementOfEachTextKind) {
    Load(R"(<Pager Name="memo" Component="memo" Left="10" Top="10" Width="300" Height="200"/>
            <Pager Name="rich" Component="SUPERRTF" Left="320" Top="10" Width="300" Height="200"/>
            <Pager Name="none" Component="PAINTING" Left="10" Top="220"/>
            <Pager Name="show" Component="MEMO" AutoPlay="1" Left="320" Top="220" Width="300" Height="200"/>)");
    auto& memo = Named<TPager>("memo");
    EXPECT_EQ(memo.ComponentKind(), "MEMO");
    Set("memo", "first second");
    EXPECT_THAT(CompsOf(ValueOf("memo")), ElementsAre("first", "second"));
    Click(Control(memo, "cmdNewPage"));
    EXPECT_EQ(Changes, 1);
    EXPECT_THAT(CompsOf(ValueOf("memo")), ElementsAre("first", "", "second"));

    Set("rich", "plain words");
    const std::vector<std::string> rich = CompsOf(ValueOf("rich"));
    ASSERT_EQ(rich.size(), 2u);
    EXPECT_EQ(Named<TPager>("rich").Content()->GetValue(), rich[0]);
    EXPECT_NE(DecodeString(rich[0], TEncoding::Detect).find("plain"), std::string::npos);

    Set("none", "anything");
    EXPECT_EQ(ValueOf("none"), "") << "a pager without a kind has no value";

    Set("show", "one Presentation=" + EncodeString(StreamWithStop("<Stop/>"), TEncoding::Mime64));
    EXPECT_TRUE(Named<TPager>("show").IsPlaying()) << "AutoPlay";
    EXPECT_FALSE(Named<TPager>("memo").IsPlaying());
}

}  // namespace
