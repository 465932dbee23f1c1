#include "fuzz/Fuzz.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/stores/Pem.h"

void Fuzz(std::string_view input) {
    static const TCryptoLibrary library;
    const TPemContent content = ReadPem(input);
    Require(content.KeyBlock.empty() || input.find(content.KeyBlock) != std::string_view::npos);
    for (const TCertificate& certificate : content.Certificates) {
        Require(certificate.SimpleName().empty() || certificate.IsWellFormed());
        Require(certificate.Modulus().empty() == !certificate.RsaKey());
        certificate.WasSignedBy(content.Certificates.back());
    }
}
