#include "signature/report/Timestamps.h"

#include "signature/report/TSignedDataReport.h"
#include "signature/report/TSignerReport.h"
#include "signature/report/TstInfo.h"
#include "signature/report/Values.h"

namespace {

/// A token's signer may carry a token in turn. One that lies deeper than this fails unread.
constexpr int MaxTokenDepth = 4;

/// A token bears the authority's signature and no other (RFC 3161, 2.4.2).
bool HasOneIntactSigner(const TXmlDoc& tokenReport) {
    const TXmlDoc& signers = tokenReport.Peek("Signers");
    const TXmlDoc& verdicts = signers.Peek("Signer\\Signature");
    return signers.ChildCount() == 1 && !tokenReport.Peek("Header").HasChild("SkippedSigners") &&
           IsOK(verdicts.Peek("Status")) && IsOK(verdicts.Peek("ContentValidation")) &&
           IsOK(verdicts.Peek("ContentTypeValidation"));
}

void RejectToken(TSignerReport& signer) {
    signer.AddException(TStatus::TimestampCheckConstraint);
    signer.Record(TCheck::TimestampValidation, false);
}

/// The words join the outer report's. The token's own signer keeps them as its `Exceptions`.
void MoveExceptionsUp(const TSignedDataReport& token, TSignerReport& signer) {
    for (const TStatus status : token.Exceptions()) {
        signer.Report().AddReportException(status);
    }
    token.Node().DeleteChild("Header\\Exceptions");
    signer.Record(TCheck::TimestampValidation, token.Exceptions().empty());
}

}  // namespace

void CheckTimestamp(const TXmlDoc& token, std::string_view signature, TSignerReport& signer, TXmlDoc& timestamp) {
    Put(timestamp, "Status", TStatus::Failed);
    if (signer.Report().TokenDepth() == MaxTokenDepth) {
        RejectToken(signer);
        return;
    }
    TSignedDataReport nested(token, timestamp.AddChild(), signer.Report());
    const bool wellFormed = nested.Build(false);
    if (wellFormed && TokenCounts(nested.Node(), signature)) {
        Put(timestamp, "Status", TStatus::OK);
        signer.SetSignatureMoment(nested.TstInfo()->Peek("Stamp\\Moment").Text(), TMomentType::Timestamp);
    } else {
        RejectToken(signer);
    }
    if (wellFormed) {
        MoveExceptionsUp(nested, signer);
    }
}

bool TokenCounts(const TXmlDoc& tokenReport, std::string_view signature) {
    const TXmlDoc& tstInfo = tokenReport.Peek("Content\\Data\\TST");
    return HasOneIntactSigner(tokenReport) && !tstInfo.Peek("Stamp\\Moment").Text().empty() &&
           StampsSignature(tstInfo, signature);
}
