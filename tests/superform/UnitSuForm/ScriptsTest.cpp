#include <numeric>

#include <QLocale>

#include "core/UnitUtils/DateTime.h"
#include "core/UnitUtils/Strings.h"
#include "tests/superform/UnitSuForm/TSuperFormTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string Controls = R"(<TextBox Name="a" FieldName="A"/><TextBox Name="b" FieldName="B" Top="30"/>
                                <CheckBox Name="check" FieldName="Check" Top="60"/><Label Name="label" Top="90"/>)";

class Scripts : public TSuperFormTest {
protected:
    /// Answers the messages that the commands show, joined.
    std::string Run(const std::string& commands, const std::string& otherScripts = {}) {
        Prompts.Messages.clear();
        Load({.Elements = Controls,
              .Scripts = "<OnLoad>" + commands + "</OnLoad>" + otherScripts,
              .Resources = "<Word>same</Word><Blank/>",
              .Fields = "<A>same</A><B>other</B><Check>1</Check>"});
        return std::accumulate(Prompts.Messages.begin(), Prompts.Messages.end(), std::string());
    }
};

std::string Say(const std::string& text) {
    return R"(<ShowMessage Text=")" + text + R"("/>)";
}

TEST_F(Scripts, EvaluateTheValueLanguage) {
    QLocale::setDefault(QLocale("pt_BR"));
    Form->OnQueryValue = [](const TValueQuery& query) {
        return query.Name == "Host" ? TValueAnswer("4") : std::nullopt;
    };
    Load({.Elements = Controls,
          .Resources = "<A>hidden</A><Formula>A*2</Formula><Call>SUBST(B,'/','.')</Call><Self>CONCAT(Self)</Self>"
                       "<Ping>CONCAT(Pong)</Ping><Pong>CONCAT(Ping)</Pong><Noon>31/01/2024 12:00:00</Noon>",
          .Fields = "<A>1,25</A><B>05/03/2024</B>"});
    const std::string leapDay = DateTimeToText(TDateTimeKind::Default, TextToDateTime("2024-02-29"));
    for (const auto& [expression, result] : std::initializer_list<std::pair<std::string, std::string>>{
             {"A + Host + label", "5,25"},
             {"B - 45000", "356"},
             {"Unknown + 1", "0"},
             {" resource ( Formula )", "2,5"},
             {"RESOURCE(Missing)", ""},
             {"Concat('A', Unknown, \"B\" , '', fCaption) dropped", "ABMain"},
             {"CONCAT('xa,b')", "x"},
             {"SUBST('Aaa', 'a', 'b')", "bbb"},
             {"SUBST('AÇÃO ação', 'çã', '-')", "A-O a-o"},
             {"SUBST('abc', '', 'x')", "abc"},
             {"CONCAT(Call)", "05.03.2024"},
             {"CONCAT(Self)", "CONCAT(Self)"},
             {"CONCAT(Ping)", ""},
             {"DATE('2024-01-31' ADD 1 MONTH LAYER)", leapDay},
             {"DATE(Noon add 13 month user)", "28/02/2025 12:00:00"},
             {"DATE('45000,5' SUB 2 DAY NUMBER)", "44998,5"},
             {"DATE(B SUB 1 YEAR NUMBER)", "44990"},
             {"DATE(B ADD 1 DAY OTHER)", "DATE(B ADD 1 DAY OTHER)"},
             {"DATE(B ADD 2147483647 YEAR USER)", "0"},
             {"DATE(label SUB 2 DAY USER)", "0"}}) {
        EXPECT_EQ(Viewer().EvaluateExpression(expression), result) << expression;
    }
}

TEST_F(Scripts, AreFoundThroughRedirectsTextsAndFields) {
    const std::string others = R"(<Old Redirect="New"/><New Type="Content">)" + Escaped("<S>" + Say("new") + "</S>") +
                               R"(</New><Field Type="Var" VarName="B"/><NoField Type="Var" VarName="Word"/>
                                  <Ring Redirect="Ring2">)" +
                               Say("ring") + R"(</Ring><Ring2 Redirect="Ring"/>)";
    const auto call = [](const std::string& name) { return R"(<CallScript ScriptName=")" + name + R"("/>)"; };
    EXPECT_EQ(Run(Say("1") + "<Unknown/>" + call("Old") + Say("2"), others), "1new2");
    EXPECT_EQ(Run(R"(<Set Component="b" Value=")" + Escaped("<S>" + Say("field") + "</S>") + R"("/>)" + call("Field"),
                  others),
              "field");
    EXPECT_EQ(Run(call("Ring") + call("NoField") + call("Missing") + call("{x}") + call("") + Say("end"), others),
              "end");
    EXPECT_EQ(Run(R"(<Comment Text="x"/><ShowMessage Text="x" LogOnly="1"/><CallScript In="none" ScriptName="Old"/>)",
                  others),
              "");
}

TEST_F(Scripts, RunInAFormWithoutACaption) {
    Form->LoadFromText(
        ReplaceAll(TDocumentParts{.Scripts = "<OnLoad>" + Say("ran") + "</OnLoad>"}.Text(), R"(Caption="Main")", ""));
    EXPECT_THAT(Prompts.Messages, ElementsAre("ran"));
}

TEST_F(Scripts, ChangeControls) {
    Run(R"~(<Set Component="a" Expression="2*(3+4)"/><Set Components="none,b" Resource="Word"/>
           <Set Component="label" Property="Left" Value="25" Expression="1"/>
           <Hide Components="a,b"/><Show Component="b"/><hide Component="b"/>
           <Disable Component="a" Components="check"/><Enable Component="a"/>)~");
    EXPECT_EQ(ValueOf("a"), "14");
    EXPECT_EQ(ValueOf("b"), "same");
    EXPECT_EQ(Named("label").x(), 25);
    EXPECT_TRUE(Named("a").isHidden() && Named("b").isVisible());
    EXPECT_TRUE(Named("a").isEnabled() && !Named("check").isEnabled());
}

TEST_F(Scripts, Branch) {
    for (const auto& [attributes, holds] : std::initializer_list<std::pair<std::string, bool>>{
             {R"(Component="check" Value="1")", true},
             {R"(Component="a" Value="SAME")", false},
             {R"(Component="a" Resource="Word")", true},
             {R"(Component="none")", false},
             {R"(Resource="Word" Value="same")", true},
             {R"(Resource="Blank" Value="other" OneComponent="a,b")", true},
             {R"(OneComponent="a,b" Value="x")", false},
             {R"(AllComponents="a,b" Value="same")", false},
             {R"(AllComponents="a,none" Value="same")", false},
             {R"(AllComponents="label,none")", true},
             {R"(OneComponent="a,none")", true},
             {"", false}}) {
        EXPECT_EQ(Run("<Case " + attributes + ">" + Say("yes") + "<Else>" + Say("no") + "</Else></Case>"),
                  holds ? "yes" : "no")
            << attributes;
    }
}

TEST_F(Scripts, SwitchARegionWithAllInItsPanels) {
    Load({.Elements = R"(<Panel Name="panel" Left="10" Top="10"/><Panel Name="inner" Container="panel" Left="300"/>
                         <TextBox Name="deep" Container="inner" Top="300"/>
                         <TextBox Name="edge" Left="30" Top="50"/><TextBox Name="beyond" Left="31" Top="50"/>)",
          .Scripts = R"(<OnLoad><DisableRegion Width="2147483647" Height="400"/><Disable Component="deep"/>
                                <EnableRegion Left="10" Top="10" Width="20" Height="40"/></OnLoad>)"});
    EXPECT_TRUE(Named("deep").isEnabled());
    EXPECT_TRUE(Named("edge").isEnabled());
    EXPECT_FALSE(Named("beyond").isEnabled());
}

TEST_F(Scripts, SaveACalculatedFieldThatReturnsAValue) {
    Load({.Scripts = R"(<Save><SaveScript Var="Calc" Script="Answer"/><SaveScript Var="Plain" Script="Fallback"/></Save>
                        <Answer><Return Resource="Word" Value="unused"/></Answer>
                        <Fallback><Return Resource="Missing" Value="fallback"/></Fallback>)",
          .Resources = "<Word>found</Word>"});
    Viewer().RunScript("Save");
    EXPECT_TRUE(Form->Modified());
    Form->LoadFromText(Form->SaveToText());
    EXPECT_EQ(Viewer().EvaluateExpression("CONCAT(Calc, ' ', Plain)"), "found fallback");
}

TEST_F(Scripts, ConvertARecordForTheHost) {
    TXmlDoc converted;
    Form->OnQueryValue = [&](const TValueQuery& query) -> TValueAnswer {
        if (query.Name == "Invoice" && query.ValueType == "_sys:ifxSuperFormConversion") {
            return R"(<Doc Title="Invoice"><Data><Record Form="old"/></Data></Doc>)";
        }
        converted.LoadFromString(query.ValueType == "_sys:ifxSuperFormConverted" ? query.Given : "");
        return std::nullopt;
    };
    Load({.Elements = Controls, .Macros = R"(<ConversionRules><Bill IFX="Invoice" TargetForm="bill" Method="FieldTable">
                         <Copy Source="A" Target="Customer\Name"/><Copy Source="B" Target="{x}"/></Bill></ConversionRules>)"});
    TypeInto(Named("a"), "Ana");
    Viewer().ExecuteMacro("Macro=SuperFormConversor,Rules=Bill");
    EXPECT_EQ(converted.PeekAttributeText("Title"), "Invoice");
    EXPECT_EQ(converted.Peek("Data").ChildCount(), 1);
    EXPECT_EQ(converted.Peek("Data\\Record").PeekAttributeText("Form"), "bill");
    EXPECT_EQ(converted.Peek("Data\\Record\\Customer\\Name").Text(), "Ana");
}

TEST_F(Scripts, ThatRunAwayComeToAnEnd) {
    const std::string twice = R"(<CallScript ScriptName="OnLoad"/><CallScript ScriptName="OnLoad"/>)";
    for (const std::string& commands : {
             twice,
             R"~(<Set Component="label" Expression="CONCAT(label, label, 'x')"/>)~" + twice,
             R"~(<Set Component="label" Expression="CONCAT(label, 'ss')"/>
                 <Set Component="label" Expression="SUBST(label, 's', label)"/>)~" +
                 twice,
             R"(<Comment Text=")" + std::string(1'000'000, 'x') + R"("/>)" + twice,
         }) {
        Run(commands);
        EXPECT_EQ(ValueOf("b"), "other");
    }
    EXPECT_LE(Run(Say("!") + twice).size(), 100U);

    Load({.Elements = R"(<TextBox Name="a" OnChange="Macro=Script,ScriptName=Count"/>)",
          .Scripts = R"(<Count><Set Component="a" Expression="a+1"/><Set Component="a" Expression="a+Loop"/></Count>)",
          .Macros = R"(<CalcFields><Loop Type="Expression" Expression="Loop+Loop"/></CalcFields>)"});
    Viewer().RunScript("Count");
    EXPECT_EQ(Viewer().EvaluateExpression("1+1"), "2");
}

TEST_F(Scripts, CannotNestAFormInItselfWithoutEnd) {
    // Each level makes the text of the next from its own resource, and loads it twice.
    const std::string pattern =
        TDocumentParts{
            .Elements = R"(<SForm Name="left"/><SForm Name="right"/>)",
            .Scripts =
                R"~(<OnLoad><Set Components="left,right" Expression="SUBST(Pattern, Mark, Pattern)"/></OnLoad>)~",
            .Resources = R"(<Mark>&#x7E;</Mark><Pattern _enctype="length" _length="0000">~</Pattern>)"}
            .Text();
    const std::string length = ZeroPad(std::ssize(pattern), 4);
    Form->LoadFromText(ReplaceAll(ReplaceAll(pattern, "0000", length), "~", ReplaceAll(pattern, "0000", length)));
    EXPECT_GT(Form->findChildren<QFrame*>().size(), 100);
    EXPECT_THAT(Form->SaveToText(), HasSubstr("<Record"));
}

TEST_F(Scripts, EndWhenTheirFormIsReloadedOrDeleted) {
    const TDocumentParts parts{.Elements = R"(<CommandButton Name="button" OnClick="Macro=Script,ScriptName=Go"/>
                       <TextBox Name="edit" Top="50" OnChange="Macro=Script,ScriptName=Go"/>)",
                               .Scripts = R"(<Go><Case Resource="x"><Event ID="Reload" Params="A=1"/>)" +
                                          Say("inside") + "</Case>" + Say("after") + "</Go>"};
    Form->OnMacro = [&](TSuperForm& sender, TFormViewer*, TNameValueList* params, TNameValueList* args) {
        EXPECT_EQ(params->CommaText() + args->CommaText(), "ReloadA=1");
        sender.LoadFromText(parts.Text());
    };
    Load(parts);
    Click(Named("button"));
    Viewer().SetControlValue(Named("edit"), "x");
    EXPECT_EQ(ValueOf("edit"), "");

    Form->OnMacro = [](TSuperForm& sender, auto...) { delete &sender; };
    Form->LoadFromText(
        ReplaceAll(ReplaceAll(parts.Text(), "Go>", "OnLoad>"), "</Data>", R"(<Record Form="main"/></Data>)"));
    EXPECT_FALSE(Form);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(Scripts, ThatFailWhileLoadingLeaveAWorkingForm) {
    Run(R"(<Set Component="a" Property="Container" Value="label"/>)");
    EXPECT_EQ(Prompts.Messages.size(), 1U);
    TypeInto(Named("b"), "typed");
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Saved().Peek("Data\\Record\\B").Text(), "typed");
}

}  // namespace
