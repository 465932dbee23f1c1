#include <filesystem>

#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>

#include "components/FormDesktopCapture/TFrmDesktopCapture.h"
#include "components/FormObjProp/TFrmObjProp.h"
#include "components/TSuperFormComponents.h"
#include "components/UnitPager/TPager.h"
#include "components/UnitPager/TPagerComponent.h"
#include "components/UnitPictavoBox/TPictavoBox.h"
#include "components/UnitPrintCenter/TPrintCenter.h"
#include "components/UnitRichTextBox/TRichEditCustomized.h"
#include "components/UnitRichTextBox/TRichTextBox.h"
#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Encodings.h"
#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/CommaText.h"
#include "core/UnitUtils/TNameValueList.h"
#include "platform/system/Files.h"
#include "superform/TSuperFormEngine.h"
#include "superform/UnitFormViewer/TFormViewer.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "tests/components/UnitAcm/AcmEvents.h"
#include "tests/support/Commands.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"
#include "tests/support/TPrivateSound.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/Waiting.h"
#include "tests/support/Windows.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A file of the test's own folder.
std::string TempPath(const char* name) {
    return std::filesystem::absolute(name).string();
}

QByteArray Png(QColor color, QSize size = {200, 150}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

std::string PictureValue(QColor color) {
    const std::vector<std::string> items{"Image=" + EncodeString(Png(color).toStdString(), TEncoding::Mime64),
                                         "IType=png"};
    return "pctv:/" + ToCommaText(items);
}

std::vector<std::string> CompsOf(const std::string& value) {
    TXmlDoc document;
    EXPECT_TRUE(document.TryLoadFromString(std::string_view(value).substr(5)));
    std::vector<std::string> comps;
    for (const TXmlDoc& page : document.Peek("Pages").Children()) {
        comps.push_back(page.Peek("Comp").Text());
    }
    return comps;
}

/// The first word of an event: its element's name.
std::string FirstWord(const TAcmEvent& event) {
    return event.Content.substr(0, event.Content.find(' '));
}

/// A pager of picture pages in a window, with what picture boxes need.
class PictavPager : public testing::Test {
protected:
    PictavPager() {
        ResourceCenter().SetFolder(BuiltProgram("superform") + "/");
        Window.resize(640, 480);
        ShowAndWait(Window);
        Element = NewPager();
        Element->OnChange = [this] { ++PagerChanges; };
    }

    TPager* NewPager() {
        auto* pager = new TPager(&Window);
        pager->setGeometry(10, 10, 520, 400);
        pager->SetComponentKind("PICTAV");
        pager->show();
        pager->raise();
        return pager;
    }

    TPictavoBox& Box(TPager& pager) const { return *pager.Content()->PictureBox(); }

    /// The colour of the shown picture at a share of its size.
    static QColor ShownAt(TPager& pager, double x, double y) {
        const QImage& picture = pager.Content()->PictureBox()->Picture();
        return picture.pixelColor(static_cast<int>(x * picture.width()), static_cast<int>(y * picture.height()));
    }

    /// Whether the shown picture holds anything but its one plain colour.
    static bool Marked(TPager& pager) {
        const QImage picture = pager.Content()->PictureBox()->Picture().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != picture.pixel(0, 0)) {
                    return true;
                }
            }
        }
        return false;
    }

    TScriptedPrompts Prompts;
    TCoreRuntime Runtime;
    TSuperFormEngine Engine;
    TSuperFormComponents Components{Engine};
    QWidget Window;
    TPager* Element = nullptr;
    int PagerChanges = 0;
};

TEST_F(PictavPager, ShowsPicturePagesWithTheirThumbnailsAndAnswersTheirPictures) {
    const std::string red = PictureValue(Qt::red), blue = PictureValue(Qt::blue);
    Element->SetValue(ToCommaText(std::vector<std::string>{red, blue}));
    Element->ExecuteCommand(TPagerCommand::SwapThumbPos);
    EXPECT_EQ(Element->ThumbPos(), TThumbPos::Left);
    EXPECT_EQ(ShownAt(*Element, 0.5, 0.5), QColor(Qt::red));
    EXPECT_FALSE(Box(*Element).IsToolBarVisible());
    Screenshot(Window, "PictavPager");
    EXPECT_THAT(CompsOf(Element->GetValue()), ElementsAre(red, blue)) << "a picture that was only looked at";

    const TValueAnswer answer = Element->QueryValue({.Name = "pager", .ValueType = TValueType::Pager});
    ASSERT_TRUE(answer && std::holds_alternative<std::string>(*answer));
    TXmlDoc items;
    ASSERT_TRUE(items.TryLoadFromString(std::get<std::string>(*answer)));
    ASSERT_EQ(items.Peek("Items").ChildCount(), 2);
    EXPECT_EQ(items.Peek("Items\\{1}\\Image").PeekAttributeText("Type"), "png");
    EXPECT_EQ(DecodeString(items.Peek("Items\\{1}\\Image").Text(), TEncoding::Detect), Png(Qt::blue).toStdString());
    EXPECT_FALSE(Element->QueryValue({.Name = "pager", .ValueType = TValueType::Picture}));
}

/// Marks reach the screen alone: Reload and Stop show the page without them, and keep what the user wrote beside it.
TEST_F(PictavPager, RecordsMarksAndPageTurnsAndReplaysThemInAnotherPager) {
    TPrivateSound sound;
    const std::string white = PictureValue(Qt::white), grey = PictureValue(Qt::gray);
    Element->SetValue(ToCommaText(std::vector<std::string>{white, grey}));
    sound.PlayTone(500, 5);
    Element->ExecuteCommand(TPagerCommand::Rec);
    ASSERT_TRUE(Element->IsRecording());
    ASSERT_NE(Element->Palette(), nullptr);
    Click(Control(*Element, "cmdInsertObj"));
    EXPECT_TRUE(Element->Palette()->isVisible());
    Element->Palette()->move(Window.frameGeometry().right() + 10, 0);  // clear of the picture
    QWidget& image = Box(*Element).ImageControl();
    KeepTurning(1100ms);
    DragPointer(PointOf(image, 0.2, 0.2), PointOf(image, 0.6, 0.6));
    EXPECT_NE(ShownAt(*Element, 0.2, 0.4), QColor(Qt::white)) << "the mark is drawn";
    Screenshot(Window, "PictavPager-marked");
    Element->SetSideTextPos(TSideTextPos::Bottom);
    TypeInto(Element->SideText().Editor(), "look here");
    KeepTurning(1000ms);
    Click(Control(*Element->Palette(), "cmdReload"));
    EXPECT_EQ(ShownAt(*Element, 0.2, 0.4), QColor(Qt::white)) << "Reload takes the mark away";
    EXPECT_EQ(Element->SideText().GetPlainText(), "look here");
    KeepTurning(1000ms);
    DragPointer(PointOf(image, 0.3, 0.3), PointOf(image, 0.7, 0.7));
    KeepTurning(1000ms);
    Click(Control(*Element, "cmdNextPage"));
    KeepTurning(1000ms);
    Click(Control(*Element, "cmdStop"));
    EXPECT_EQ(Element->Palette(), nullptr);
    ASSERT_TRUE(Element->HasPresentation());
    EXPECT_THAT(EventsOf(*Element->Presentation(), FirstWord),
                ElementsAre("<Go", "<DrawObject><Object", "<Reload/>", "<Go", "<DrawObject><Object", "<Go", "<Stop/>"));

    const std::string value = Element->GetValue();
    EXPECT_THAT(CompsOf(value), ElementsAre(white, grey)) << "the marks never enter the value";
    TPager* other = NewPager();
    other->SetValue(value);
    other->ExecuteCommand(TPagerCommand::Play);
    // what the other pager shows, each time it changes: the page, and whether a mark lies on its picture
    std::vector<std::pair<int, bool>> shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::pair now{other->CurrentPage(), Marked(*other)};
            if (shown.empty() || shown.back() != now) {
                shown.push_back(now);
            }
            return !other->IsPlaying();
        },
        20s));
    EXPECT_THAT(shown, ElementsAre(std::pair{0, false}, std::pair{0, true}, std::pair{0, false}, std::pair{0, true},
                                   std::pair{1, false}))
        << "the marks and turns in their order";
    EXPECT_EQ(other->CurrentPage(), 1);
    EXPECT_THAT(CompsOf(other->GetValue()), ElementsAre(white, grey));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

/// A picture that the user put on the page before recording stays when the recording ends and its page is shown again.
TEST_F(PictavPager, KeepsThePictureOfThePageWhenARecordingEnds) {
    TPrivateSound sound;
    Element->SetValue(ToCommaText(std::vector<std::string>{PictureValue(Qt::white), PictureValue(Qt::gray)}));
    QImage green(120, 90, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(Box(*Element).AssignBitmap(green, TPictureChangeReason::Paste));
    sound.PlayTone(500, 2);
    Element->ExecuteCommand(TPagerCommand::Rec);
    ASSERT_TRUE(Element->IsRecording());
    Click(Control(*Element, "cmdInsertObj"));
    Element->Palette()->move(Window.frameGeometry().right() + 10, 0);
    Click(Control(*Element->Palette(), "cmdReload"));
    EXPECT_EQ(ShownAt(*Element, 0.5, 0.5), QColor(Qt::green)) << "Reload shows the page as it was stored";
    Element->ExecuteCommand(TPagerCommand::Stop);
    EXPECT_EQ(ShownAt(*Element, 0.5, 0.5), QColor(Qt::green));
    const std::vector<std::string> comps = CompsOf(Element->GetValue());
    ASSERT_EQ(comps.size(), 2u);
    EXPECT_NE(comps[0], PictureValue(Qt::white));
    TPager* other = NewPager();
    other->SetValue(Element->GetValue());
    EXPECT_EQ(ShownAt(*other, 0.5, 0.5), QColor(Qt::green)) << "the value holds the new picture";
}

TEST_F(PictavPager, PrintsTheChosenPagesIntoOneDocument) {
    const std::string pdf = TempPath("pages.pdf");
    PrintCenter().PrintToFile(pdf);
    std::vector<std::string> pages;
    for (QColor color : {Qt::red, Qt::green, Qt::blue, Qt::black}) {
        pages.push_back(PictureValue(color));
    }
    Element->SetValue(ToCommaText(pages));
    TNameValueList params;
    Box(*Element).OnQueryPrintInfo(params);
    EXPECT_EQ(params.Value("Mode"), "QueryInfo");
    EXPECT_EQ(params.Value("MaxPages"), "4");
    EXPECT_EQ(params.Value("CurrPage"), "1");
    params.SetValue("Mode", "NotifyQueryInfo");
    params.SetValue("FirstPage", "2");
    params.SetValue("LastPage", "4");
    Box(*Element).OnPrintRequest(params);
    EXPECT_FALSE(PrintCenter().Printing());
    EXPECT_THAT(OutputOf({"pdfinfo", pdf}), testing::ContainsRegex("Pages: +3\n"));
    Box(*Element).OnQueryPrintInfo(params);
    EXPECT_EQ(params.Value("Mode"), "QueryInfo") << "the kept settings end with the print";
}

/// The stored format that the user chooses for several files is that of each of their pages.
TEST_F(PictavPager, PutsEachChosenFileOnAPageOfItsOwnInTheChosenFormat) {
    std::vector<std::string> files;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        files.push_back(TempPath(name));
        QFile file(QString::fromStdString(files.back()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Png(Qt::darkCyan));
    }
    Element->SetValue("");
    const TNextDialog properties([](QWidget& dialog) {
        Control<QComboBox>(dialog, "cboFormat").setCurrentIndex(static_cast<int>(TPictureType::Png8));
        Click(Control(dialog, "cmdOK"));
    });
    Box(*Element).OnFilesChosen(files);
    ASSERT_TRUE(WaitUntil([&] { return Element->PageCount() == 3; }, 5s));
    std::vector<std::string> types;
    for (const std::string& comp : CompsOf(Element->GetValue())) {
        types.push_back(TNameValueList::FromCommaText(comp.substr(6)).Value("IType"));
    }
    EXPECT_THAT(types, ElementsAre("png8", "png8", "png8"));
}

/// A capture lands on the shown page while it has no picture, and on a new page after it once it has.
TEST_F(PictavPager, PutsCapturesOfTheScreenOnPages) {
    Element->SetValue("");
    Click(Control(*Element, "cmdCapture"));
    TFrmDesktopCapture* tool = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        tool = tool ? tool : dynamic_cast<TFrmDesktopCapture*>(window);
    }
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return tool->isVisible(); }, 5s));
    Click(Control(*tool, "imgCmdOK"));
    ASSERT_TRUE(WaitUntil([&] { return Box(*Element).HasImage(); }, 5s));
    EXPECT_EQ(Element->PageCount(), 1);
    Click(Control(*tool, "imgCmdOK"));
    ASSERT_TRUE(WaitUntil([&] { return Element->PageCount() == 2; }, 5s));
    EXPECT_EQ(Element->CurrentPage(), 1);
    const TCaptureRect& frame = tool->Rectangle();
    EXPECT_EQ(Box(*Element).Picture().width(), frame.Right - frame.Left);
    for (const std::string& comp : CompsOf(Element->GetValue())) {
        EXPECT_NE(TNameValueList::FromCommaText(comp.substr(6)).Value("Image"), "");
    }
    Click(Control(*tool, "imgCmdCancel"));
}

/// The example form: a pager of two pictures, and a macro that clears the shown one.
TEST_F(PictavPager, ClearsTheShownPictureOfTheExampleFormsPager) {
    auto* form = new TSuperForm(&Window);
    form->resize(560, 420);
    form->show();
    form->LoadFromText(ReadFile(SourceFile("docs/examples/pager.xml")).value());
    ASSERT_NE(form->FindViewerByClass("Guide"), nullptr);
    TFormViewer& viewer = *form->FindViewerByClass("Guide");
    auto& pager = dynamic_cast<TPager&>(*viewer.FindControlByName("photos"));
    ASSERT_EQ(pager.PageCount(), 2);
    EXPECT_TRUE(Box(pager).HasImage());
    for (const int language : {1, 2}) {
        pager.SetLanguage(language);
        Screenshot(*form, language == 1 ? "PagerForm-pt" : "PagerForm-eg");
    }
    Click(*viewer.FindControlByName("clear"));
    EXPECT_FALSE(Box(pager).HasImage());
    EXPECT_TRUE(form->Modified());
    pager.ExecuteCommand(TPagerCommand::NextPage);
    EXPECT_TRUE(Box(pager).HasImage()) << "only the shown page";
    EXPECT_EQ(TNameValueList::FromCommaText(CompsOf(pager.GetValue())[0].substr(6)).Value("Image"), "")
        << "the cleared page is stored";
}

}  // namespace
