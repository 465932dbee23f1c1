#include "verifier/report/ReportList.h"

#include <set>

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

class TListBuilder {
public:
    TListBuilder(const TXmlDoc& report, TXmlDoc& root) : FReport(report), FRoot(root) {}

    void Build() {
        FRoot.SetName("RootValid");
        FRoot.SetText(FReport.Peek("Header\\Document").Text());
        for (const TXmlDoc& position : FReport.Peek("Header\\SkippedSigners").Children()) {
            FSkipped.insert(position.GetAsInteger());
        }
        for (const TXmlDoc& signer : FReport.Peek("Signers").Children()) {
            AddMalformedSigners();
            AddSigner(signer);
        }
        AddMalformedSigners();
        if (!FRoot.HasChildren()) {
            AddReason(FRoot, "NoSigner");
        }
    }

private:
    void AddMalformedSigners();
    void AddSigner(const TXmlDoc& signer);
    void Conclude(TXmlDoc& signerNode);
    TXmlDoc& AddTimestamp(const TXmlDoc& timestamp, TXmlDoc& parent) const;
    void AddAuthority(const TXmlDoc& tokenSigner, TXmlDoc& node) const;

    const TXmlDoc& FReport;
    TXmlDoc& FRoot;
    std::set<int> FSkipped;
    int FLineCount = 0;
};

/// Those that come next in the file. They have no name but their number.
void TListBuilder::AddMalformedSigners() {
    while (FSkipped.contains(FRoot.ChildCount())) {
        TXmlDoc& node = AddBranch(FRoot, "SignerValid");
        SetValueAsName(node, "#" + std::to_string(FRoot.ChildCount()));
        AddReason(node, "CmsSignerInfoStructureFailed");
        Conclude(node);
    }
}

void TListBuilder::AddSigner(const TXmlDoc& signer) {
    TXmlDoc& node = AddBranch(FRoot, "SignerValid");
    Escalate(BuildSignatureBranch(FReport, signer, node));
    if (TXmlDoc* certificate = BuildChainBranch(FReport, signer, node)) {
        SetValueAsName(node, certificate->Peek("CN").Text());
        Escalate(*certificate);
    }
    for (const TXmlDoc& attribute : signer.Peek("UnsignedAttributes").Children()) {
        if (attribute.Name() == "Timestamp") {
            Escalate(AddTimestamp(attribute, node));
        }
    }
    AlertUnlessSound(signer, node);
    Conclude(node);
}

void TListBuilder::Conclude(TXmlDoc& signerNode) {
    Escalate(signerNode);
    if (FLineCount < MaxLines) {
        FLineCount += CountLines(signerNode);
    } else {
        signerNode.DeleteChildren();
        Append(signerNode, "DetailsOmitted");
    }
}

/// Nothing is shown of a token that failed: anybody may have written its date.
TXmlDoc& TListBuilder::AddTimestamp(const TXmlDoc& timestamp, TXmlDoc& parent) const {
    TXmlDoc& node = AddBranch(parent, "TimestampValid");
    const TXmlDoc& token = timestamp.Peek("SignedDataReport");
    const TXmlDoc& tokenSigner = token.Peek("Signers\\Signer");
    if (IsOK(timestamp.Peek("Status")) && IsOK(tokenSigner.Peek("Signature\\Status"))) {
        AddStampFields(token.Peek("Content\\Data\\TST"), node);
        AddAuthority(tokenSigner, node);
    } else {
        AddReason(node, "TimestampFailed");
    }
    return node;
}

void TListBuilder::AddAuthority(const TXmlDoc& tokenSigner, TXmlDoc& node) const {
    AddAlgorithms(tokenSigner, node);
    if (TXmlDoc* certificate = BuildChainBranch(FReport, tokenSigner, node)) {
        certificate->SetName("TSA" + certificate->Name());
        certificate->SetText(certificate->Peek("CN").Text());
        Escalate(*certificate);
    }
    AlertUnlessSound(tokenSigner, node);
}

}  // namespace

void BuildReportList(const TXmlDoc& report, TXmlDoc& list) {
    list.Clear();
    TListBuilder(report, list).Build();
}

}  // namespace verifier
