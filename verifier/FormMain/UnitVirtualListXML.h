#pragma once

#include <memory>
#include <string>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "widgets/UnitVirtualList/TVirtualListItemManager.h"

namespace verifier {

/// Owns a translated report list, and has an item for each of its lines: the name in the first column, the text in the
/// second. Attach a list once the items are there.
class TVirtualListXMLManager final : public TVirtualListItemManager {
public:
    /// Null leaves no items.
    void SetDocument(std::unique_ptr<TXmlDoc> document);
    void Rebuild();

private:
    void AddTree(TXmlDoc& node, const std::string& key, const std::string& parentKey);
    void AddLine(TXmlDoc& node, const std::string& key, const std::string& parentKey, const char* usualImage);

    std::unique_ptr<TXmlDoc> FDocument;
};

}  // namespace verifier
