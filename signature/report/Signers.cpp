#include "signature/report/Signers.h"

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/Attributes.h"
#include "signature/report/Chains.h"
#include "signature/report/TSignedDataReport.h"
#include "signature/report/TSignerReport.h"
#include "signature/report/Values.h"

namespace {

/// RFC 5652, 5.3.
struct TSignerInfoFields {
    explicit TSignerInfoFields(const TXmlDoc& info)
        : Identifier(info.Peek(1)),
          DigestAlgorithm(AlgorithmOf(info.Peek(2))),
          SignedAttributes(info.Peek(3).Name() == "CONTEXT" ? &info.Peek(3) : nullptr),
          SignatureAlgorithm(AlgorithmOf(info.Peek(info.Peek(-2).Name() == "SEQUENCE" ? -2 : -3))),
          Signature(info.Peek(info.Peek(-1).Name() == "OCTETSTRING" ? -1 : -2)),
          UnsignedAttributes(info.Peek(-1).Name() == "161" ? &info.Peek(-1) : nullptr) {}

    const TXmlDoc& Identifier;
    std::string_view DigestAlgorithm;
    const TXmlDoc* SignedAttributes;
    std::string_view SignatureAlgorithm;
    const TXmlDoc& Signature;
    const TXmlDoc* UnsignedAttributes;
};

class TSignerCheck {
public:
    TSignerCheck(const TXmlDoc& signerInfo, TSignedDataReport& report)
        : FFields(signerInfo), FDigestKind(FindOidIndex(FFields.DigestAlgorithm, DigestOids)), FSigner(report) {}

    void Run() {
        CheckSignedAttributes();
        WriteSignature();
        const TKnownCertificate* certificate = FindCertificate();
        if (FFields.UnsignedAttributes) {
            ReadUnsignedAttributes(*FFields.UnsignedAttributes, OctetsOf(FFields.Signature), FSigner);
        }
        TakeAuthorityMoment();
        ValidateChain(certificate, FSigner);
        CheckSignature(certificate);
        Conclude();
    }

private:
    void CheckSignedAttributes();
    void WriteSignature();
    const TKnownCertificate* FindCertificate() const;
    void TakeAuthorityMoment();
    void CheckSignature(const TKnownCertificate* certificate);
    std::optional<TStatus> WhyUncheckable(const TKnownCertificate* certificate) const;
    void Conclude();

    TSignerInfoFields FFields;
    std::optional<TDigestKind> FDigestKind;
    TSignerReport FSigner;
    std::string FSignedDigest;
};

void TSignerCheck::CheckSignedAttributes() {
    if (!FFields.SignedAttributes) {
        return;
    }
    ReadSignedAttributes(*FFields.SignedAttributes, FDigestKind, FSigner);
    if (FDigestKind) {
        // What was signed is the attributes as a SET, in their stored order (RFC 5652, 5.4).
        const TDerNode set = DerLeaf("SET", DerOfChildren(*FFields.SignedAttributes));
        FSignedDigest = HashEncodedText(DerOf(*set), *FDigestKind, TEncoding::Hex);
        Put(FSigner.Node(), "Signature\\Signed\\HashAlgorithm", FFields.DigestAlgorithm);
        Put(FSigner.Node(), "Signature\\Signed\\Hash", FSignedDigest);
    }
}

void TSignerCheck::WriteSignature() {
    const std::string_view value = OctetsOf(FFields.Signature);
    TXmlDoc& signature = FSigner.Node().Item("Signature");
    Put(signature, "Algorithm", FFields.SignatureAlgorithm);
    Put(signature, "Value", value);
    Put(signature, "HashAlgorithm", OidSha1);
    Put(signature, "Hash", HashEncodedText(value, TDigestKind::Sha1, TEncoding::Hex));
}

/// The signer's identifier is not signed, so a signed digest of the certificate overrules it (RFC 2634, 5.4).
const TKnownCertificate* TSignerCheck::FindCertificate() const {
    const std::string& hash = FSigner.Node().Peek("SignedAttributes\\SigningCertificate").Text();
    const TCertificatePool& pool = FSigner.Report().Pool();
    return hash.empty() ? pool.FindByIssuerAndSerialNumber(FFields.Identifier) : pool.FindByHash(hash);
}

/// A timestamp authority need not add a signing time: it has signed the moment in its TSTInfo (RFC 3161, 2.4.2).
void TSignerCheck::TakeAuthorityMoment() {
    const TXmlDoc* tstInfo = FSigner.Report().TstInfo();
    if (tstInfo && !FSigner.HasMoment()) {
        FSigner.SetSignatureMoment(tstInfo->Peek("Stamp\\Moment").Text(), TMomentType::Timestamp);
    }
}

void TSignerCheck::CheckSignature(const TKnownCertificate* certificate) {
    if (const std::optional<TStatus> obstacle = WhyUncheckable(certificate)) {
        FSigner.SetVerdict(TCheck::Status, *obstacle);
        if (obstacle != TStatus::SigningCertificateNotFound) {  // which the chain has reported
            FSigner.AddException(*obstacle);
        }
        return;
    }
    const std::string key = certificate->KeyText.value_or(std::string());
    FSigner.SetVerdict(TCheck::Status,
                       CheckRsaSignature(OctetsOf(FFields.Signature), key, FSignedDigest, FFields.DigestAlgorithm));
    if (!FSigner.Passed(TCheck::Status)) {
        FSigner.AddException(TStatus::SignatureCheckConstraint);
    }
}

std::optional<TStatus> TSignerCheck::WhyUncheckable(const TKnownCertificate* certificate) const {
    if (FFields.SignatureAlgorithm != OidRsaEncryption) {
        return TStatus::SigningAlgorithmUnrecognized;
    }
    if (!FFields.SignedAttributes || !FDigestKind) {
        return TStatus::HashAlgorithmUnrecognized;
    }
    if (!certificate) {
        return TStatus::SigningCertificateNotFound;
    }
    if (!certificate->KeyText) {
        return TStatus::SigningCertificateStructureUnrecognized;
    }
    return std::nullopt;
}

void TSignerCheck::Conclude() {
    using enum TCheck;
    const bool contentFits = FSigner.Passed(ContentValidation) && FSigner.Passed(ContentTypeValidation);
    const bool intact = contentFits && FSigner.Passed(Status) && FSigner.Passed(ChainValidation) &&
                        FSigner.Verdict(TimestampValidation) != TStatus::Failed;
    FSigner.Record(Integrity, intact);

    // Content that could not be compared at all has been reported under a word of its own.
    const bool compared = FSigner.Report().Content().Size() > 0 && FFields.SignedAttributes && FDigestKind;
    if (compared && !contentFits) {
        FSigner.AddException(TStatus::Failed);
    }
}

}  // namespace

bool IsSignerInfo(const TXmlDoc& signerInfo) {
    return signerInfo.ChildCount() >= 5 && BeginsWithKinds(signerInfo, {"INTEGER", "SEQUENCE", "SEQUENCE"});
}

void CheckSigner(const TXmlDoc& signerInfo, TSignedDataReport& report) {
    TSignerCheck(signerInfo, report).Run();
}
