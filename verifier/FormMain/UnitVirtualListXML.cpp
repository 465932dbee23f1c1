#include "verifier/FormMain/UnitVirtualListXML.h"

#include <QString>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "verifier/report/Lines.h"
#include "verifier/report/VisibleText.h"
#include "widgets/UnitVirtualList/TVirtualListItemStd.h"

namespace verifier {

namespace {

constexpr int MaxCellLength = 255;

/// Keys are made of positions alone, so they sort in document order and no name can pose as a folder's path.
std::string ZeroPadInt(int position) {
    return ZeroPad(position, 10);
}

std::string CellText(std::string_view text) {
    return VisibleText(ToText(ToQString(text).left(MaxCellLength)));
}

}  // namespace

void TVirtualListXMLManager::SetDocument(std::unique_ptr<TXmlDoc> document) {
    FDocument.swap(document);  // the old one outlives its items
    Rebuild();
}

void TVirtualListXMLManager::Rebuild() {
    Clear();
    if (FDocument) {
        AddTree(*FDocument, ZeroPadInt(0), "");
    }
}

void TVirtualListXMLManager::AddTree(TXmlDoc& node, const std::string& key, const std::string& parentKey) {
    AddLine(node, key, parentKey, "VirtualListNode");
    for (int position = 0; position < node.AttributeCount(); ++position) {
        TXmlDoc& attribute = node.AttributeByIndex(position);
        if (!attribute.Name().starts_with('_') && !attribute.Text().empty()) {
            AddLine(attribute, key + "." + ZeroPadInt(position), key, "VirtualListProp");
        }
    }
    for (int position = 0; TXmlDoc & child : node.Children()) {
        AddTree(child, key + ":" + ZeroPadInt(position++), key);
    }
}

void TVirtualListXMLManager::AddLine(TXmlDoc& node, const std::string& key, const std::string& parentKey,
                                     const char* usualImage) {
    const TXmlDoc& config = node.PeekAttribute(ConfigAttribute);
    const std::string& image = config.Peek("Image").Text();
    TVirtualListItemStd& item =
        AddNodeItem(key, CellText(node.Name()), &node, parentKey, image.empty() ? usualImage : image);
    item.SetFlag(TItemFlag::Expanded, !config.Peek("Closed").GetAsBoolean());
    item.SetColumnValue(1, TColumnValue::Text, CellText(node.Text()));
}

}  // namespace verifier
