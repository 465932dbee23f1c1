#include "superform/UnitFormViewer/TFormDefinitionParser.h"

#include "superform/UnitFormViewer/ElementTrees.h"
#include "superform/UnitFormViewer/Keywords.h"

namespace {

constexpr std::string_view OldStyleConfiguration = "<Configuration Measure=\"twips\" FlagOn=\"True\">\r\n";

}  // namespace

TOldStyleMvmFormDefinitionParser::TOldStyleMvmFormDefinitionParser(std::string_view definition)
    : FText(std::string(OldStyleConfiguration).append(definition)), FRest(FText) {}

std::unique_ptr<TTree> TOldStyleMvmFormDefinitionParser::NextElement() {
    CutTo("<");
    if (FRest.empty()) {
        return nullptr;
    }
    std::unique_ptr<TTree> element = NewElementTree(CanonicalKeyword(CutTo(" ")));
    while (SkipToAttribute()) {
        const std::string_view name = CanonicalKeyword(CutTo("=\""));
        SetElementAttribute(*element, name, CutValue());
    }
    return element;
}

/// A delimiter that never comes takes the rest of the text with it.
std::string_view TOldStyleMvmFormDefinitionParser::CutTo(std::string_view delimiter) {
    const std::size_t position = FRest.find(delimiter);
    if (position == std::string_view::npos) {
        return FRest = {};
    }
    const std::string_view piece = FRest.substr(0, position);
    FRest.remove_prefix(position + delimiter.size());
    return piece;
}

std::string TOldStyleMvmFormDefinitionParser::CutValue() {
    std::string value(CutTo("\""));
    while (FRest.starts_with('"')) {
        FRest.remove_prefix(1);
        value.append("\"").append(CutTo("\""));
    }
    return value;
}

/// False at the end of the element.
bool TOldStyleMvmFormDefinitionParser::SkipToAttribute() {
    while (!FRest.empty() && static_cast<unsigned char>(FRest.front()) <= ' ') {
        FRest.remove_prefix(1);
    }
    return !FRest.empty() && !FRest.starts_with('>');
}

TXmlStyleMvmFormDefinitionParser::TXmlStyleMvmFormDefinitionParser(std::string_view definition) {
    FDocument.LoadFromString(definition);
}

std::unique_ptr<TTree> TXmlStyleMvmFormDefinitionParser::NextElement() {
    const TXmlDoc& elements = FDocument.Peek("Definition");
    if (FNext == elements.ChildCount()) {
        return nullptr;
    }
    const TXmlDoc& node = elements.Peek(FNext++);
    std::unique_ptr<TTree> element = NewElementTree(CanonicalKeyword(node.Name()));
    SetElementAttributes(*element, node);
    return element;
}

const TXmlDoc* TXmlStyleMvmFormDefinitionParser::CalcFields() const {
    return &FDocument.Peek("Macros\\CalcFields");
}

std::unique_ptr<TFormDefinitionParser> CreateFormDefinitionParser(std::string_view definition) {
    if (definition.starts_with("<Form")) {
        return std::make_unique<TXmlStyleMvmFormDefinitionParser>(definition);
    }
    return std::make_unique<TOldStyleMvmFormDefinitionParser>(definition);
}
