#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Hex.h"
#include "platform/system/Files.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Kinds.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/UnitAsn1/TDerWriter.h"
#include "signature/UnitOID.h"
#include "signature/cms/SignedAttributes.h"
#include "signature/cms/SigningRequest.h"
#include "signature/stores/UnitCAPICOM.h"

namespace {

struct TDigest {
    std::string_view Oid;
    TCapiHashIndex Index;
};

TDigest DigestOf(const TXmlDoc& request) {
    const std::string& oid = request.PeekAttributeText("Hash");
    if (oid == OidMd4) {
        return {OidMd4, TCapiHashIndex::Md4};
    }
    return oid == OidMd5 ? TDigest{OidMd5, TCapiHashIndex::Md5} : TDigest{OidSha1, TCapiHashIndex::Sha1};
}

std::string_view ContentTypeOf(const TXmlDoc& request) {
    const std::string_view type = request.PeekAttributeText("Type");
    return type.empty() ? OidData : type;
}

/// A file that can be used counts instead of the code, which a descriptor would otherwise try first.
void DescribeCertificate(const TXmlDoc& request, TXmlDoc& descriptor) {
    const std::string& fileName = request.PeekAttributeText("CertificateFileName");
    const std::string& password = request.PeekAttributeText("CertificateFilePwd");
    if (!password.empty() && FileExists(fileName)) {
        descriptor.SetAttributeText("FileName", fileName);
        descriptor.SetAttributeText("FilePwd", password);
    } else {
        descriptor.SetAttributeText("Code", request.PeekAttributeText("CertificateCode"));
    }
}

/// Null unless the certificate begins with its version, so that the two stand where they are expected.
TDerNode IssuerAndSerialNumber(std::string_view certificateBytes) {
    const TDerNode certificate = ReadDerBytes(certificateBytes);
    const TCertificateFields fields(*certificate);
    if (fields.Tbs.Peek(0).Name() != "CONTEXT" || fields.SerialNumber.Name() != "INTEGER" ||
        fields.Issuer.Name() != "SEQUENCE") {
        return nullptr;
    }
    return DerSequence(DerCopy(fields.Issuer), DerCopy(fields.SerialNumber));
}

class TSignedDataBuilder {
public:
    TSignedDataBuilder(const TXmlDoc& request, std::string_view contentHex)
        : FRequest(request), FDigest(DigestOf(request)), FContentType(ContentTypeOf(request)), FContent(contentHex) {}

    std::optional<std::string> Build() {
        const TDerNode signerInfo = FindSigner() ? SignerInfo() : nullptr;
        return signerInfo ? std::optional(ContentInfo(DerOf(*signerInfo))) : std::nullopt;
    }

private:
    bool FindSigner() {
        DescribeCertificate(FRequest, FDescriptor);
        TXmlDoc chain;
        if (!RefreshCertificateDescriptor(FDescriptor) || !BuildChain(FDescriptor, &chain)) {
            return false;
        }
        for (const TXmlDoc& certificate : chain.Children()) {
            FChain.push_back(DecodeBase64(certificate.PeekAttributeText("Data")));
        }
        return !FChain.empty();
    }

    TDerNode SignerInfo() const {
        TDerNode signerId = IssuerAndSerialNumber(FChain.front());
        TDerNode attributes = signerId ? SignedAttributes() : nullptr;
        const std::string signature = attributes ? Sign(DerOf(*attributes)) : std::string();
        if (signature.empty()) {
            return nullptr;
        }
        attributes->SetName("CONTEXT");  // signed as a SET, stored as [0] (RFC 5652, 5.4)
        return DerSequence(DerLeaf("INTEGER", "1"), std::move(signerId), DerAlgorithm(FDigest.Oid),
                           std::move(attributes), DerAlgorithm(OidRsaEncryption), DerOctetString(signature));
    }

    TDerNode SignedAttributes() const {
        const std::optional<std::string> contentDigest = HashHexWithCertificate(FDescriptor, FContent, FDigest.Index);
        if (!contentDigest) {
            return nullptr;
        }
        const std::string certificateDigest =
            HashWithCertificate(FDescriptor, FChain.front(), TCapiHashIndex::Sha1).value_or("");
        return BuildSignedAttributes(FRequest, {FContentType, *contentDigest, certificateDigest});
    }

    std::string Sign(std::string_view der) const {
        return SignWithCertificate(FDescriptor, FDigest.Index, HexToBytes(der)).value_or("");
    }

    /// Written without a tree, into which the content would have to be copied.
    std::string ContentInfo(std::string_view signerInfo) const {
        TDerWriter writer;
        writer.Element(SequenceTag, [&] {
            writer.Add(DerOf(*DerOid(OidSignedData)));
            writer.Element(ContextTag, [&] { WriteSignedData(writer, signerInfo); });
        });
        return std::move(writer).Finish();
    }

    void WriteSignedData(TDerWriter& writer, std::string_view signerInfo) const {
        writer.Element(SequenceTag, [&] {
            writer.Add(DerOf(*DerLeaf("INTEGER", FContentType == OidData ? "1" : "3")));
            writer.Add(DerOf(*DerSet(DerAlgorithm(FDigest.Oid))));
            writer.Element(SequenceTag, [&] { WriteEncapsulatedContent(writer); });
            writer.Element(ContextTag, [&] { WriteChain(writer); });
            writer.Element(SetTag, [&] { writer.Add(signerInfo); });
        });
    }

    void WriteEncapsulatedContent(TDerWriter& writer) const {
        writer.Add(DerOf(*DerOid(FContentType)));
        if (!FRequest.PeekAttribute("Dettached").GetAsBoolean()) {
            writer.Element(ContextTag, [&] { writer.Element(OctetStringTag, [&] { writer.Borrow(FContent); }); });
        }
    }

    void WriteChain(TDerWriter& writer) const {
        for (const std::string& certificate : FChain) {
            writer.Add(BytesToHex(certificate));
        }
    }

    const TXmlDoc& FRequest;
    TDigest FDigest;
    std::string_view FContentType;
    std::string_view FContent;  ///< hexadecimal
    TXmlDoc FDescriptor;
    std::vector<std::string> FChain;  ///< the octets of each certificate, the signer's first
};

}  // namespace

std::optional<std::string> BuildSignedData(const TXmlDoc& request) {
    const std::string& content = request.PeekAttributeText("Content");
    const bool isHex = request.PeekAttribute("Binary").GetAsBoolean();
    if (isHex && IsUpperHex(content)) {
        return TSignedDataBuilder(request, content).Build();
    }
    return TSignedDataBuilder(request, isHex ? BytesToHex(HexToBytes(content)) : BytesToHex(content)).Build();
}
