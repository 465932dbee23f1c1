#include "signature/TSignatureEngine.h"

#include "signature/UnitAsn1/Der.h"
#include "signature/UnitOpenSSL/TCryptHash.h"

std::optional<std::string> TSignatureEngine::TreeToDer(const TXmlDoc& tree) const {
    return ::TreeToDer(tree);
}

std::int64_t TSignatureEngine::DerToTree(TXmlDoc& node, std::string_view der) const {
    return ::DerToTree(node, der);
}

std::string TSignatureEngine::Md5Text(std::string_view text) const {
    return HashText(text, TDigestKind::Md5);
}
