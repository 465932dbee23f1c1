#include <array>

#include "core/UnitEncode/Hex.h"
#include "signature/UnitOpenSSL/RsaBlock.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/stores/TCertificateStores.h"
#include "signature/stores/TKeyContainer.h"
#include "signature/stores/UnitCAPICOM.h"

namespace {

struct TSigningDigest {
    TDigestKind Kind;
    std::string_view DigestInfoHead;  ///< the DER that stands before the digest (RFC 8017, 9.2, note 1)
};

/// In the order of `TCapiHashIndex`.
constexpr std::array<TSigningDigest, 3> SigningDigests{{
    {TDigestKind::Md4, "3020300C06082A864886F70D020405000410"},
    {TDigestKind::Md5, "3020300C06082A864886F70D020505000410"},
    {TDigestKind::Sha1, "3021300906052B0E03021A05000414"},
}};

struct TSigningContext {
    TStoredCertificate Signer;
    TCryptHash Hash;
    std::string DigestInfoHead;
};

/// Begins an operation. None for an unknown index, and for a certificate that is not found or has no key.
std::optional<TSigningContext> AcquireContext(const TXmlDoc& descriptor, TCapiHashIndex index) {
    TCertificateStores::Instance().CapicomLastError.clear();
    const auto position = static_cast<std::size_t>(index);
    auto signer = position < SigningDigests.size() ? ResolveCertificate(descriptor) : std::nullopt;
    if (!signer || !signer->HasPrivateKey()) {
        return std::nullopt;
    }
    const auto& [kind, head] = SigningDigests[position];
    return TSigningContext{std::move(*signer), {kind}, std::string(head)};
}

/// Checks its own result: a file or token can pair a certificate with another key, and that signature would never
/// verify.
std::string SignDigestInfo(const TStoredCertificate& signer, const std::string& digestInfo) {
    evp_pkey_st* publicKey = signer.Certificate.RsaKey();
    if (!publicKey) {
        throw EStoreError(TStoreText::KeyNotRsa, signer.Certificate.SimpleName());
    }
    std::string signature = signer.PrivateKey->Sign(signer.Certificate, digestInfo);
    if (RunRsa(*publicKey, TRsaOperation::PublicDecrypt, TRsaPadding::Signature, signature) != digestInfo) {
        throw EStoreError(TStoreText::KeyMismatch, signer.Certificate.SimpleName());
    }
    return signature;
}

}  // namespace

std::optional<std::string> SignWithCertificate(const TXmlDoc& descriptor, TCapiHashIndex index,
                                               std::string_view bytes) try {
    const std::optional<TSigningContext> context = AcquireContext(descriptor, index);
    if (!context) {
        return std::nullopt;
    }
    const std::optional<std::string> digest = context->Hash.DigestStream(bytes);
    if (!digest) {
        return std::nullopt;
    }
    return BytesToHex(SignDigestInfo(context->Signer, HexToBytes(context->DigestInfoHead + *digest)));
} catch (const EStoreError& error) {
    AddCapicomError(error.what());
    return std::nullopt;
}

std::optional<std::string> HashWithCertificate(const TXmlDoc& descriptor, std::string_view bytes,
                                               TCapiHashIndex index) {
    const std::optional<TSigningContext> context = AcquireContext(descriptor, index);
    return context ? context->Hash.DigestStream(bytes) : std::nullopt;
}

std::optional<std::string> HashTextWithCertificate(const TXmlDoc& descriptor, std::string_view text,
                                                   TCapiHashIndex index) {
    return HashWithCertificate(descriptor, text, index);
}

std::optional<std::string> HashHexWithCertificate(const TXmlDoc& descriptor, std::string_view hex,
                                                  TCapiHashIndex index) {
    const std::optional<TSigningContext> context = AcquireContext(descriptor, index);
    return context ? context->Hash.DigestHex(hex) : std::nullopt;
}
