#include "verifier/report/ReportList.h"

#include <limits>
#include <vector>

#include "core/UnitXmlDoc/Walk.h"
#include "signature/report/Values.h"
#include "verifier/report/CertificateBranch.h"
#include "verifier/report/Lines.h"
#include "verifier/report/SignatureBranch.h"
#include "verifier/report/Verdicts.h"

namespace verifier {

namespace {

/// Enough for thousands of signers. Each repeats its whole chain, so a small file could otherwise fill the memory.
constexpr int MaxLines = 100'000;

int CountLines(const TXmlDoc& branch) {
    int count = 0;
    Walk(branch, [&count](const TXmlDoc&, std::size_t) { return ++count > 0; });
    return count;
}

/// The last guard: whatever the engine holds against a signer is an alert, also when no branch has a line for it.
void AlertUnlessSound(const TXmlDoc& signer, TXmlDoc& node) {
    if (!IsAlert(node) && !IsSound(signer)) {
        AddReason(node, "IntegrityFailed");
    }
}

void AddStampFields(const TXmlDoc& tstInfo, TXmlDoc& node) {
    const std::string& time = tstInfo.Peek("Stamp\\MomentUser").Text();
    const auto part = [&tstInfo](std::string_view unit) { return tstInfo.Peek("Precision").Peek(unit).Text(); };
    const std::string precision = part("Seconds") + "." + part("Mili") + "." + part("Micro");
    Append(node, "StampSerial", tstInfo.Peek("SerialNumber").Text());
    Append(node, "StampTime", time);
    Append(node, "StampPrecision", precision);
    node.SetText(time + " +/- " + precision);
}

void AddAuthority(const TXmlDoc& report, const TXmlDoc& tokenSigner, TXmlDoc& node) {
    AddAlgorithms(tokenSigner, node);
    if (TXmlDoc* certificate = BuildChainBranch(report, tokenSigner, node)) {
        certificate->SetName("TSA" + certificate->Name());
        certificate->SetText(certificate->Peek("CN").Text());
        Escalate(*certificate);
    }
    AlertUnlessSound(tokenSigner, node);
}

/// Nothing is shown of a token that failed: anybody may have written its date.
TXmlDoc& BuildTimestampBranch(const TXmlDoc& report, const TXmlDoc& timestamp, TXmlDoc& parent) {
    TXmlDoc& node = parent.AddChild(NewBranch("TimestampValid"));
    const TXmlDoc& token = timestamp.Peek("SignedDataReport");
    const TXmlDoc& tokenSigner = token.Peek("Signers\\Signer");
    if (IsOK(timestamp.Peek("Status")) && IsOK(tokenSigner.Peek("Signature\\Status"))) {
        AddStampFields(token.Peek("Content\\Data\\TST"), node);
        AddAuthority(report, tokenSigner, node);
    } else {
        AddReason(node, "TimestampFailed");
    }
    return node;
}

std::unique_ptr<TXmlDoc> SignerBranch(const TXmlDoc& report, const TXmlDoc& signer) {
    std::unique_ptr<TXmlDoc> node = NewBranch("SignerValid");
    Escalate(BuildSignatureBranch(report, signer, *node));
    if (TXmlDoc* certificate = BuildChainBranch(report, signer, *node)) {
        SetValueAsName(*node, certificate->Peek("CN").Text());
        Escalate(*certificate);
    }
    for (const TXmlDoc& attribute : signer.Peek("UnsignedAttributes").Children()) {
        if (attribute.Name() == "Timestamp" && HasRoom(*node)) {
            Escalate(BuildTimestampBranch(report, attribute, *node));
        }
    }
    AlertUnlessSound(signer, *node);
    return node;
}

/// It has no name but its number.
std::unique_ptr<TXmlDoc> MalformedSignerBranch(int position) {
    std::unique_ptr<TXmlDoc> node = NewBranch("SignerValid");
    SetValueAsName(*node, "#" + std::to_string(position + 1));
    AddReason(*node, "CmsSignerInfoStructureFailed");
    return node;
}

/// In the order of the file, with null for each that was too malformed to be checked.
std::vector<const TXmlDoc*> AllSigners(const TXmlDoc& report) {
    const TXmlDoc& checked = report.Peek("Signers");
    std::vector<const TXmlDoc*> signers;
    int taken = 0;
    const auto takeUpTo = [&](int position) {
        while (std::ssize(signers) < position && taken < checked.ChildCount()) {
            signers.push_back(&checked.Peek(taken++));
        }
    };
    for (const TXmlDoc& skipped : report.Peek("Header\\SkippedSigners").Children()) {
        takeUpTo(skipped.GetAsInteger());
        signers.push_back(nullptr);
    }
    takeUpTo(std::numeric_limits<int>::max());
    return signers;
}

}  // namespace

void BuildReportList(const TXmlDoc& report, TXmlDoc& list) {
    list.Clear();
    list.SetName("RootValid");
    list.SetText(report.Peek("Header\\Document").Text());

    const std::vector<const TXmlDoc*> signers = AllSigners(report);
    int lineCount = 0;
    for (int position = 0; const TXmlDoc* signer : signers) {
        std::unique_ptr<TXmlDoc> branch = signer ? SignerBranch(report, *signer) : MalformedSignerBranch(position);
        if (lineCount < MaxLines || (IsAlert(*branch) && !IsAlert(list))) {  // the first alert always has room
            lineCount += CountLines(*branch);
            Escalate(list.AddChild(std::move(branch)));
        }
        ++position;
    }
    if (signers.empty()) {
        AddReason(list, "NoSigner");
    } else if (list.ChildCount() < std::ssize(signers)) {
        Append(list, "SignersOmitted");
    }
}

}  // namespace verifier
