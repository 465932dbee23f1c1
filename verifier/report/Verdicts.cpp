#include "verifier/report/Verdicts.h"

#include <algorithm>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "signature/report/Values.h"

namespace verifier {

namespace {

bool IsTolerated(std::string_view word) {
    using enum TStatus;
    constexpr TStatus Tolerated[] = {MissingUsageKeyEncipherment, MissingUsageNonRepudiation,
                                     MissingUsageDigitalSignature};
    return std::ranges::count(Tolerated, word, StatusWord) > 0;
}

/// The verdicts that `Integrity` joins.
bool FailsOnlyForToleratedUsage(const TXmlDoc& verdicts) {
    const TXmlDoc& timestamp = verdicts.Peek("TimestampValidation");
    return IsTolerated(verdicts.Peek("ChainValidation").Text()) && IsOK(verdicts.Peek("Status")) &&
           IsOK(verdicts.Peek("ContentValidation")) && IsOK(verdicts.Peek("ContentTypeValidation")) &&
           (IsOK(timestamp) || timestamp.Text() == StatusWord(TStatus::None));
}

}  // namespace

bool HasException(const TXmlDoc& signer, TStatus status) {
    return signer.Peek("Exceptions").HasChild(StatusWord(status));
}

bool LacksSigningUsage(const TXmlDoc& signer) {
    return HasException(signer, TStatus::MissingUsageDigitalSignature) &&
           HasException(signer, TStatus::MissingUsageNonRepudiation);
}

bool IsSound(const TXmlDoc& signer) {
    const TXmlDoc& verdicts = signer.Peek("Signature");
    return (IsOK(verdicts.Peek("Integrity")) || FailsOnlyForToleratedUsage(verdicts)) && !LacksSigningUsage(signer) &&
           std::ranges::all_of(signer.Peek("Exceptions").Children(), IsTolerated, &TXmlDoc::Name);
}

}  // namespace verifier
