#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct evp_pkey_st;
struct x509_st;
class TKeyContainer;

/// An X.509 certificate. Its fields are parsed when first asked for, which most trusted roots never are. One that is
/// not well formed has no name, key or issuer.
class TCertificate {
public:
    explicit TCertificate(std::string der) : FDer(std::move(der)) {}

    const std::string& Der() const { return FDer; }

    /// The SHA-1 of the DER, as upper-case hexadecimal.
    std::string Thumbprint() const;

    bool IsWellFormed() const { return Parsed() != nullptr; }
    bool IsCa() const;

    /// The subject's common name, or else its unit, organisation or e-mail address.
    std::string SimpleName() const;

    /// None for a key of another kind. It lives as long as the certificate.
    evp_pkey_st* RsaKey() const;

    /// The RSA modulus, most significant byte first.
    std::string Modulus() const;

    /// Compares names and key identifiers. Whether the issuer had the right to issue is the verifier's question.
    bool NamesAsIssuer(const TCertificate& issuer) const;

    /// The same, and the signature fits.
    bool WasSignedBy(const TCertificate& issuer) const;

    bool operator==(const TCertificate& other) const { return FDer == other.FDer; }

private:
    x509_st* Parsed() const;

    std::string FDer;
    mutable std::shared_ptr<x509_st> FParsed;
};

/// A certificate as its store, file or token holds it.
struct TStoredCertificate {
    TCertificate Certificate;
    std::vector<TCertificate> Neighbours;  ///< what lies in the same key file or token: usually its issuers
    std::shared_ptr<const TKeyContainer> PrivateKey;

    bool HasPrivateKey() const { return PrivateKey != nullptr; }
};

/// What a store holds, and a message for each file or token of it that could not be used.
struct TStoreContent {
    std::vector<TStoredCertificate> Certificates;
    std::vector<std::string> Problems;
};
