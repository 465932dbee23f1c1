#include "superform/TRunStep.h"
#include "tests/superform/TViewerTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ViewerEvents = TViewerTest;

/// An element, and the key with which the user makes it raise its event; without one, a click does.
struct TTrigger {
    std::string Element;
    std::string Event;
    Qt::Key Key = Qt::Key_unknown;
};

const TTrigger Triggers[] = {
    {"Label", "OnClick"},
    {"CommandButton", "OnClick"},
    {"CommandButton", "OnClick", Qt::Key_Return},
    {"EverButton", "OnClick"},
    {"EverButton", "OnClick", Qt::Key_Space},
    {"CheckBox", "OnSelect"},
    {"OptionButton", "OnSelect"},
    {"ComboBox List=\"a,b\"", "OnSelect", Qt::Key_Down},
    {"ComboBox", "OnSelect", Qt::Key_X},
    {"TextBox", "OnChange", Qt::Key_X},
    {"MemoBox", "OnChange", Qt::Key_X},
    {"Date", "OnChange", Qt::Key_Up},
};

class ViewerTriggers : public TViewerTest {
protected:
    void Prepare(const TTrigger& trigger) {
        Load(R"(<Panel Name="panel"/><TextBox Top="100"/><)" + trigger.Element + " " + trigger.Event +
             R"(="m" Name="it" Container="panel"/>)");
        Events.clear();
    }

    void Pull(const TTrigger& trigger) {
        if (trigger.Key == Qt::Key_unknown) {
            ClickAt({8, 9});
        } else {
            Named("it").setFocus();
            PressKey(trigger.Key);
        }
    }
};

TEST_F(ViewerTriggers, EachRaisesItsEventOnce) {
    for (const TTrigger& trigger : Triggers) {
        SCOPED_TRACE(trigger.Element);
        Prepare(trigger);
        Pull(trigger);
        EXPECT_THAT(Events, ElementsAre(trigger.Event + ":m"));
        EXPECT_EQ(Changes, trigger.Event == "OnClick" ? 0 : 1);
    }
}

TEST_F(ViewerTriggers, AnEventMayDeleteItsControlItsContainerOrItsForm) {
    const std::function<void()> deletions[] = {
        [this] { Viewer->DeleteControl(Named("it")); },
        [this] { Viewer->DeleteControl(Named("panel")); },
        [this] { delete Viewer.data(); },
    };
    for (const TTrigger& trigger : Triggers) {
        for (const std::function<void()>& deletion : deletions) {
            SCOPED_TRACE(trigger.Element);
            Prepare(trigger);
            const QPointer<QWidget> control = &Named("it");
            Macro = [&](TNameValueList&) {
                deletion();
                LetControlsBeFreed();  // as they would be while a message is shown
                EXPECT_FALSE(control.isNull());
            };
            Pull(trigger);
            EXPECT_EQ(Events.size(), 1U);
            LetControlsBeFreed();
            EXPECT_TRUE(control.isNull());
        }
    }
}

TEST_F(ViewerTriggers, AFailingMacroIsShownExceptForAClick) {
    Macro = [](TNameValueList&) { throw std::runtime_error("failed"); };
    for (const TTrigger& trigger : Triggers) {
        Prepare(trigger);
        Prompts.Messages.clear();
        Pull(trigger);
        EXPECT_EQ(Prompts.Messages.size(), trigger.Event == "OnClick" ? 0U : 1U) << trigger.Element;
    }
    EXPECT_THROW(Set("it", "2001-01-01"), std::runtime_error);
}

TEST_F(ViewerEvents, TheParametersAreTheElementsAttributes) {
    LoadDefinition(R"(<CommandButton Name="go" Caption="" Command Line="Close">)");
    TNameValueList seen;
    Macro = [&](TNameValueList& params) { seen = params; };
    Click(Named("go"));
    EXPECT_THAT(seen.Items(), ElementsAre("Token=CommandButton", "Name=go", "Command Line=Close", "TokenCounter=T2",
                                          "OnClick=Close", "EventID=OnClick"));
    Viewer->RunScript("OnLoad");
    EXPECT_THAT(seen.Items(), ElementsAre("EventID=ExecuteMacro", "ExecuteMacro=Macro=Script,ScriptName=OnLoad"));
}

TEST_F(ViewerEvents, WhileLoadingOrWithoutTheAttributeOnlyTheChangeIsTold) {
    Load(R"(<TextBox Name="with" OnChange="m"/><TextBox Name="without" onchange="m"/>)");
    Set("without", "a");
    Viewer->BeginLoad();
    Set("with", "a");
    Viewer->RunScript("s");
    Viewer->EndLoad();
    Set("with", "a");
    EXPECT_THAT(Events, IsEmpty());
    EXPECT_EQ(Changes, 2);
}

TEST_F(ViewerEvents, ChangesThatCauseEachOtherComeToAnEnd) {
    for (const std::string type : {"TextBox", "MemoBox"}) {
        Load("<" + type + R"( Name="it" OnChange="m"/>)");
        Macro = [this](TNameValueList&) { Set("it", ValueOf("it") + "y"); };
        Named("it").setFocus();
        PressKey(Qt::Key_X);
        EXPECT_EQ(ValueOf("it"), "x" + std::string(TRunStep::MaxDepth, 'y'));
    }
}

TEST_F(ViewerEvents, TheFormMayEndWhileItIsBuiltOrLoaded) {
    const std::string elements =
        R"(<TextBox FieldName="a" Default="x" Width="9"/><TextBox FieldName="b" Default="x"/>)";
    Load(elements);
    Viewer->OnChange = [](TFormViewer& viewer) { delete &viewer; };
    TXmlDoc record("Record");
    Viewer->LoadData(record);
    EXPECT_TRUE(Viewer.isNull());

    Load("");
    Viewer->OnChange = [](TFormViewer& viewer) { delete &viewer; };
    Viewer->LoadDefinition(elements);
    EXPECT_TRUE(Viewer.isNull());
}

TEST_F(ViewerEvents, DraggingOverTheBareSurfaceSelectsARegion) {
    Load(R"(<Label Left="300" Top="300"/>)");
    QWindow* window = Window.windowHandle();
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, to);
        const QWidget* band = Viewer->findChild<QWidget*>("Band");
        const QRect bounds = band ? band->geometry() : QRect();
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        return bounds;
    };
    drag({10, 20}, {50, 80});
    Viewer->SetSelectRegionMode(true);
    EXPECT_EQ(Viewer->cursor().shape(), Qt::CrossCursor);
    drag({305, 305}, {50, 80});
    EXPECT_THAT(Events, IsEmpty());

    EXPECT_EQ(drag({10, 20}, {50, 80}), QRect(10, 20, 40, 60));
    EXPECT_EQ(Viewer->SelectedRegion(), QRect(10, 20, 40, 60));
    EXPECT_THAT(Events, ElementsAre("ExecuteMacro:Macro=Script,ScriptName=OnSelectRegion"));
    EXPECT_EQ(Viewer->findChild<QWidget*>("Band"), nullptr);

    EXPECT_EQ(drag({50, 80}, {10, 20}), QRect(10, 20, 40, 60));
    EXPECT_EQ(Viewer->SelectedRegion(), QRect(50, 80, -40, -60));

    Macro = [this](TNameValueList&) { delete Viewer.data(); };
    drag({1, 1}, {5, 5});
    EXPECT_TRUE(Viewer.isNull());
}

}  // namespace
