#include <QLineEdit>
#include <QListWidget>

#include "superform/UnitHolder/THolder.h"
#include "superform/UnitSlot.h"
#include "tests/superform/ExchangeServer.h"
#include "tests/superform/TEmbeddingTest.h"
#include "tests/support/RealPointer.h"
#include "tests/support/TNextDialog.h"

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace testing;

namespace {

constexpr QRect Start(150, 100, 240, 160);

/// A drag by 20 and 10 from a point of the frame.
struct TDragCase {
    QPoint Point;
    QRect Bounds;  ///< afterwards
    Qt::CursorShape Cursor;
};

class Holder : public TEmbeddingTest {
protected:
    Holder() { LoadWithColor("15785160"); }  // 200, 220, 240

    /// The definition comes before the place, as it does in an element that a script has made.
    void LoadWithColor(const std::string& color) {
        const std::string note = TDocumentParts{R"(<Appearance Width="200" Height="100" BackColor=")" + color +
                                                R"("/><TextBox Name="text" FieldName="Text" Left="10" Top="10"/>)"}
                                     .Text();
        Load(R"(<Holder Name="note" FieldName="Note")" + Embedding(note) +
             R"(Left="150" Top="100" Width="240" Height="160"/>)");
    }

    THolder& Note() const { return Named<THolder>("note"); }
    QLineEdit& Caption() const { return Control<QLineEdit>(Note(), "txtCaption"); }
    int TitleHeight() const { return Caption().y() + Caption().height() + 2; }
    QLineEdit& Text() const { return NamedIn<QLineEdit>(Note(), "text"); }
    void Reload() { Form->LoadFromText(Form->SaveToText()); }

    void Drag(const QPoint& point, const QPoint& shift) const {
        const QPoint from = PointOf(Note(), 0, 0) + point;
        DragPointer(from, from + shift);
    }

    TDialogScript PickFirstTarget(const std::function<void()>& meanwhile = [] {}) {
        return [this, meanwhile](QWidget& picker) {
            PulseFor(Clock, 1s);
            meanwhile();
            Control<QListWidget>(picker, "lstTarget").setCurrentRow(0);
            Click(Control(picker, "cmdOK"));
        };
    }
};

TEST_F(Holder, StoresItsCaptionPlaceAndContent) {
    TypeInto(Control(Note(), "txtCaption"), "Call");
    TypeInto(Text(), "Ana");
    EXPECT_EQ(Changes, 7);

    TXmlDoc value;
    value.LoadFromString(Note().GetValue());
    EXPECT_EQ(value.Name(), "HolderData");
    EXPECT_EQ(value.Peek("Window").SaveToString(), R"(<Window Left="150" Top="100" Width="240" Height="160"/>)"
                                                   "\r\n");
    EXPECT_THAT(value.Peek("Content").Text(), StartsWith("<Data>"));

    Reload();
    Reload();
    EXPECT_EQ(Control<QLineEdit>(Note(), "txtCaption").text(), "Call");
    EXPECT_EQ(Text().text(), "Ana");
    EXPECT_EQ(FormIn(Note())->geometry(), QRect(2, TitleHeight(), 236, 158 - TitleHeight()));

    Note().SetValue(R"(<HolderData><Window State="?" Left="7" Top="x" Width="2147483647"/></HolderData>)");
    EXPECT_EQ(Note().geometry(), QRect(7, 100, 32'767, 160));
    EXPECT_EQ(Text().text(), "");
}

TEST_F(Holder, FoldsToItsTitleAndComesBackWithItsData) {
    Drag({200, 22}, {-130, -70});
    TypeInto(Text(), "Ana");
    Click(Control(Note(), "cmdMinimize"));
    EXPECT_FALSE(FormIn(Note()));
    Reload();
    EXPECT_EQ(Note().geometry(), QRect(20, 30, 240, TitleHeight()));

    Drag({239, TitleHeight() - 1}, {30, 30});
    Click(Control(Note(), "cmdMinimize"));
    EXPECT_EQ(Note().geometry(), QRect(20, 30, 270, 160));
    EXPECT_EQ(Text().text(), "Ana");
}

TEST_F(Holder, IsMovedAndResizedWithTheMouse) {
    for (const auto& [point, bounds, cursor] : {
             TDragCase{{200, 22}, Start.translated(20, 10), Qt::OpenHandCursor},
             TDragCase{{1, 80}, Start.adjusted(20, 0, 0, 0), Qt::SizeHorCursor},
             TDragCase{{238, 80}, Start.adjusted(0, 0, 20, 0), Qt::SizeHorCursor},
             TDragCase{{10, 1}, Start.adjusted(0, 10, 0, 0), Qt::SizeVerCursor},
             TDragCase{{120, 158}, Start.adjusted(0, 0, 0, 10), Qt::SizeVerCursor},
             TDragCase{{9, 1}, Start.adjusted(20, 10, 0, 0), Qt::SizeFDiagCursor},
             TDragCase{{239, 9}, Start.adjusted(0, 10, 20, 0), Qt::SizeBDiagCursor},
             TDragCase{{1, 155}, Start.adjusted(20, 0, 0, 10), Qt::SizeBDiagCursor},
             TDragCase{{235, 159}, Start.adjusted(0, 0, 20, 10), Qt::SizeFDiagCursor},
         }) {
        SCOPED_TRACE(std::to_string(point.x()) + ", " + std::to_string(point.y()));
        Note().setGeometry(Start);
        Changes = 0;
        Drag(point, {20, 10});
        EXPECT_EQ(Note().cursor().shape(), cursor);
        EXPECT_EQ(Changes, 1);
        Reload();
        EXPECT_EQ(Note().geometry(), bounds);
    }
}

/// Its corners and its top and bottom edges are caption.
TEST_F(Holder, FoldedIsWidenedAtItsSidesAndMovedAnywhereElse) {
    Note().SetWindowState(TWindowState::Minimized);
    const QRect folded(Start.topLeft(), QSize(Start.width(), TitleHeight()));
    const int bottom = TitleHeight() - 1;
    for (const auto& [point, bounds, cursor] : {
             TDragCase{{0, 1}, folded.adjusted(20, 0, 0, 0), Qt::SizeHorCursor},
             TDragCase{{2, bottom}, folded.adjusted(20, 0, 0, 0), Qt::SizeHorCursor},
             TDragCase{{239, 1}, folded.adjusted(0, 0, 20, 0), Qt::SizeHorCursor},
             TDragCase{{3, 1}, folded.translated(20, 10), Qt::OpenHandCursor},
             TDragCase{{120, 0}, folded.translated(20, 10), Qt::OpenHandCursor},
             TDragCase{{236, bottom}, folded.translated(20, 10), Qt::OpenHandCursor},
         }) {
        SCOPED_TRACE(std::to_string(point.x()) + ", " + std::to_string(point.y()));
        Note().setGeometry(folded);
        Drag(point, {20, 10});
        EXPECT_EQ(Note().cursor().shape(), cursor);
        Reload();
        EXPECT_EQ(Note().geometry(), bounds);
    }
    Click(Control(Note(), "cmdMinimize"));
    EXPECT_EQ(Note().height(), Start.height());
}

TEST_F(Holder, StaysWithinReachAndIgnoresWhatIsNoDragOfItsFrame) {
    Drag({200, 22}, {0, 0});
    Drag({100, 100}, {20, 10});
    EXPECT_EQ(Changes, 0);

    Drag({235, 159}, {-300, -200});
    EXPECT_EQ(Note().geometry(), QRect(150, 100, 90, TitleHeight() + 2));
    Drag({50, 22}, {900, 700});
    EXPECT_TRUE(Viewer().geometry().intersects(Note().geometry()));
}

/// The window stands for the desktop, whose font the form takes.
TEST_F(Holder, ItsTitleBarGrowsWithTheDesktopFont) {
    const int usual = TitleHeight();
    const QFont font = Window.font();
    QFont large = font;
    large.setPointSizeF(font.pointSizeF() * 2);
    for (const TWindowState state : {TWindowState::Normal, TWindowState::Minimized}) {
        Note().SetWindowState(state);
        Window.setFont(large);
        EXPECT_GT(TitleHeight(), usual);
        EXPECT_GE(Caption().contentsRect().height(), QFontMetrics(large).height());
        EXPECT_EQ(state == TWindowState::Normal ? FormIn(Note())->y() : Note().height(), TitleHeight());
        Window.setFont(font);
        EXPECT_EQ(TitleHeight(), usual);
    }
}

TEST_F(Holder, CannotBeChangedWhileReadOnly) {
    Form->SetReadOnly(true);
    Drag({200, 22}, {20, 10});
    EXPECT_EQ(Note().geometry(), Start);
    EXPECT_EQ(Note().cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(Control(Note(), "cmdTrash").isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(Note(), "txtCaption").isReadOnly());
    Note().SetWindowState(TWindowState::Minimized);
    Note().SetWindowState(TWindowState::Normal);
    EXPECT_TRUE(Text().isReadOnly());
}

TEST_F(Holder, TakesItsColoursFromTheGuideForm) {
    EXPECT_EQ(Screenshot(Note()).pixelColor(200, TitleHeight() - 3), QColor(184, 204, 224));
    EXPECT_EQ(Screenshot(Note()).pixelColor(200, TitleHeight() - 1), QColor(168, 188, 208));
    LoadWithColor("8421376");  // 0, 128, 128
    EXPECT_EQ(Screenshot(Note()).pixelColor(200, TitleHeight() - 3), QColor(240, 111, 112));
}

/// The form moves the frame with the edges that it is tied to, which is not a place that the user gave it.
TEST_F(Holder, KeepsTheStoredPlaceOfAFrameTiedToTheFarEdges) {
    const std::string note = TDocumentParts{R"(<TextBox Name="text" FieldName="Text"/>)"}.Text();
    TSuperFormTest::Load({.Elements = R"(<Holder Name="note" FieldName="Note" Anchors="RB")" + Embedding(note) +
                                      R"(Left="150" Top="100" Width="240" Height="160"/>)",
                          .FormAttributes = R"(Align="Client")"});
    const auto storedPlace = [this] {
        TXmlDoc value;
        value.LoadFromString(Note().GetValue());
        return value.Peek("Window").SaveToString();
    };
    for (const std::string expected :
         {R"(<Window Left="150" Top="100" Width="240" Height="160"/>)",
          R"(<Window Left="150" Top="100" Width="240" Height="160" State="Minimized"/>)"}) {
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(storedPlace(), expected + "\r\n");
            Reload();
        }
        Click(Control(Note(), "cmdMinimize"));
    }
}

TEST_F(Holder, ThatAScriptMakesInARegionComesBackThere) {
    const std::string note = TDocumentParts{R"(<TextBox Name="text" FieldName="Text"/>)"}.Text();
    Load("", R"(<OnLoad><EnableSelectRegion/></OnLoad><OnSelectRegion><DisableSelectRegion/>
        <Create InSelectedRegion="1" MakeName="1" MakeField="1"><Holder )" +
                 Embedding(note) + "/></Create></OnSelectRegion>");
    QTest::mousePress(Window.windowHandle(), Qt::LeftButton, {}, Viewer().mapTo(&Window, QPoint(50, 60)));
    QTest::mouseRelease(Window.windowHandle(), Qt::LeftButton, {}, Viewer().mapTo(&Window, QPoint(250, 180)));
    Reload();
    EXPECT_EQ(Named<THolder>("Dyn1").geometry(), QRect(50, 60, 200, 120));
}

TEST_F(Holder, IsTrashedWithItsElement) {
    const QPointer<THolder> inForm = &Note();
    const QPointer<THolder> alone = new THolder(Form);
    alone->show();
    Click(Control(*inForm, "cmdTrash"));
    Click(Control(*alone, "cmdTrash"));
    EXPECT_TRUE(inForm && alone);
    PulseFor(Clock, 200ms);
    EXPECT_FALSE(inForm || alone);
    EXPECT_THAT(Form->SaveToText(), Not(HasSubstr("Holder")));
}

TEST_F(Holder, SendsItsWholeDocumentToThePickedTarget) {
    const TStandInServer server = NewExchangeServer();
    const TSlotPlug inbox("Inbox");
    // Bytes that the bus cannot carry arrive all the same, and so does the form of a folded holder.
    for (const auto& [text, state] : {std::pair("ação"s, TWindowState::Normal), {"\xE7\0"s, TWindowState::Minimized}}) {
        FormIn(Note())->FindViewerByClass("Guide")->SetControlValue(Text(), text);
        Note().SetWindowState(state);
        const TNextDialog picker(PickFirstTarget());
        Click(Control(Note(), "cmdSend"));

        TXmlDoc received;
        received.LoadFromString(inbox.Check());
        EXPECT_EQ(received.Peek("Data\\Record\\Text").Text(), text);
        EXPECT_TRUE(received.HasChild("Forms"));
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Holder, SaysWhenSendingHasFailed) {
    const TStandInServer server = NewExchangeServer();
    TSlotPlug inbox("Inbox");
    const TNextDialog picker(PickFirstTarget([&inbox] { inbox.Unregister(); }));
    Click(Control(Note(), "cmdSend"));
    EXPECT_THAT(Prompts.Messages, ElementsAre("Não foi possível enviar o documento."));
}

TEST_F(Holder, SurvivesAScriptThatEndsTheFormBeingTypedIn) {
    const std::string note = TDocumentParts{R"(<TextBox Name="text" FieldName="Text"/>)"}.Text();
    for (const std::string command : {R"(<Set Component="note"/>)", R"(<Delete Component="note"/>)"}) {
        Load(R"(<Holder Name="note" Height="100" OnChange="Macro=Script,ScriptName=S")" + Embedding(note) + "/>",
             "<S>" + command + "</S>");
        const QPointer<QLineEdit> edit = &Text();
        QTest::keyClick(edit, 'a');
        PulseFor(Clock, 300ms);
        EXPECT_FALSE(edit);
    }
}

/// Each is built twice, for its definition and for its value, which would double the work at every level.
TEST_F(Holder, NestedDeeplyComesToAnEnd) {
    std::string nested = TDocumentParts{""}.Text();
    for (int depth = 0; depth < 40; ++depth) {
        nested = TDocumentParts{R"(<Holder Name="a" FieldName="A" Definition=")" + EncodeString(nested, TEncoding::Zm) +
                                "\"/>"}
                     .Text();
    }
    Form->LoadFromText(nested);
    EXPECT_THAT(Form->SaveToText(), HasSubstr("HolderData"));
}

}  // namespace
