#include "superform/UnitFormViewer/ElementTrees.h"

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "superform/UnitFormViewer/Keywords.h"

namespace {

/// A tree finds its attributes by going through them all.
constexpr int MaxAttributes = 500;

}  // namespace

std::unique_ptr<TTree> NewElementTree(std::string_view token) {
    auto element = std::make_unique<TTree>();
    element->Attr("Token").SetString(std::string(token));
    return element;
}

std::unique_ptr<TTree> CopyElementTree(const TTree& element) {
    auto copy = std::make_unique<TTree>();
    for (int i = 0; i < element.Count(TTreeRelation::Attributes); ++i) {
        copy->Attr(element.Attr(i).Name()).SetValue(element.Attr(i).Value());
    }
    return copy;
}

std::string ElementAttribute(const TTree& element, std::string_view name) {
    for (int i = 0; i < element.Count(TTreeRelation::Attributes); ++i) {
        if (element.Attr(i).Name() == name) {
            return element.Attr(i).AsString();
        }
    }
    return {};
}

void SetElementAttribute(TTree& element, std::string_view name, std::string value) {
    if (element.Count(TTreeRelation::Attributes) < MaxAttributes || element.FindAttr(name)) {
        element.Attr(name).SetString(std::move(value));
    }
}

void SetElementAttributes(TTree& element, const TXmlDoc& node) {
    for (const TXmlDoc& attribute : node.Attributes()) {
        SetElementAttribute(element, CanonicalKeyword(attribute.Name()), attribute.Text());
    }
}
