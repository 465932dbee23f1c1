#include <QAccessible>
#include <QBuffer>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "core/UnitUtils/Strings.h"
#include "superform/UnitSuForm/TSuperFormMacro.h"
#include "superform/UnitSuForm/TSuperFormMacros.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using SuperFormPanel = TSuperFormTest;

const std::string Edit = R"(<TextBox Name="edit" FieldName="Text"/>)";

/// The form "a" is 300 by 100, and "b" 200 by 50.
std::string TwoForms(const std::string& rootAttributes, const std::string& records, const std::string& more = {}) {
    return "<Doc " + rootAttributes + R"(><Forms>
        <Form Key="a" Caption="First"><Definition><Appearance Width="300" Height="100"/>)" +
           Edit + R"(</Definition>
          <Macros><AutoHeader>
            <Kind Type="Literal" Value="letter"/><Subject Type="FieldValue" FieldName="Text"/>
            <Empty Type="FieldValue" FieldName="Missing"/><Broken Type="FieldValue" FieldName="{x}"/>
            <Guide Type="FormName" Classes="Other,Guide"/><Other Type="FormName" Classes="Other"/>
          </AutoHeader></Macros></Form>
        <Form Key="b" Caption="a"><Definition><Appearance Width="200" Height="50" Line="0" Label="0" Left="x"/>
        </Definition></Form></Forms><Data>)" +
           records + "</Data>" + more + "</Doc>";
}

const std::string RecordsABA = R"(<Record Form="a"><Text>one</Text></Record><Record Form="b"/>
                                  <Record Form="First"><Text>two</Text></Record>)";

std::vector<TFormViewer*> ViewersOf(const QWidget& form) {
    std::vector<TFormViewer*> viewers;
    for (QFrame* frame : form.findChildren<QFrame*>()) {
        if (auto* viewer = dynamic_cast<TFormViewer*>(frame)) {
            viewers.push_back(viewer);
        }
    }
    return viewers;
}

std::string IconText(Qt::GlobalColor color) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer file;
    image.save(&file, "ICO");
    return "<Icon>" + EncodeString(file.data().toStdString(), TEncoding::Mime64) + "</Icon>";
}

TEST_F(SuperFormPanel, StacksSeveralRecordsUnderHeaders) {
    Form->LoadFromText(TwoForms(R"(DefaultWidth="wide")", RecordsABA));
    const std::vector<TFormViewer*> viewers = ViewersOf(*Form);
    ASSERT_EQ(viewers.size(), 3U);
    const auto& label = Control<QLabel>(*Form, "lblHeader");
    const int header = 1 + label.height() + 1;
    EXPECT_EQ(label.text(), "First");
    EXPECT_TRUE(label.isVisible());
    EXPECT_EQ(Form->findChildren<QFrame*>("shpHeader").size(), 2);
    EXPECT_EQ(viewers[0]->geometry(), QRect(0, header, 300, 100));
    EXPECT_EQ(viewers[1]->geometry(), QRect(10, header + 100, 290, 50));
    EXPECT_EQ(Form->GetDefaultSize(), QSize(300, 2 * header + 250));

    Form->LoadFromText(TwoForms(R"(DefaultWidth="800" DefaultHeight="5")", R"(<Record Form="a"/>)"));
    EXPECT_EQ(Form->findChild<QLabel*>("lblHeader"), nullptr);
    EXPECT_EQ(Form->GetDefaultSize(), QSize(800, 100));
}

/// As a reader hears it, and sees it too.
std::string ShownTabText(const QTabWidget& tabs, int index) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs.tabBar());
    return bar->child(index)->text(QAccessible::Name).toStdString();
}

TEST_F(SuperFormPanel, GivesEachRecordATab) {
    Form->LoadFromText(ReplaceFirst(TwoForms(R"(Layout="Tab")", RecordsABA + R"(<Record Form="b"/>)"), R"(Caption="a")",
                                    R"(Caption="R&#x26;D")"));
    const auto* tabs = Form->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(2), "First");
    EXPECT_EQ(ShownTabText(*tabs, 1), "R&D");
    EXPECT_EQ(std::ranges::count_if(ViewersOf(*Form), &QWidget::isVisible), 1);
    EXPECT_TRUE(ViewersOf(*tabs->widget(0)).at(0)->isVisible());
    EXPECT_EQ(Form->findChild<QLabel*>("lblHeader"), nullptr);
    EXPECT_EQ(Form->GetDefaultSize(), QSize(300, 50));
}

TEST_F(SuperFormPanel, StretchesTheFormOrItsAttachments) {
    for (const auto& [resizes, formHeight] : {std::pair{"0", 410}, std::pair{"1", 200}}) {
        Load({.FormAttributes = std::string(R"(Align="Client" AllowAttachs="1" ResizeAttachs=")") + resizes + '"'});
        QCoreApplication::processEvents();
        EXPECT_EQ(Viewer().geometry(), QRect(0, 0, 640, formHeight));
        EXPECT_EQ(Control(*Form, "AttachManager").geometry(), QRect(0, formHeight, 640, 480 - formHeight));
        EXPECT_EQ(Form->GetDefaultSize(), QSize(400, 270));
    }
    Form->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(Viewer().size(), QSize(400, 200));
}

TEST_F(SuperFormPanel, KeepsARecordOfAnUnknownFormInItsPlace) {
    const std::string stranger = R"(<Record Form="z" Id="7"><Deep><Field>kept</Field></Deep></Record>)";
    Form->LoadFromText(TwoForms("", R"(<Record Form="a"/>)" + stranger + R"(<Record Form="b"/>)"));
    const std::string before = Form->Document().Peek("Data\\{1}").SaveToString();
    TypeInto(*ViewersOf(*Form).at(0)->FindControlByName("edit"), "typed");
    Form->CollectData();

    const TXmlDoc& data = Saved().Peek("Data");
    EXPECT_EQ(ViewersOf(*Form).size(), 2U);
    EXPECT_EQ(data.ChildCount(), 3);
    EXPECT_EQ(data.Peek("{0}\\Text").Text(), "typed");
    EXPECT_EQ(data.Peek(1).SaveToString(), before);
    EXPECT_EQ(data.Peek(2).PeekAttributeText("Form"), "b");
}

TEST_F(SuperFormPanel, BuildsTheHeaderFromItsRecords) {
    const std::string macros = R"(<Macros><Classes Guide="a" Other="b"/><Header AutoBuild="1" Stale="x"/></Macros>)";
    Form->LoadFromText(TwoForms("", RecordsABA, macros));
    EXPECT_EQ(Saved().Peek("Macros\\Header").SaveToString(),
              "<Header AutoBuild=\"1\" Kind=\"letter\" Subject=\"two\" Guide=\"First\"/>\r\n");

    Form->LoadFromText(TwoForms("", RecordsABA, R"(<Macros><Header Stale="x"/></Macros>)"));
    EXPECT_EQ(Saved().Peek("Macros\\Header").SaveToString(), "<Header Stale=\"x\"/>\r\n");
}

TEST_F(SuperFormPanel, IsModifiedByTheUserButNotByLoading) {
    Load({.Elements = Edit, .Scripts = R"(<OnLoad><Set Component="edit" Value="loaded"/></OnLoad>)"});
    EXPECT_EQ(ValueOf("edit"), "loaded");
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(Changes, 0);

    Form->SetFocus();
    EXPECT_EQ(Window.focusWidget(), &Named("edit"));
    TypeInto(Named("edit"), "x");
    EXPECT_TRUE(Form->Modified());
    EXPECT_GT(Changes, 0);
}

TEST_F(SuperFormPanel, IsReadOnlyForItsDocumentOrForItsHost) {
    const auto isLockedWith = [this](const std::string& rootAttributes) {
        Form->LoadFromText(TwoForms(rootAttributes, R"(<Record Form="a"/>)"));
        return Form->findChild<QLineEdit*>()->isReadOnly();
    };
    EXPECT_TRUE(isLockedWith(R"(ReadOnly="1")"));
    EXPECT_FALSE(isLockedWith(""));
    Form->SetReadOnly(true);
    EXPECT_TRUE(isLockedWith(""));
}

TEST_F(SuperFormPanel, AnswersResourcesAndItsIconBeforeTheHost) {
    Form->OnQueryValue = [](const TValueQuery&) { return TValueAnswer("host"); };
    const auto text = [this](std::string_view name, std::string_view type) {
        return AnswerAs<std::string>(Form->QueryValue({name, type}));
    };
    Load({.Resources = "<Greeting>hello</Greeting>"});
    EXPECT_EQ(text("Greeting", TValueType::RichText), "hello");
    EXPECT_EQ(text("Greeting", TValueType::Grid), "host");
    EXPECT_EQ(text("sfIcon", TValueType::Picture), "host");
    EXPECT_EQ(AnswerAs<const TXmlDoc*>(Form->QueryValue({"Greeting", TValueType::ReportDefinition})),
              &Form->Document().Peek("Resources\\Greeting"));

    const std::string guide =
        R"(<Macros><Classes Guide="g"/></Macros><Forms><Form Key="g">)" + IconText(Qt::red) + "</Form></Forms>";
    for (const auto& [own, color] : {std::pair{std::string(), Qt::red}, std::pair{IconText(Qt::blue), Qt::blue}}) {
        Form->LoadFromText("<Doc>" + guide + own + "</Doc>");
        EXPECT_EQ(AnswerAs<QImage>(Form->QueryValue({"sfIcon", TValueType::Picture})).value().pixelColor(5, 5), color);
    }
    Form->LoadFromText("<Doc>" + guide + "<Icon>zm:/damaged</Icon></Doc>");
    EXPECT_TRUE(Form->GetIcon().isNull());
}

TEST_F(SuperFormPanel, RunsTheMacroOfAnEventOrTellsTheHost) {
    struct TImpostor : TSuperFormMacro {
        void Execute() override { ShowMessageBox("impostor"); }
    };
    RegisterSuperFormMacro<TImpostor>("SHOWMESSAGE", "Own");
    std::vector<std::string> heard;
    Form->OnMacro = [&](TSuperForm&, TFormViewer*, TNameValueList* params, TNameValueList* args) {
        heard.push_back(params->Value("OnClick") + "|" + args->CommaText());
    };
    for (const std::string click :
         {"Macro=showmessage,Message=Hi", "Macro=own", "Macro=Script.Set", "Close", "Macro=Mine,A=1"}) {
        Load({.Elements = R"(<CommandButton Name="button" OnClick=")" + click + R"("/>)"});
        Click(Named("button"));
    }
    EXPECT_THAT(Prompts.Messages, ElementsAre("Hi", "impostor"));
    EXPECT_THAT(heard, ElementsAre("Close|Close", "Mine|Macro=Mine,A=1"));
}

TEST_F(SuperFormPanel, HoldsAWholeDocumentAsAnElement) {
    const std::string inner = TDocumentParts{.Elements = Edit}.Text();
    Load({.Elements = R"(<SForm Name="inner" FieldName="Inner"/>)", .Fields = "<Inner>" + Escaped(inner) + "</Inner>"});
    auto& edit = *Named("inner").findChild<QLineEdit*>();
    TypeInto(edit, "deep");
    EXPECT_TRUE(Form->Modified());
    Form->SetReadOnly(true);

    TXmlDoc saved;
    saved.LoadFromString(Saved().Peek("Data\\Record\\Inner").Text());
    EXPECT_EQ(saved.Peek("Data\\Record\\Text").Text(), "deep");
    EXPECT_TRUE(edit.isReadOnly());
}

TEST_F(SuperFormPanel, OpensAnyText) {
    const std::string huge = R"(<Doc DefaultWidth="2147483647"><Forms><Form Key="a" Align="Client" AllowAttachs="1">
        <Definition><Appearance Width="2147483647" Height="2147483647" Left="-2147483648"/></Definition></Form></Forms><Data>)";
    std::string records;
    for (int i = 0; i < 200; ++i) {
        records += R"(<Record Form="a"/>)";
    }
    for (const std::string& text : {std::string(), std::string("no document"), huge + records}) {
        Form->LoadFromText(text);
        Form->SaveToText();
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());

    Load({.Elements = Edit, .Fields = R"(<Text>read</Text><Cut _length="9999">)"});
    EXPECT_THAT(Prompts.Messages, ElementsAre("A text of the document runs past its end."));
    EXPECT_EQ(ValueOf("edit"), "read");
}

}  // namespace
