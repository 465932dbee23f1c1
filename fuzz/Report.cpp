#include <algorithm>

#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "fuzz/Fuzz.h"
#include "signature/TSignatureEngine.h"
#include "signature/report/SignedDataReport.h"
#include "signature/report/TSignedContent.h"
#include "verifier/report/ReportList.h"

namespace {

/// The keys behind the corpus are gone. They signed this text, and timestamps.
bool WasEverSigned(const TSignedContent& content) {
    return content.Type() == OidTstInfo || (content.Type() == OidData && content.Bytes() == "Pay 100 to Bob.");
}

bool IsToleratedUsage(const TXmlDoc& word) {
    return word.Name() == "MissingUsageKeyEncipherment" || word.Name() == "MissingUsageNonRepudiation" ||
           word.Name() == "MissingUsageDigitalSignature";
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

    TXmlDoc list;
    verifier::BuildReportList(report, list);
    if (list.Name() != "RootAlert") {
        Require(WasEverSigned(TSignedContent(*file)) && report.Peek("Signers").HasChildren());
        Require(std::ranges::all_of(report.Peek("Header\\Exceptions").Children(), IsToleratedUsage));
    }
}
