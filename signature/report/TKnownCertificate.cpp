#include "signature/report/TKnownCertificate.h"

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/Extensions.h"
#include "signature/report/Values.h"

namespace {

std::unique_ptr<const TXmlDoc> Decoded(const TXmlDoc& extensions) {
    auto decoded = std::make_unique<TXmlDoc>("Extended");
    DecodeExtensions(extensions, *decoded);
    return decoded;
}

std::set<std::string> AllDistributionPointNames(const TXmlDoc& extensions) {
    std::set<std::string> names;
    if (const auto points = ReadExtension(extensions, OidCrlDistributionPoints)) {
        for (const TXmlDoc& point : points->Children()) {
            names.merge(DistributionPointNames(point));
        }
    }
    return names;
}

}  // namespace

TSerialNumber::TSerialNumber(const TXmlDoc& integer)
    : Hash(std::hash<std::string>()(DerValue(integer))),
      IsHex(HoldsHex(integer)),
      Digits(ValueOfKind(integer, "INTEGER")) {}

TKnownCertificate::TKnownCertificate(const TXmlDoc& tree, std::string_view der)
    : Fields(tree),
      Size(der.size() / 2),
      Hash(HashEncodedText(der, TDigestKind::Sha1, TEncoding::Hex)),
      IssuerName(DerOf(Fields.Issuer)),
      SubjectName(DerOf(Fields.Subject)),
      IsSelfIssued(IssuerName == SubjectName),
      SerialNumber(Fields.SerialNumber),
      KeyText(PublicKeyText(tree)),
      Signed(tree, TTemplate::Certificate),
      Extended(Decoded(Fields.Extensions)),
      Usage(*Extended),
      DistributionPoints(AllDistributionPointNames(Fields.Extensions)) {}

std::set<std::string> DistributionPointNames(const TXmlDoc& point) {
    std::set<std::string> names;
    for (const TXmlDoc& name : point.Peek("CONTEXT\\{0}").Children()) {
        names.insert(DerOf(name));
    }
    return names;
}
