#include "tests/support/TEditableFile.h"

#include <algorithm>
#include <stdexcept>

#include "core/UnitEncode/Hex.h"
#include "signature/UnitOID.h"

namespace {

std::string BytesOf(const TXmlDoc& tree) {
    return HexToBytes(tree.SaveToDer());
}

std::string SignatureOver(const TXmlDoc& tree, const TTestCertificate& signer, const std::string& digest) {
    return BytesToHex(OpenSsl({"dgst", "-" + digest, "-sign", signer.KeyFile}, BytesOf(tree)));
}

}  // namespace

TWords NamesIn(const TXmlDoc& node) {
    TWords names;
    std::ranges::transform(node.Children(), std::back_inserter(names), &TXmlDoc::Name);
    return names;
}

TDerNode ParseDer(std::string_view bytes) {
    return NewXmlDocFromDer(BytesToHex(bytes));
}

TReportView::TReportView(const TXmlDoc& contentInfo, const TReportOptions& options)
    : FReport(std::make_unique<TXmlDoc>()) {
    WellFormed = BuildSignedDataReport(contentInfo, *FReport, options);
}

std::string TReportView::Verdict(std::string_view check, int signer) const {
    return Signer(signer).Peek("Signature").Peek(check).Text();
}

const TXmlDoc& TReportView::Entry(int position, int signer) const {
    return Node("Certificates").Peek(Signer(signer).Peek("Chain").Peek(position).Name());
}

TXmlDoc& TEditableFile::Attribute(std::string_view type) {
    for (TXmlDoc& attribute : SignedAttributes().Children()) {
        if (DerValue(attribute.Peek(0)) == type) {
            return attribute;
        }
    }
    throw std::out_of_range("no such attribute");
}

std::string TEditableFile::Signature() {
    return DerText(Signer().Peek("OCTETSTRING"));
}

TEditableFile& TEditableFile::AddCertificate(std::string_view der) {
    Certificates().InsertChild(0, {}).MoveFrom(*ParseDer(der));
    return *this;
}

TEditableFile& TEditableFile::AddCrl(std::string_view der) {
    if (!SignedData().HasChild("161")) {
        SignedData().InsertChild(SignedData().ChildCount() - 1, "161");
    }
    SignedData().Item("161").InsertChild(0, {}).MoveFrom(*ParseDer(der));
    return *this;
}

TEditableFile& TEditableFile::AddToken(std::string_view der) {
    Signer().Item("161").AddChild(DerAttribute(OidTimestampToken, ParseDer(der)));
    return *this;
}

TEditableFile& TEditableFile::AddSignerOf(TEditableFile other) {
    Signers().AddCopy(other.Signer());
    for (const TXmlDoc& certificate : other.Certificates().Children()) {
        Certificates().AddCopy(certificate);
    }
    return *this;
}

TEditableFile& TEditableFile::Resign(const TTestCertificate& signer, const std::string& digest) {
    const TDerNode attributes = DerCopy(SignedAttributes());
    attributes->SetName("SET");
    Signer().Item("OCTETSTRING").SetAttributeText("Value", SignatureOver(*attributes, signer, digest));
    return *this;
}

std::string TEditableFile::Der() const {
    return BytesOf(*FTree);
}

void Spoil(TXmlDoc& node) {
    std::string value = DerValue(node);
    value.back() = value.back() == '1' ? '2' : '1';
    node.SetAttributeText("Value", value);
}

std::string WithSpoiltSignature(std::string_view der) {
    const TDerNode object = ParseDer(der);
    Spoil(object->Item(2));
    return BytesOf(*object);
}

std::string Reissued(TXmlDoc& object, const TTestCertificate& issuer) {
    object.Item(2).SetAttributeText("Value", SignatureOver(object.Peek(0), issuer, "sha256"));
    return BytesOf(object);
}

std::string MomentIn(TFromNow distance) {
    return DateTimeToText(TDateTimeKind::Default, Now() + 1000.0 * distance.count() / MillisecondsPerDay);
}
