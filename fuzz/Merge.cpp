#include "signature/cms/Merge.h"

#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "fuzz/Fuzz.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitAsn1/Der.h"

namespace {

/// An edit that answers false has changed nothing, and one that answers true leaves a file that reads whole.
template <class TEdit>
void Check(std::string_view file, TEdit edit) {
    const auto tree = ReadDer(file);
    const std::string before = DerOf(*tree);
    const bool changed = edit(*tree);
    const std::string after = DerOf(*tree);
    Require(changed ? after != before && IsIntact(*ReadDer(after)) : after == before);
}

}  // namespace

/// The input is a signed file, followed by what is merged into it.
void Fuzz(std::string_view input) {
    static const TSignatureEngine engine;
    const std::string der = BytesToHex(input);
    std::string_view rest = der;
    TXmlDoc file;
    DerToTree(file, rest);
    const auto other = ReadDer(rest);

    TXmlDoc log;
    Check(der, [&](TXmlDoc& tree) { return MergeSignedData(tree, *other, &log) > 0; });
    Check(der, [&](TXmlDoc& tree) { return MergeDownload(tree, *other, &log) > 0; });
    Check(der, [&](TXmlDoc& tree) { return AddTimestampToken(tree, *other); });
    MergeSignedData(file, file);
    DetachSignedContent(file);
}
