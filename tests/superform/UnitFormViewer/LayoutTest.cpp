#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "superform/TFormElement.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "tests/superform/TViewerTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A control of two parts, of which the second comes with its value.
class TPairElement : public TElementOf<QWidget> {
public:
    explicit TPairElement(TFormViewer& viewer) : TElementOf(viewer) { AddPart("first"); }
    void SetLanguage(int language) override { FLanguage = language; }
    std::string GetValue() override { return std::to_string(FLanguage); }
    void SetValue(const std::string& /*value*/) override { AddPart("second"); }

private:
    void AddPart(const char* name) {
        auto* part = new QLineEdit(&Control());
        part->setObjectName(name);
        part->show();
    }

    int FLanguage = 0;
};

class ViewerLayout : public TViewerTest {
protected:
    ViewerLayout() { Engine.ElementTypes().Register<TPairElement>("Pair"); }

    /// The names of the controls that so many presses of the Tab key reach.
    std::string Tabbed(int times, Qt::KeyboardModifiers modifiers = {}) {
        std::string names;
        while (times-- > 0) {
            PressKey(modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            const QWidget* focus = QApplication::focusWidget();
            const TFormElement* element = Viewer->FindElement(*focus);
            names += (element ? element->Attribute("Name") : focus->objectName().toStdString()) + " ";
        }
        return names;
    }
};

TEST_F(ViewerLayout, OldNotationMeasuresInTwipsAndComparesFlagsExactly) {
    LoadDefinition(R"(<Label Name="a" Left="1500" Top="-29" Width="x" Height="314" Visible="True">)"
                   R"(<Unknown Name="u"><Label Name="b" Visible="true"><Browser Name="c" Visible="1">)");
    EXPECT_EQ(Named("a").geometry(), QRect(100, -1, 0, 20));
    EXPECT_EQ(Named("a").objectName(), "T2");
    EXPECT_EQ(Named("b").objectName(), "T4");
    EXPECT_FALSE(Named("a").isHidden());
    EXPECT_TRUE(Named("b").isHidden() && Named("c").isHidden());
    EXPECT_TRUE(Viewer->IsPlainPanel(Named("c")));
    EXPECT_EQ(Viewer->FindControlByName("u"), nullptr);
}

TEST_F(ViewerLayout, ConfigurationAndAppearanceHoldForWhatFollows) {
    Load(R"(<Appearance Width="100" Height="50" MinWidth="300" Height+="7" Visible="0" FontBold="1" FontSize="14x"/>
            <Pair Name="a" Left="5" Top="30" Width="40" Height="20"/>
            <Configuration OffsetTop="Bottom" OffsetTop+="10" OffsetLeft="Right" OffsetWidth="1"/>
            <Appearance Language="2" MinWidth="200" FontBold="0" Container="a" Top="0"/>
            <Pair Name="b" Left="1" Top="2" Width="3" Height="4"/>
            <Configuration ApplyOffsets="False"/>
            <Label Name="c" Left="2147483647" Top="2" FontSize="20pt"/>)");
    EXPECT_EQ(Viewer->geometry(), QRect(0, 60, 300, 57));
    EXPECT_TRUE(Viewer->isVisible());
    EXPECT_EQ(Named("b").geometry(), QRect(46, 62, 4, 4));
    EXPECT_EQ(Named("c").y(), 2);
    EXPECT_EQ(ValueOf("a") + ValueOf("b"), "12");
    EXPECT_EQ(Named("a").font().pointSize(), Window.font().pointSize());
    EXPECT_EQ(Named("c").font().pointSize(), 20);
    EXPECT_TRUE(Named("c").font().bold());
}

TEST_F(ViewerLayout, TabKeyFollowsTabIndexThroughContainers) {
    QLineEdit before(&Window);
    before.setObjectName("before");
    before.show();
    Load(R"(<TextBox Name="ten" TabIndex="10"/>
            <Panel Name="panel" TabIndex="3"/>
            <MemoBox Name="inner2" Container="panel" TabIndex="1"/>
            <ComboBox Name="inner1" TabIndex="0" Container="panel"/>
            <Label/>
            <Pair Name="pair" TabIndex="4"/>
            <CheckBox Name="two" TabIndex="2"/>
            <CommandButton Name="skipped" TabIndex="5" TabStop="0"/>
            <Date Name="unnumbered"/>)");
    QLineEdit after(&Window);
    after.setObjectName("after");
    after.show();
    Set("pair", "");

    before.setFocus();
    EXPECT_EQ(Tabbed(12),
              "unnumbered unnumbered unnumbered two inner1 inner2 first second ten after before unnumbered ");
    after.setFocus();
    EXPECT_EQ(Tabbed(6, Qt::ShiftModifier), "ten second first inner2 inner1 two ");
}

TEST_F(ViewerLayout, AnchoredControlsFollowTheirContainers) {
    Load(R"(<Panel Name="wide" Left="10" Top="10" Width="180" Height="50" Anchors="LRB"/>
            <TextBox Name="inner" Container="wide" Left="100" Top="5" Width="70" Height="20" Anchors="TR"/>
            <Shape Name="centred" Left="90" Top="40" Width="20" Height="20" Anchors="lrtb"/>
            <Label Name="plain" Left="1" Top="2" Width="3" Height="4"/>
            <Appearance Width="200" Height="100"/>)");
    Viewer->resize(5, 5);  // and back: nothing is lost to a negative size
    Viewer->resize(400, 200);
    EXPECT_EQ(Named("wide").geometry(), QRect(10, 110, 380, 50));
    EXPECT_EQ(Named("inner").geometry(), QRect(300, 5, 70, 20));
    EXPECT_EQ(Named("centred").geometry(), QRect(190, 90, 20, 20));
    EXPECT_EQ(Named("plain").geometry(), QRect(1, 2, 3, 4));

    Viewer->hide();
    Viewer->resize(300, 200);
    Viewer->SetControlProperty("wide", "Width", "100");
    Viewer->show();
    Viewer->resize(310, 200);
    EXPECT_EQ(Named("wide").width(), 110);
    EXPECT_EQ(Named("inner").x(), 30);
}

TEST_F(ViewerLayout, LabelsAndShapesLieUnderWindowsInTheirOwnOrder) {
    Load(R"(<TextBox Name="edit" Width="50"/><Shape Name="shape" Width="100"/><Label Name="label" Width="75"/>)");
    EXPECT_EQ(Viewer->childAt(25, 5), &Named("edit"));
    EXPECT_EQ(Viewer->childAt(60, 5), &Named("label"));
    EXPECT_EQ(Viewer->childAt(90, 5), &Named("shape"));
}

TEST_F(ViewerLayout, APictureBoxAsContainerBecomesAPanel) {
    Load(R"(<PictureBox Name="box" Left="20" Width="90" Caption="x"/><TextBox Name="edit" Container="box" Left="3"/>)");
    EXPECT_TRUE(Viewer->IsPlainPanel(Named("box")));
    EXPECT_EQ(ValueOf("box"), " ");
    EXPECT_EQ(Named("box").objectName(), "T1");
    EXPECT_THAT(Viewer->ControlsIn(*Viewer), ElementsAre(&Named("box")));
    EXPECT_TRUE(Named("edit").isVisible());
    EXPECT_EQ(Named("edit").mapTo(Viewer, QPoint()), QPoint(23, 0));
}

TEST_F(ViewerLayout, ALabelAsContainerEndsTheDefinitionWithAMessage) {
    Load(R"(<Label Name="label" Anchors="R" Left="600"/><TextBox Container="label"/><TextBox Name="later"/>)",
         R"(<Field Type="Literal" Value="kept"/>)");
    EXPECT_THAT(Prompts.Messages, ElementsAre("Invalid container: label"));
    EXPECT_EQ(Viewer->FindControlByName("later"), nullptr);
    EXPECT_EQ(Query("Field"), "kept");
    Viewer->resize(540, 480);
    EXPECT_EQ(Named("label").x(), 500);
}

TEST_F(ViewerLayout, ContainersNeverFormARing) {
    Load(R"(<Panel Name="outer" Container="outer"/><Panel Name="inner" Container="outer"/>
            <PictureBox Name="self" Container="self"/>
            <PictureBox Name="p" Container="q"/><PictureBox Name="q" Container="p"/>
            <PictureBox Name="picture" Container="inner"/>)");
    Viewer->SetControlProperty("outer", "Container", "inner");
    Viewer->SetControlProperty("outer", "Container", "picture");
    EXPECT_EQ(Named("outer").parent(), Viewer);
    EXPECT_EQ(Named("inner").parent(), &Named("outer"));
    EXPECT_EQ(Named("picture").parent(), &Named("inner"));
    EXPECT_FALSE(Viewer->IsPlainPanel(Named("picture")));
    for (const char* name : {"self", "p", "q"}) {
        EXPECT_TRUE(Viewer->isAncestorOf(&Named(name))) << name;
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(ViewerLayout, EndlessChainsOfContainersAreCut) {
    std::string elements;
    for (int i = 1; i <= 1000; ++i) {
        const std::string n = std::to_string(i);
        elements += "<Panel Name=\"a" + n + "\" Container=\"a" + std::to_string(i - 1) + "\"/>";
        elements += "<PictureBox Name=\"b" + n + "\" Container=\"b" + std::to_string(i + 1) + "\"/>";
    }
    Load(elements + R"(<Label Container="b1"/>)");
    EXPECT_FALSE(Named("a1").isAncestorOf(&Named("a1000")));
    EXPECT_FALSE(Viewer->IsPlainPanel(Named("b1000")));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(ViewerLayout, AFormTakesNoMoreControlsThanCanBePainted) {
    std::string elements = R"(<Panel Name="host"/>)";
    for (int i = 0; i < 50'000; ++i) {
        elements += "<CheckBox/>";
    }
    Load(elements);
    EXPECT_FALSE(Window.grab().isNull());
    EXPECT_EQ(Viewer->ControlsIn(*Viewer).size(), 10'000U);

    TFormViewer inner(&Named("host"));
    inner.LoadDefinition(R"(<CheckBox Name="more">)");
    EXPECT_THAT(Prompts.Messages, ElementsAre("Too many controls", "Too many controls"));
}

TEST_F(ViewerLayout, OptionButtonsJoinTheGroupThatTheyLieOn) {
    LoadDefinition(R"(<Panel Name="group" OptionGroup="True" Left="150" Top="150" Width="1500" Height="600">
                      <OptionButton Name="edge" FieldName="own" Left="1650" Top="750">
                      <OptionButton Name="outside" FieldName="own" Left="1665" Top="300">)");
    EXPECT_EQ(Named("edge").parent(), &Named("group"));
    EXPECT_EQ(Named("edge").pos(), QPoint(100, 40));
    EXPECT_EQ(Named("outside").parent(), Viewer);
    EXPECT_EQ(Viewer->FindControlByFieldName("own"), &Named("outside"));
}

TEST_F(ViewerLayout, FindsTheOldestControlThatIsLeft) {
    Load(R"(<Panel Name="x" Var="1"/><Label Name="y" Container="x"/><TextBox Name="x" Var="2"/><Label/>)");
    EXPECT_EQ(Viewer->FindControlByAttribute("Var", "1"), &Named("x"));
    EXPECT_EQ(Viewer->FindControlByName("X"), nullptr);
    EXPECT_EQ(Viewer->FindControlByName(""), nullptr);

    const QPointer<QWidget> inner = &Named("y");
    Viewer->DeleteControl(Named("x"));
    EXPECT_EQ(Viewer->GetFieldName(Named("x")), "2");
    EXPECT_EQ(Viewer->FindControlByName("y"), nullptr);
    LetControlsBeFreed();
    EXPECT_TRUE(inner.isNull());
    EXPECT_TRUE(Viewer->IsPlainPanel(*Viewer->CreateControl(NewElementTree("label"))));
}

}  // namespace
