#include "signature/report/SignatureChecks.h"

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/UnitOpenSSL/TCryptKeyRSA.h"
#include "signature/report/Values.h"

namespace {

// In hexadecimal digits
constexpr std::size_t LongestKey = 2 * 4096;
constexpr std::size_t ShortestPadding = 2 * 5;

const TXmlDoc& InnerAlgorithm(const TXmlDoc& tree, TTemplate shape) {
    return shape == TTemplate::Crl ? TCrlFields(tree).Algorithm : TCertificateFields(tree).Algorithm;
}

}  // namespace

TStatus VerifyCertificateSignature(const TXmlDoc& certificate, const TXmlDoc& issuer) {
    return TSignedObject(certificate, TTemplate::Certificate).VerifySignedObject(PublicKeyText(issuer));
}

TStatus VerifyCrlSignature(const TXmlDoc& crl, const TXmlDoc& issuer) {
    return TSignedObject(crl, TTemplate::Crl).VerifySignedObject(PublicKeyText(issuer));
}

std::optional<std::string> PublicKeyText(const TXmlDoc& certificate) {
    if (!MatchTemplate(certificate, {TTemplate::Certificate})) {
        return std::nullopt;
    }
    // A key too long to be read is dropped here, so that it is not decoded anew for every signer that names it.
    const std::string& key = DerValue(TCertificateFields(certificate).PublicKey);
    return key.size() > LongestKey ? std::string() : RecodeText(key, TEncoding::Hex, TEncoding::Base64);
}

TStatus CheckRsaSignature(std::string_view signature, std::string_view keyText, std::string_view digest,
                          std::string_view digestOid) {
    const TRsaDecryption block = RsaPublicDecryptText(keyText, signature);
    if (!block.Succeeded) {
        const bool unreadable = block.Text == StatusWord(TStatus::SignatureUnrecognized);
        return unreadable ? TStatus::SignatureUnrecognized : TStatus::CryptError;
    }
    const std::string expected = BuildPkcs1Block(keyText, digest, digestOid);
    return !digest.empty() && !expected.empty() && block.Text == expected ? TStatus::OK : TStatus::Failed;
}

std::string BuildPkcs1Block(std::string_view keyText, std::string_view digest, std::string_view digestOid) {
    const std::string digestInfo = DerOf(*DerSequence(DerAlgorithm(digestOid), DerOctetString(digest)));
    if (keyText.empty()) {
        return digestInfo;
    }
    const std::string head = "0001";
    const std::string tail = "00" + digestInfo;
    const std::size_t length = 2 * RsaKeySize(keyText);
    if (length < head.size() + ShortestPadding + tail.size()) {
        return {};
    }
    return head + std::string(length - head.size() - tail.size(), 'F') + tail;
}

TStatus TSignedObject::VerifySignedObject(const std::optional<std::string>& issuerKey) const {
    auto verdict = FVerdicts.find(issuerKey);
    if (verdict == FVerdicts.end()) {
        verdict = FVerdicts.emplace(issuerKey, Verify(issuerKey)).first;
    }
    return verdict->second;
}

TStatus TSignedObject::Verify(const std::optional<std::string>& issuerKey) const {
    if (!FRecognized) {
        FRecognized = MatchTemplate(FTree, {FShape});
    }
    if (!*FRecognized) {
        return TStatus::StructureUnrecognized;
    }
    if (!issuerKey) {
        return TStatus::IssuerStructureUnrecognized;
    }
    // RFC 5280, 4.1.1.2 and 5.1.1.2: only the inner identifier is signed. Both have NULL parameters, by the template.
    const std::string_view algorithm = AlgorithmOf(FTree.Peek(1));
    if (algorithm != AlgorithmOf(InnerAlgorithm(FTree, FShape))) {
        return TStatus::SignatureAlgorithmNotMatch;
    }
    const std::optional<TDigestKind> kind = FindOidIndex(algorithm, RsaSignatureOids);
    if (!kind) {
        return TStatus::SignatureAlgorithmUnrecognized;
    }
    if (!FDigest) {
        FDigest = HashEncodedText(DerOf(FTree.Peek(0)), *kind, TEncoding::Hex);
    }
    return CheckRsaSignature(DerValue(FTree.Peek(2)), *issuerKey, *FDigest, DigestOidOf(*kind));
}
