#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "signature/report/TStatus.h"

class TXmlDoc;

/// What a certificate's extensions allow its key to do. Each role answers what the certificate lacks for it.
class TCertificateUsage {
public:
    /// Takes what `DecodeExtensions` wrote.
    explicit TCertificateUsage(const TXmlDoc& decoded);

    std::vector<TStatus> LacksAsSigner() const;
    std::vector<TStatus> LacksAsTimestampAuthority() const;

    /// The key usages of an issuer; its basic constraints are asked for one by one.
    std::vector<TStatus> LacksAsIssuer() const;

    bool IsCA = false;
    bool IsCriticalCA = false;
    std::optional<std::int32_t> PathLength;

private:
    // A certificate without the KeyUsage extension has them all.
    bool FDigitalSignature = true;
    bool FNonRepudiation = true;
    bool FKeyEncipherment = true;
    bool FKeyCertSign = true;
    bool FCrlSign = true;

    bool FCriticalTimeStamping = false;
};
