#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct x509_st;
class TKeyContainer;

/// An X.509 certificate. Its fields are parsed when first asked for, which most trusted roots never are.
class TCertificate {
public:
    explicit TCertificate(std::string der) : FDer(std::move(der)) {}

    const std::string& Der() const { return FDer; }

    /// The SHA-1 of the DER, as upper-case hexadecimal.
    std::string Thumbprint() const;

    bool operator==(const TCertificate& other) const { return FDer == other.FDer; }

private:
    std::string FDer;
    mutable std::shared_ptr<x509_st> FParsed;
};

/// A certificate as its store, file or token holds it.
struct TStoredCertificate {
    TCertificate Certificate;
    std::vector<TCertificate> Neighbours;  ///< what lies in the same file or token: usually its issuers
    std::shared_ptr<const TKeyContainer> PrivateKey;

    bool HasPrivateKey() const { return PrivateKey != nullptr; }
};
