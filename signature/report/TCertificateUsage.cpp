#include "signature/report/TCertificateUsage.h"

#include <algorithm>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

/// Null when the certificate lacks the extension. One that it has twice is ambiguous, and grants nothing (RFC 5280,
/// 4.2).
const TXmlDoc* FindExtension(const TXmlDoc& decoded, std::string_view name) {
    static const TXmlDoc nothing;
    return std::ranges::count(decoded.Children(), name, &TXmlDoc::Name) > 1 ? &nothing : decoded.TryFindChild(name);
}

bool IsCritical(const TXmlDoc& extension) {
    return extension.Peek("Critical").GetAsBoolean();
}

struct TDemand {
    bool Met;
    TStatus Otherwise;
};

std::vector<TStatus> Unmet(std::initializer_list<TDemand> demands) {
    std::vector<TStatus> unmet;
    for (const auto& [met, otherwise] : demands) {
        if (!met) {
            unmet.push_back(otherwise);
        }
    }
    return unmet;
}

}  // namespace

TCertificateUsage::TCertificateUsage(const TXmlDoc& decoded) {
    if (const TXmlDoc* constraints = FindExtension(decoded, "BasicConstraintsV3")) {
        IsCA = constraints->Peek("Content\\CA").GetAsBoolean();
        IsCriticalCA = IsCA && IsCritical(*constraints);
        PathLength = ParseInteger(constraints->Peek("Content\\PathLength").Text());
    }
    if (const TXmlDoc* keyUsage = FindExtension(decoded, "KeyUsage")) {
        const TXmlDoc& bits = keyUsage->Peek("Content");
        FDigitalSignature = bits.HasChild("DigitalSignature");
        FNonRepudiation = bits.HasChild("NonRepudiation");
        FKeyEncipherment = bits.HasChild("KeyEncipherment");
        FKeyCertSign = bits.HasChild("KeyCertSign");
        FCrlSign = bits.HasChild("CRLSign");
    }
    if (const TXmlDoc* purposes = FindExtension(decoded, "ExtendedKeyUsage")) {
        FCriticalTimeStamping = IsCritical(*purposes) && purposes->Peek("Content").HasChild("TimeStamping");
    }
}

/// The three usages of an ICP-Brasil signing certificate.
std::vector<TStatus> TCertificateUsage::LacksAsSigner() const {
    return Unmet({{FKeyEncipherment, TStatus::MissingUsageKeyEncipherment},
                  {FNonRepudiation, TStatus::MissingUsageNonRepudiation},
                  {FDigitalSignature, TStatus::MissingUsageDigitalSignature}});
}

/// RFC 3161, 2.3. Either of the two signing usages goes with that purpose (RFC 5280, 4.2.1.12).
std::vector<TStatus> TCertificateUsage::LacksAsTimestampAuthority() const {
    const bool signs = FNonRepudiation || FDigitalSignature;
    return Unmet({{signs, TStatus::MissingUsageNonRepudiation},
                  {signs, TStatus::MissingUsageDigitalSignature},
                  {FCriticalTimeStamping, TStatus::MissingUsageExtendedTimeStamping}});
}

/// RFC 5280, 6.1.4 (n) and 6.3.3 (f).
std::vector<TStatus> TCertificateUsage::LacksAsIssuer() const {
    return Unmet({{FKeyCertSign, TStatus::MissingUsageKeyCertSign}, {FCrlSign, TStatus::MissingUsageCRLSign}});
}
