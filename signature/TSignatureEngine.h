#pragma once

#include "core/TSignatureHooks.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/stores/TCertificateStores.h"

/// The one object that a program or a test makes in order to sign and verify. While it lives, the crypto library and
/// the certificate stores are at hand, and the core's documents convert to and from DER.
class TSignatureEngine final : public TSignatureHooks {
public:
    std::optional<std::string> TreeToDer(const TXmlDoc& tree) const override;
    std::int64_t DerToTree(TXmlDoc& node, std::string_view der) const override;
    std::string Md5Text(std::string_view text) const override;

private:
    TCryptoLibrary FLibrary;
    TCertificateStores FStores;
};
