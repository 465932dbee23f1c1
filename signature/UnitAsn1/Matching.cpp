// Matching a DER tree against a template. It descends no deeper than the template does.

#include <algorithm>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/UnitAsn1/Templates.h"

namespace {

bool Directs(const TXmlDoc& pattern, std::string_view directive) {
    return pattern.PeekAttribute(directive).GetAsBoolean();
}

bool AttributesMatch(const TXmlDoc& node, const TXmlDoc& pattern) {
    return std::ranges::all_of(pattern.Attributes(), [&node](const TXmlDoc& wanted) {
        const TXmlDoc* attribute = node.FindAttribute(wanted.Name());
        return wanted.Name().starts_with('_') || (attribute && attribute->Text() == wanted.Text());
    });
}

bool ChildCountMatches(const TXmlDoc& node, const TXmlDoc& pattern) {
    const std::string& rule = pattern.PeekAttributeText("_count");
    const int surplus = node.ChildCount() - pattern.ChildCount();
    return surplus == 0 || rule == "Ignore" || rule == (surplus > 0 ? "AtLeast" : "AtMost");
}

bool MatchTemplateNode(const TXmlDoc& node, const TXmlDoc& pattern);

bool ChildrenMatch(const TXmlDoc& node, const TXmlDoc& pattern) {
    auto wanted = pattern.Children().begin();
    for (const TXmlDoc& child : node.Children()) {
        if (wanted == pattern.Children().end()) {
            break;
        }
        if (!MatchTemplateNode(child, *wanted)) {
            return false;
        }
        if (!Directs(*wanted, "_all")) {
            ++wanted;
        }
    }
    return true;
}

bool MatchTemplateNode(const TXmlDoc& node, const TXmlDoc& pattern) {
    if (Directs(pattern, "_dummy")) {
        return true;
    }
    if (node.Name() != pattern.Name()) {
        return false;
    }
    if (Directs(pattern, "_dummymembers")) {
        return true;
    }
    return (Directs(pattern, "_dummyprops") || AttributesMatch(node, pattern)) &&
           (Directs(pattern, "_dummynodes") || (ChildCountMatches(node, pattern) && ChildrenMatch(node, pattern)));
}

}  // namespace

bool TreeMatchesTemplate(const TXmlDoc& tree, const TXmlDoc& pattern) {
    return MatchTemplateNode(tree, pattern);
}
