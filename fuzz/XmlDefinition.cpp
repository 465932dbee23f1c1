#include "fuzz/Fuzz.h"
#include "superform/UnitFormViewer/TFormDefinitionParser.h"
#include "tests/support/TScriptedPrompts.h"

void Fuzz(std::string_view input) {
    TScriptedPrompts prompts;
    TXmlStyleMvmFormDefinitionParser parser(input);
    int count = 0;
    for (; const std::unique_ptr<TTree> element = parser.NextElement(); ++count) {
        Require(element->Attr(0).Name() == "Token");
    }

    // The elements are those that the document reader finds, and it complains exactly when it fails.
    TXmlDoc document;
    const bool isWhole = document.TryLoadFromString(input);
    Require(count == document.Peek("Definition").ChildCount());
    Require(prompts.Messages.size() == (isWhole ? 0U : 1U));
    Require(parser.CalcFields()->SaveToString() == document.Peek("Macros\\CalcFields").SaveToString());
}
