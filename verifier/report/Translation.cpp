#include "verifier/report/Translation.h"

#include <algorithm>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "verifier/report/Lines.h"

namespace verifier {

namespace {

constexpr std::size_t IdentifierSizeLimit = 200;

constexpr std::string_view IdentifierWords[] = {
    "SignatureHashAlgorithm", "SignatureAlgorithm", "CertificateAlgorithm", "Policy", "Commitment",
};

std::string FindValue(const std::string& word, const std::string& text, const TResourceStringTable& table) {
    const std::string value = table.Get("value" + word);
    const bool isIdentifier = std::ranges::count(IdentifierWords, word) > 0 && text.size() < IdentifierSizeLimit;
    return value.empty() && isIdentifier ? table.Get("value" + text) : value;
}

std::string WithMacros(std::string value, const TXmlDoc& macros) {
    for (const TXmlDoc& macro : macros.Children()) {
        value = ReplaceAllIgnoringCase(value, "%" + macro.Name() + "%", macro.Text());
    }
    return value;
}

void TranslateLine(TXmlDoc& line, const TResourceStringTable& table) {
    const std::string word = line.Name();
    TXmlDoc& config = line.Attribute(ConfigAttribute);
    if (config.HasChild("ValueAsName")) {
        line.SetName(line.Text());
        line.SetText({});
    } else if (const std::string caption = table.Get(word); !caption.empty()) {
        line.SetName(caption);
    }
    if (const std::string value = FindValue(word, line.Text(), table); !value.empty()) {
        line.SetText(WithMacros(value, config.Peek("ValueMacros")));
    }
    const std::string image = table.Get("img" + word);
    config.Item("Image").SetText(image.empty() ? table.Get("imgDefault") : image);
}

}  // namespace

void TranslateReportList(TXmlDoc& list, std::string_view tableName) {
    TranslateReportNode(list, ResourceCenter().GetStringTable(tableName));
}

void TranslateReportNode(TXmlDoc& node, const TResourceStringTable& table) {
    if (node.Name().starts_with('_')) {
        return;
    }
    TranslateLine(node, table);
    for (int position = 0; position < node.AttributeCount(); ++position) {
        TranslateReportNode(node.AttributeByIndex(position), table);
    }
    for (TXmlDoc& child : node.Children()) {
        TranslateReportNode(child, table);
    }
}

}  // namespace verifier
