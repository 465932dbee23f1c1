#include "core/UnitUtils/Strings.h"
#include "superform/UnitSuForm/TSuperForm.h"
#include "tests/superform/TViewerTest.h"

namespace {

using testing::IsEmpty;

class ViewerCommands : public TViewerTest {
protected:
    ViewerCommands() {
        Form.resize(Window.size());
        Form.show();
    }

    void Open(const std::string& elements, const std::string& scripts) {
        OpenText(R"(<SuperForm><Forms><Form Key="f" Caption="F"><Definition><Appearance Width="400" Height="300"/>)" +
                 elements + "</Definition><Macros><Scripts>" + scripts + R"(</Scripts></Macros></Form></Forms>
                 <Macros><Classes Guide="f"/></Macros><Data><Record Form="f"/></Data></SuperForm>)");
    }

    void OpenText(const std::string& text) {
        Form.LoadFromText(text);
        Viewer = Form.FindViewerByClass("Guide");
    }

    const TXmlDoc& Definition() { return Form.FindFormDefinition("f")->Peek("Definition"); }

    TSuperForm Form{&Window};
};

TEST_F(ViewerCommands, StoreKeepsAValueUntilTheFormIsRebuilt) {
    Open("", R"(<s><Store Var="a" Value="20" Expression="1"/><Store Var="b" Expression="a*2+2"/></s>)");
    Viewer->RunScript("s");
    EXPECT_EQ(Query("a") + " " + Query("b"), "20 42");

    OpenText(Form.SaveToText());
    EXPECT_EQ(Query("a"), "(unknown)");
}

TEST_F(ViewerCommands, AControlCreatedInTheSelectedRegionIsSavedWithItsValue) {
    Open("", R"(<OnLoad><EnableSelectRegion/></OnLoad>
                <OnSelectRegion>
                    <Create InSelectedRegion="1" MakeName="1" MakeField="1"><TextBox Left="1"/></Create>
                    <DisableSelectRegion/>
                </OnSelectRegion>)");
    for (const int top : {20, 100}) {
        QTest::mousePress(Window.windowHandle(), Qt::LeftButton, {}, Viewer->mapTo(&Window, QPoint(10, top)));
        QTest::mouseRelease(Window.windowHandle(), Qt::LeftButton, {}, Viewer->mapTo(&Window, QPoint(110, top + 25)));
    }
    EXPECT_TRUE(Form.Modified());
    EXPECT_EQ(Viewer->ControlsIn(*Viewer).size(), 1U);
    TypeInto(Named("Dyn1"), "typed");

    OpenText(Form.SaveToText());
    EXPECT_EQ(Named("Dyn1").geometry(), QRect(10, 20, 100, 25));
    EXPECT_EQ(Query("DynFld1"), "typed");
    Viewer->RunScript("OnSelectRegion");
    EXPECT_EQ(Named("Dyn2").objectName(), "TDyn2");
    EXPECT_EQ(Definition().PeekAttributeText("AutoIncr"), "2");
}

TEST_F(ViewerCommands, AnUnknownOrMissingTagCreatesAPanel) {
    Open("", R"(<s><Create/><Create MakeName="1"><label caption="text"/></Create></s>)");
    Viewer->RunScript("s");
    EXPECT_TRUE(Viewer->IsPlainPanel(Control(*Viewer, "TDyn1")));
    EXPECT_TRUE(Viewer->IsPlainPanel(Named("Dyn1")));
    EXPECT_EQ(ValueOf("Dyn1"), "text");

    OpenText(Form.SaveToText());
    ASSERT_TRUE(Viewer);
    EXPECT_EQ(Definition().ChildCount(), 3);
}

TEST_F(ViewerCommands, AControlDeletesItselfAndItsElement) {
    Open(R"(<CommandButton Name="button" OnClick="Macro=Delete,Component=button"/>
            <TextBox Name="edit" FieldName="E" Top="50" OnChange="Macro=Script,ScriptName=s"/><Label Name="after"/>)",
         R"(<s><Delete Component="edit"/><Delete Component="edit"/><Set Component="after" Value="ran"/></s>
            <nothing><Delete/></nothing>)");
    Viewer->RunScript("nothing");
    EXPECT_FALSE(Form.Modified());

    const QPointer<QWidget> button = &Named("button");
    Click(*button);
    EXPECT_TRUE(Form.Modified());
    Named("edit").setFocus();
    PressKey(Qt::Key_X);
    EXPECT_EQ(ValueOf("after"), "ran");
    EXPECT_EQ(Definition().ChildCount(), 2);
    EXPECT_THAT(Form.SaveToText(), testing::Not(testing::HasSubstr("<E ")));

    EXPECT_FALSE(button.isNull());
    LetControlsBeFreed();
    EXPECT_TRUE(button.isNull());
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(ViewerCommands, AnEndlessScriptPaysForTheSizeOfWhatItTouches) {
    const std::string large(1 << 20, 'x');
    std::string elements = R"(<CheckBox Name="check" OnSelect="m" Note=")" + large + R"("/><Panel Name="panel"/>)";
    elements += R"(<ComboBox Name="combo" List=")" + ReplaceAll(large.substr(0, 10'000), "x", "x,") + "\"/>";
    for (int i = 0; i < 1000; ++i) {
        elements += R"(<TextBox Container="panel"/>)";
    }
    int runs = 0;
    Form.OnQueryValue = [&runs](const TValueQuery&) { return std::to_string(++runs); };
    for (const std::string work : {R"(<Set Component="check" Value="1"/><Set Component="check" Value="0"/>)",
                                   R"(<Set Component="panel" Property="FontBold" Value="1"/>)",
                                   R"(<Set Component="combo" Value="y"/>)", R"(<Store Var="z" Expression="large"/>)"}) {
        Open(elements, R"(<s><Store Var="z" Expression="count"/>)" + work +
                           R"(<CallScript ScriptName="s"/><CallScript ScriptName="s"/></s>)");
        Viewer->CalcFields().Item("large").SetAttributeText("Note", large);
        runs = 0;
        Viewer->RunScript("s");
        EXPECT_THAT(runs, testing::AllOf(testing::Gt(1), testing::Lt(1000))) << work;
    }
}

TEST_F(ViewerCommands, ControlsThatCreateControlsComeToAnEnd) {
    const std::string create = R"(<Create><CheckBox Default="1" OnSelect="Macro=Script,ScriptName=s"/></Create>)";
    Open("", "<s>" + create + create + "</s>");
    Viewer->RunScript("s");
    EXPECT_EQ(std::ssize(Viewer->ControlsIn(*Viewer)) + 1, Definition().ChildCount());
}

}  // namespace
