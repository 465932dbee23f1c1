#include "signature/UnitAsn1/Der.h"

#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "fuzz/Fuzz.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "tests/support/TFakeClock.h"

void Fuzz(std::string_view input) {
    TFakeClock clock;
    clock.Bias = static_cast<int>(input.size() % 53) * 30 - 840;

    const std::string der = BytesToHex(input);
    std::string_view rest = der;
    if (TXmlDoc tree; DerToTree(tree, rest) > 0) {
        const std::string read = der.substr(0, der.size() - rest.size());
        Require(TreeToDer(tree) == read && ReadDerBytes(input)->SaveToString() == tree.SaveToString());
        TXmlDoc copy;
        Require(copy.TryLoadFromString(tree.SaveToString()) && TreeToDer(copy) == read);
    }

    // A file may hold text in place of octets.
    std::string text(input);
    NormalizeDerHex(text);
    const std::string written = DerOf(*ReadDer(text));
    Require(DerOf(*ReadDer(written)) == written);
}
