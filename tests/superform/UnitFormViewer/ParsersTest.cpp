#include <gmock/gmock.h>

#include "superform/UnitFormViewer/TFormDefinitionParser.h"
#include "tests/support/TScriptedPrompts.h"

namespace {

/// Each element as "[name=value|...]".
std::string Elements(std::string_view definition) {
    std::string outline;
    const std::unique_ptr<TFormDefinitionParser> parser = CreateFormDefinitionParser(definition);
    while (const std::unique_ptr<TTree> element = parser->NextElement()) {
        for (int i = 0; i < element->Count(TTreeRelation::Attributes); ++i) {
            outline += (i == 0 ? "[" : "|") + element->Attr(i).Name() + "=" + element->Attr(i).AsString();
        }
        outline += "]";
    }
    return outline;
}

TEST(FormDefinition, OldNotation) {
    for (const auto& [text, elements] : std::initializer_list<std::pair<std::string, std::string>>{
             {"", ""},
             {R"(x<label caption="a ""b"" <c>" Name="n"> y <)", R"([Token=Label|Caption=a "b" <c>|Name=n])"},
             {"<Own\tx show toolbar=\"1\"\r\n\tonChange=\"\">", "[Token=Own\tx|Show Toolbar=1|onChange=]"},
             {R"(<Panel Left="1" Top="2" LEFT="3">)", "[Token=Panel|Left=3|Top=2]"},
             {R"(<Label><Panel Left="1">)", "[Token=Label><Panel|Left=1]"},
             {R"(<Label Left=1><Panel >)", "[Token=Label|=]"},
             {R"(<Label Caption="open)", "[Token=Label|Caption=]"},
             {R"(<form Key="1">)", "[Token=form|Key=1]"},
             {R"( <Form Key="1">)", "[Token=Form|Key=1]"}}) {
        EXPECT_EQ(Elements(text), "[Token=Configuration|Measure=twips|FlagOn=True]" + elements) << text;
    }
}

TEST(FormDefinition, XmlNotation) {
    TScriptedPrompts prompts;
    EXPECT_EQ(Elements("<Form/>"), "");
    EXPECT_EQ(Elements(R"(<Form><Definition><textbox fontname="A&#x26;B" OnChange="x"><Label/></textbox><Own/>)"
                       "</Definition></Form>"),
              "[Token=TextBox|FontName=A&B|OnChange=x][Token=Own]");
    EXPECT_THAT(prompts.Messages, testing::IsEmpty());

    EXPECT_THAT(Elements(R"(<Form><Definition><Label Name="a"/><Panel _enctype="length" _length="99">)"),
                testing::StartsWith("[Token=Label|Name=a]"));
    EXPECT_EQ(prompts.Messages.size(), 1U);
}

}  // namespace
