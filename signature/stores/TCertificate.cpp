#include "signature/stores/TCertificate.h"

#include "signature/UnitLibEay32/Entries.h"
#include "signature/UnitOpenSSL/TCryptHash.h"

namespace {

/// The last field of that type, which is the most particular one, as UTF-8.
std::string FieldOf(const X509_NAME* name, int type) {
    const TCryptoEntries& crypto = Crypto();
    const X509_NAME_ENTRY* field = nullptr;
    for (int position = -1; (position = crypto.X509_NAME_get_index_by_NID(name, type, position)) >= 0;) {
        field = crypto.X509_NAME_get_entry(name, position);
    }
    unsigned char* utf8 = nullptr;
    const int size = field ? crypto.ASN1_STRING_to_UTF8(&utf8, crypto.X509_NAME_ENTRY_get_data(field)) : 0;
    std::string text(AsText(utf8, std::max(size, 0)));
    crypto.CRYPTO_free(utf8, "", 0);
    return text;
}

std::string_view IssuerNameOf(const X509* certificate) {
    const unsigned char* der = nullptr;
    std::size_t size = 0;
    Crypto().X509_NAME_get0_der(Crypto().X509_get_issuer_name(certificate), &der, &size);
    return AsText(der, size);
}

}  // namespace

std::string TCertificate::Thumbprint() const {
    return HashText(FDer, TDigestKind::Sha1);
}

bool TCertificate::IsCa() const {
    return Parsed() && (Crypto().X509_get_extension_flags(Parsed()) & EXFLAG_CA) != 0;
}

std::string TCertificate::SimpleName() const {
    std::string name;
    for (const int type : {NID_commonName, NID_organizationalUnitName, NID_organizationName, NID_pkcs9_emailAddress}) {
        if (name.empty() && Parsed()) {
            name = FieldOf(Crypto().X509_get_subject_name(Parsed()), type);
        }
    }
    return name;
}

EVP_PKEY* TCertificate::RsaKey() const {
    EVP_PKEY* key = Parsed() ? Crypto().X509_get0_pubkey(Parsed()) : nullptr;
    return key && Crypto().EVP_PKEY_is_a(key, "RSA") ? key : nullptr;
}

std::string TCertificate::Modulus() const {
    BIGNUM* number = nullptr;
    if (!RsaKey() || Crypto().EVP_PKEY_get_bn_param(RsaKey(), "n", &number) != 1) {
        return {};
    }
    std::string modulus(Crypto().EVP_PKEY_get_size(RsaKey()), '\0');
    Crypto().BN_bn2binpad(number, AsBuffer(modulus), static_cast<int>(modulus.size()));
    Crypto().BN_free(number);
    return modulus;
}

bool TCertificate::NamesAsIssuer(const TCertificate& issuer) const {
    // Searching the bytes first spares parsing a whole trust store.
    if (!Parsed() || issuer.FDer.find(IssuerNameOf(Parsed())) == std::string::npos || !issuer.Parsed()) {
        return false;
    }
    const int verdict = Crypto().X509_check_issued(issuer.Parsed(), Parsed());
    return verdict != X509_V_ERR_SUBJECT_ISSUER_MISMATCH && verdict != X509_V_ERR_AKID_SKID_MISMATCH &&
           verdict != X509_V_ERR_AKID_ISSUER_SERIAL_MISMATCH;
}

bool TCertificate::WasSignedBy(const TCertificate& issuer) const {
    EVP_PKEY* key = NamesAsIssuer(issuer) ? Crypto().X509_get0_pubkey(issuer.Parsed()) : nullptr;
    return key && Crypto().X509_verify(Parsed(), key) == 1;
}

X509* TCertificate::Parsed() const {
    if (!CryptoIsBound()) {
        return nullptr;
    }
    if (!FParsed) {
        const unsigned char* cursor = AsBytes(FDer);
        auto parsed = Own(Crypto().d2i_X509(nullptr, &cursor, static_cast<long>(FDer.size())), Crypto().X509_free);
        const bool nothingFollows = cursor == AsBytes(FDer) + FDer.size();
        if (nothingFollows) {
            FParsed = std::move(parsed);
        }
    }
    return FParsed.get();
}
