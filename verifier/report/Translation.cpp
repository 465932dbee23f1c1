#include "verifier/report/Translation.h"

#include <algorithm>

#include <QString>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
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

bool TurnsDirection(QChar c) {
    const char16_t code = c.unicode();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x200E ||
           code == 0x200F || code == 0x061C;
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

std::string VisibleText(std::string_view text) {
    QString line = ToQString(text);
    for (QChar& c : line) {
        if (TurnsDirection(c)) {
            c = QChar::ReplacementCharacter;
        } else if (c.isSpace() || c.category() == QChar::Other_Control) {
            c = ' ';
        }
    }
    return ToText(line);
}

}  // namespace verifier
