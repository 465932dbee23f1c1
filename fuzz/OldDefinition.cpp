#include "core/UnitUtils/Strings.h"
#include "fuzz/Fuzz.h"
#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/TFormDefinitionParser.h"

void Fuzz(std::string_view input) {
    // Every element but the leading "Configuration" needs a "<" of the text.
    TOldStyleMvmFormDefinitionParser parser(input);
    int count = 0;
    while (parser.NextElement()) {
        ++count;
    }
    Require(count >= 1 && count <= 1 + CountOccurrences("<", input));

    // Whatever the bytes, they survive as a value, and end no element early.
    TOldStyleMvmFormDefinitionParser quoted("<Label Caption=\"" + ReplaceAll(input, "\"", "\"\"") + "\" Name=\"a\">");
    quoted.NextElement();
    const std::unique_ptr<TTree> label = quoted.NextElement();
    Require(ElementAttribute(*label, "Caption") == input && ElementAttribute(*label, "Name") == "a");
    Require(!quoted.NextElement());
}
