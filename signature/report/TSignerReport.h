#pragma once

#include <array>
#include <string>
#include <string_view>

#include "signature/report/TStatus.h"

class TSignedDataReport;
class TXmlDoc;

/// The verdicts under a signer's `Signature`, in their order there.
enum class TCheck { Integrity, Status, ContentValidation, ContentTypeValidation, ChainValidation, TimestampValidation };

enum class TMomentType { SignedAttribute, Timestamp };

/// One `Signer` of a report, while its checks run.
class TSignerReport {
public:
    /// Appends the node, with no check run.
    explicit TSignerReport(TSignedDataReport& report);

    TSignedDataReport& Report() const { return FReport; }
    TXmlDoc& Node() const { return FNode; }

    TStatus Verdict(TCheck check) const { return FVerdicts.at(static_cast<std::size_t>(check)); }
    bool Passed(TCheck check) const { return Verdict(check) == TStatus::OK; }
    void SetVerdict(TCheck check, TStatus status);

    /// For a check that may run several times: no success makes up for an earlier failure.
    void Record(TCheck check, bool passed);

    /// Reports a problem, and notes under the signer's own `Exceptions` that it is this signer's.
    void AddException(TStatus status);

    void SetChainFailure(TStatus status);

    /// Offers a signing moment. A timestamp's wins over the one that the signer claims, and otherwise the earlier wins.
    void SetSignatureMoment(std::string_view moment, TMomentType type);
    bool HasMoment() const { return !FMoment.empty(); }

    /// False when the signing moment is unknown.
    bool SignedAtOrAfter(std::string_view moment) const;

private:
    TSignedDataReport& FReport;
    TXmlDoc& FNode;
    std::array<TStatus, 6> FVerdicts{};
    std::string FMoment;
    TMomentType FMomentType = TMomentType::SignedAttribute;
};
