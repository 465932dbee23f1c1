#include "core/UnitXmlDoc/TXmlDoc.h"
#include "fuzz/Fuzz.h"

void Fuzz(std::string_view input) {
    TXmlDoc document;
    document.TryLoadFromString(input);
    document.LoadChildrenFromString(document.SaveToString());
    document.LoadChildrenFromString(input);

    // Whatever the bytes, they survive as a name, an attribute and a text.
    TXmlDoc node("N" + std::string(input));
    node.SetAttributeText("Value", std::string(input));
    node.SetEncType(input.size() % 2 == 0 ? "length" : "xml");
    node.SetText(std::string(input));
    Require(document.TryLoadFromString(node.SaveToString()));
    Require(document.Name() == node.Name() && document.Text() == input && document.GetAttributeText("Value") == input);
}
