#include "signature/UnitAsn1/Structures.h"

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

const TXmlDoc& Missing() {
    static const TXmlDoc missing;
    return missing;
}

/// An optional field: the first child of that kind between two positions, both included.
const TXmlDoc& OptionalField(const TXmlDoc& parent, std::string_view kind, int first, int last) {
    for (int position = first; position <= last; ++position) {
        if (const TXmlDoc& child = parent.Peek(position); child.Name() == kind) {
            return child;
        }
    }
    return Missing();
}

const TXmlDoc& NextUpdateOf(const TXmlDoc& tbs) {
    const TXmlDoc& field = tbs.Peek(4);
    return field.Name() == "UTCTIME" || field.Name() == "GENTIME" ? field : Missing();
}

}  // namespace

TSignedDataFields::TSignedDataFields(const TXmlDoc& contentInfo)
    : SignedData(contentInfo.Peek(1).Peek(0)),
      Version(SignedData.Peek(0)),
      DigestAlgorithms(SignedData.Peek(1)),
      EncapsulatedContent(SignedData.Peek(2)),
      Certificates(OptionalField(SignedData, "CONTEXT", 3, 3)),
      Crls(OptionalField(SignedData, "161", 3, 4)),
      SignerInfos(SignedData.ChildCount() > 3 && SignedData.Peek(-1).Name() == "SET" ? SignedData.Peek(-1)
                                                                                     : Missing()) {}

TCertificateFields::TCertificateFields(const TXmlDoc& certificate)
    : Tbs(certificate.Peek(0)),
      Version(Tbs.Peek(0).Peek(0)),
      SerialNumber(Tbs.Peek(1)),
      Algorithm(Tbs.Peek(2)),
      Issuer(Tbs.Peek(3)),
      Validity(Tbs.Peek(4)),
      Subject(Tbs.Peek(5)),
      KeyAlgorithm(Tbs.Peek(6).Peek(0)),
      PublicKey(Tbs.Peek(6).Peek(1)),
      Extensions(OptionalField(Tbs, "163", 7, 9)) {}

TCrlFields::TCrlFields(const TXmlDoc& crl)
    : Tbs(crl.Peek(0)),
      Algorithm(Tbs.Peek(1)),
      Issuer(Tbs.Peek(2)),
      ThisUpdate(Tbs.Peek(3)),
      NextUpdate(NextUpdateOf(Tbs)),
      Revoked(OptionalField(Tbs, "SEQUENCE", 4, 5)),
      Extensions(OptionalField(Tbs, "CONTEXT", 4, 6)) {}
