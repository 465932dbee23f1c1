#include "verifier/report/SignatureBranch.h"

#include "signature/UnitOID.h"
#include "signature/report/TOidName.h"
#include "signature/report/Values.h"
#include "verifier/report/Lines.h"
#include "verifier/report/Verdicts.h"

namespace verifier {

namespace {

constexpr TOidName PolicyClasses[] = {
    {"2.16.76.1.7.1.1", "ICPBrasilCPPolicy"}, {"2.16.76.1.7.1.2", "ICPBrasilTPolicy"},
    {"2.16.76.1.7.1.3", "ICPBrasilRPolicy"},  {"2.16.76.1.7.1.4", "ICPBrasilCPolicy"},
    {"2.16.76.1.7.1.5", "ICPBrasilAPolicy"},
};

std::string_view PolicyClass(std::string_view id) {
    for (const auto& [arc, name] : PolicyClasses) {
        if (OidIsUnder(id, arc)) {
            return name;
        }
    }
    return id;
}

void AddSignatureReasons(const TXmlDoc& signer, TXmlDoc& branch) {
    if (!IsOK(signer.Peek("Signature\\Status"))) {
        AddReason(branch, "SignatureFailed");
    }
    for (const TStatus status : {TStatus::SigningCertificateNotFound, TStatus::CmsSignerInfoAttributeStructureFailed}) {
        if (HasException(signer, status)) {
            AddReason(branch, std::string(StatusWord(status)));
        }
    }
}

/// Signers may digest the content in different ways, so only the signer's own verdicts can tell.
void AddContentReason(const TXmlDoc& content, const TXmlDoc& verdicts, TXmlDoc& branch) {
    if (content.Peek("Size").GetAsInt64() == 0) {
        AddReason(branch, "MissingContent");
    } else if (!IsOK(verdicts.Peek("ContentValidation")) || !IsOK(verdicts.Peek("ContentTypeValidation"))) {
        AddReason(branch, "InvalidContent");
    }
}

void AddAttribute(const TXmlDoc& attribute, TXmlDoc& branch) {
    const std::string& word = attribute.Name();
    if (word == "SigningTime") {
        Append(branch, word, attribute.Peek("MomentUser").Text());
    } else if (word == "Policy") {
        Append(branch, word, PolicyClass(attribute.Peek("ID").Text()));
    } else if (word == "CapicomDocumentName" || word == "CapicomDocumentDescription" || word == "Commitment") {
        branch.AddCopy(attribute);
    }
}

}  // namespace

TXmlDoc& BuildSignatureBranch(const TXmlDoc& report, const TXmlDoc& signer, TXmlDoc& parent) {
    TXmlDoc& branch = parent.AddChild(NewBranch("SignatureValid"));
    AddSignatureReasons(signer, branch);
    AddContentReason(report.Peek("Content"), signer.Peek("Signature"), branch);
    for (const TXmlDoc& attribute : signer.Peek("SignedAttributes").Children()) {
        if (HasRoom(branch)) {
            AddAttribute(attribute, branch);
        }
    }
    AddAlgorithms(signer, branch);
    return branch;
}

void AddAlgorithms(const TXmlDoc& signer, TXmlDoc& branch) {
    Append(branch, "SignatureHashAlgorithm", signer.Peek("Signature\\Signed\\HashAlgorithm").Text());
    Append(branch, "SignatureAlgorithm", signer.Peek("Signature\\Algorithm").Text());
}

}  // namespace verifier
