#include "core/UnitResourceCenter/EmbeddedBag.h"

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

constexpr std::string_view EndMark = "\r\n.";

}  // namespace

std::string EncodeBag(const TXmlDoc& bag) {
    return EncodeString(bag.SaveToString(), TEncoding::ZlibBase64).append(EndMark);
}

void LoadBag(TXmlDoc& bag, std::string_view embedded) {
    const std::size_t end = embedded.find(EndMark);
    const std::optional<std::string> text =
        end == std::string_view::npos ? std::nullopt : TryDecodeText(embedded.substr(0, end), TEncoding::ZlibBase64);
    if (!text || !bag.TryLoadFromString(*text)) {
        bag.Clear();
    }
}
