#include "signature/report/TstInfo.h"

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/Names.h"
#include "signature/report/Values.h"

namespace {

constexpr int RequiredFields = 5;

std::string_view OrZero(std::string_view number) {
    return number.empty() ? "0" : number;
}

void WritePrecision(const TXmlDoc& accuracy, TXmlDoc& precision) {
    Put(precision, "Seconds", OrZero(DerValue(accuracy.Peek("INTEGER"))));
    Put(precision, "Mili", HexToDecimal(DerValue(TaggedChild(accuracy, 0x80))));
    Put(precision, "Micro", HexToDecimal(DerValue(TaggedChild(accuracy, 0x81))));
}

void WriteOptionalFields(const TXmlDoc& tstInfo, TXmlDoc& target) {
    int position = RequiredFields;
    const auto take = [&](std::string_view kind) -> const TXmlDoc& {
        return tstInfo.Peek(tstInfo.Peek(position).Name() == kind ? position++ : tstInfo.ChildCount());
    };
    WritePrecision(take("SEQUENCE"), target.Item("Precision"));
    Put(target, "Ordering", DerValue(take("BOOLEAN")));
    Put(target, "Nonce", OrZero(DerValue(take("INTEGER"))));
    if (const TXmlDoc& authority = take("CONTEXT"); authority.HasChildren()) {
        GeneralNamesToReport(authority.Peek(0), target.Item("TSA"));
    }
}

}  // namespace

void DecodeTstInfo(const TXmlDoc& tstInfo, TXmlDoc& target) {
    const TXmlDoc& imprint = tstInfo.Peek(2);
    Put(target, "Version", DerValue(tstInfo.Peek(0)));
    Put(target, "Policy", OidOf(tstInfo.Peek(1)));
    Put(target, "Signature\\HashAlgorithm", AlgorithmOf(imprint.Peek(0)));
    Put(target, "Signature\\Hash", OctetsOf(imprint.Peek(1)));
    Put(target, "SerialNumber", DerValue(tstInfo.Peek(3)));
    PutMoment(target, "Stamp\\Moment", MomentOf(tstInfo.Peek(4)));
    WriteOptionalFields(tstInfo, target);
}

bool StampsSignature(const TXmlDoc& decoded, std::string_view signature) {
    const std::string& imprint = decoded.Peek("Signature\\Hash").Text();
    const std::optional<TDigestKind> kind = DigestKindFromOid(decoded.Peek("Signature\\HashAlgorithm").Text());
    return kind && !imprint.empty() && imprint == HashEncodedText(signature, *kind, TEncoding::Hex);
}
