#include "signer/workflow/TCurrentDocument.h"

#include <utility>

#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "signature/cms/Merge.h"
#include "signature/report/SignedDataReport.h"
#include "signer/workflow/FileNames.h"

namespace signer {
namespace {

std::string NameOf(const TXmlDoc& signer, const TXmlDoc& report) {
    const TXmlDoc* certificate = report.Peek("Certificates").TryFindChild(signer.Peek("Chain").Peek(0).Name());
    return certificate ? certificate->Peek("Subject\\CN").Text() : "";
}

std::string_view ImageOf(const TXmlDoc& signer) {
    if (signer.Peek("Signature\\Status").Text() != "OK") {
        return "SignatureUnknown";
    }
    return signer.Peek("Signature\\Integrity").Text() == "OK" ? "SignatureIntegrity" : "SignatureValid";
}

void CollectSignerPolicies(const TXmlDoc& signer, std::string& list) {
    for (const TXmlDoc& attribute : signer.Peek("SignedAttributes").Children()) {
        if (attribute.Name() == "Policy") {
            AppendWithSeparator(list, attribute.Peek("ID").Text(), ",");
        }
    }
}

void CollectSignerCommitments(const TXmlDoc& signer, std::string& list) {
    for (const TXmlDoc& attribute : signer.Peek("SignedAttributes").Children()) {
        if (attribute.Name() == "Commitment") {
            AppendWithSeparator(list, attribute.Text(), ",");
        }
    }
}

std::string CollectFromAll(const TXmlDoc& report, void (*collect)(const TXmlDoc& signer, std::string& list)) {
    std::string list;
    for (const TXmlDoc& signer : report.Peek("Signers").Children()) {
        collect(signer, list);
    }
    return list;
}

}  // namespace

std::unique_ptr<TCurrentDocument> TCurrentDocument::Open(const std::string& fileName) {
    if (!IsSignedFileName(fileName) || !FileExists(fileName)) {
        return nullptr;
    }
    std::unique_ptr<TXmlDoc> tree = LoadDerTree(fileName);
    return tree && !tree->Name().empty() ? std::make_unique<TCurrentDocument>(std::move(tree)) : nullptr;
}

TCurrentDocument::TCurrentDocument(std::unique_ptr<TXmlDoc> signedData)
    : FSignedData(std::move(signedData)), FWellFormed(BuildSignedDataReport(*FSignedData, FReport)) {}

std::vector<TSignerLine> TCurrentDocument::Signers() const {
    std::vector<TSignerLine> lines;
    if (FWellFormed) {
        for (const TXmlDoc& signer : FReport.Peek("Signers").Children()) {
            lines.push_back({NameOf(signer, FReport), ImageOf(signer)});
        }
    }
    return lines;
}

std::string TCurrentDocument::UsedPolicies() const {
    return CollectFromAll(FReport, CollectSignerPolicies);
}

std::string TCurrentDocument::UsedCommitments() const {
    return CollectFromAll(FReport, CollectSignerCommitments);
}

bool TCurrentDocument::HasContent() const {
    return FReport.Peek("Content\\Size").GetAsInt64() > 0;
}

/// The report that is kept has no copy of the content; this one lives no longer than it has to.
bool TCurrentDocument::FillContent(TXmlDoc& request) const {
    TXmlDoc report;
    BuildSignedDataReport(*FSignedData, report, {.CopyContent = true});
    return GetReportContent(report, request);
}

/// The signature holds the content too, so each form of it goes as soon as the next one stands.
std::optional<std::string> TCurrentDocument::MergedWith(std::string signature) const {
    std::unique_ptr<TXmlDoc> addition = NewXmlDocFromDer(signature);
    std::string().swap(signature);

    TXmlDoc result;
    result.CopyFrom(*FSignedData);
    if (MergeSignedData(result, *addition) == 0) {
        return std::nullopt;
    }
    addition.reset();

    std::string der = result.SaveToDer();
    return der.empty() ? std::nullopt : std::optional(std::move(der));
}

}  // namespace signer
