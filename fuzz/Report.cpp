#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "fuzz/Fuzz.h"
#include "signature/TSignatureEngine.h"
#include "signature/report/SignedDataReport.h"
#include "signature/report/TSignedContent.h"

namespace {

/// The keys behind the corpus are gone. They signed this text, and timestamps.
bool WasEverSigned(const TSignedContent& content) {
    return content.Type() == OidTstInfo || (content.Type() == OidData && content.Bytes() == "Pay 100 to Bob.");
}

}  // namespace

void Fuzz(std::string_view input) {
    static const TSignatureEngine engine;
    const auto file = NewXmlDocFromDer(BytesToHex(input));
    TXmlDoc report;
    BuildSignedDataReport(*file, report, {.CopyContent = true});

    const bool valid = report.Peek("Header\\Status").Text() == "OK";
    Require(valid != report.Peek("Header\\Exceptions").HasChildren());
    Require(!valid || report.Peek("Signers").HasChildren());
    for (const TXmlDoc& signer : report.Peek("Signers").Children()) {
        const bool intact = signer.Peek("Signature\\Integrity").Text() == "OK";
        Require(intact ? WasEverSigned(TSignedContent(*file)) : !valid);
    }
}
