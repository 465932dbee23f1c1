#include "signature/report/TSignerReport.h"

#include "core/UnitUtils/LocaleDateTime.h"
#include "signature/report/TSignedDataReport.h"
#include "signature/report/Values.h"

namespace {

constexpr std::array<std::string_view, 6> CheckNames{
    "Integrity", "Status", "ContentValidation", "ContentTypeValidation", "ChainValidation", "TimestampValidation",
};

}  // namespace

TSignerReport::TSignerReport(TSignedDataReport& report)
    : FReport(report), FNode(Append(report.Node().Item("Signers"), "Signer")) {
    using enum TCheck;
    for (const TCheck check : {Integrity, Status, ContentValidation, ContentTypeValidation, ChainValidation}) {
        SetVerdict(check, TStatus::Unknown);
    }
    SetVerdict(TimestampValidation, TStatus::None);
}

void TSignerReport::SetVerdict(TCheck check, TStatus status) {
    const auto position = static_cast<std::size_t>(check);
    FVerdicts.at(position) = status;
    Put(FNode.Item("Signature"), CheckNames.at(position), status);
}

void TSignerReport::Record(TCheck check, bool passed) {
    SetVerdict(check, passed && Verdict(check) != TStatus::Failed ? TStatus::OK : TStatus::Failed);
}

void TSignerReport::AddException(TStatus status) {
    FReport.AddReportException(status);
    FNode.Item("Exceptions").ChildNamed(StatusWord(status));
}

void TSignerReport::SetChainFailure(TStatus status) {
    AddException(status);
    SetVerdict(TCheck::ChainValidation, status);
}

void TSignerReport::SetSignatureMoment(std::string_view moment, TMomentType type) {
    const bool outranks = FMomentType == TMomentType::SignedAttribute && type == TMomentType::Timestamp;
    if (!HasMoment() || outranks || IsBefore(moment, FMoment)) {
        FMoment = moment;
        FMomentType = type;
        Put(FNode, "Signature\\Moment", moment);
        Put(FNode, "Signature\\MomentType", type == TMomentType::Timestamp ? "TST" : "SignedAttribute");
        Put(FNode, "Signature\\MomentUser", FormatStoredDateTime(moment));
    }
}

bool TSignerReport::SignedAtOrAfter(std::string_view moment) const {
    return HasMoment() && !IsBefore(FMoment, moment);
}
