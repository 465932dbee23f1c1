#include "signature/report/TCertificateEntries.h"

#include <bit>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/Extensions.h"
#include "signature/report/Names.h"
#include "signature/report/Values.h"
#include "signature/stores/UnitCAPICOM.h"

namespace {

std::string NameDigest(std::string_view der) {
    return HashEncodedText(der, TDigestKind::Sha1, TEncoding::Hex);
}

bool IsTrustedRoot(const TKnownCertificate& certificate) {
    const auto isInRootStore = [&certificate](bool localMachine) {
        return IsCertificateInStore(certificate.Hash, localMachine, true);
    };
    return certificate.IsSelfIssued && (isInRootStore(false) || isInRootStore(true));
}

void WriteHeader(const TKnownCertificate& certificate, TXmlDoc& header) {
    header.Item("Version").SetAsInt64(ParseInteger(DerValue(certificate.Fields.Version)).value_or(0) + 1LL);
    Put(header, "Size", std::to_string(certificate.Size));
    Put(header, "HashAlgorithm", OidSha1);
    Put(header, "Hash", certificate.Hash);
    Put(header, "ThumbprintSHA1", NameDigest(certificate.SubjectName));
    Put(header, "IssuerThumbprintSHA1", NameDigest(certificate.IssuerName));
    header.Item("Root").SetAsBoolean(certificate.IsSelfIssued);
    header.Item("TrustedRoot").SetAsBoolean(IsTrustedRoot(certificate));
    Put(header, "Type", CertificateTypeName(*certificate.Extended));
}

std::int64_t BitCount(std::string_view integer) {
    const std::string bytes = HexToBytes(integer);
    const std::size_t first = bytes.find_first_not_of('\0');
    if (first == std::string::npos) {
        return 0;
    }
    return 8 * (bytes.size() - first - 1) + std::bit_width(static_cast<unsigned char>(bytes[first]));
}

void WritePublicKey(const TCertificateFields& fields, TXmlDoc& target) {
    if (Put(target, "Type", AlgorithmOf(fields.KeyAlgorithm)).Text() != OidRsaEncryption) {
        return;
    }
    const auto key = ReadDer(DerValue(fields.PublicKey));
    const TXmlDoc& modulus = key->Peek(0);
    const TXmlDoc& exponent = key->Peek(1);
    Put(target, "Modulus", DerValue(modulus));
    Put(target, "Exponent", HoldsHex(exponent) ? HexToDecimal(DerValue(exponent)) : DerValue(exponent));
    target.Item("Size").SetAsInt64(HoldsHex(modulus) ? BitCount(DerValue(modulus)) : 0);
}

void WriteFixedParts(const TKnownCertificate& certificate, TXmlDoc& entry) {
    const TCertificateFields& fields = certificate.Fields;
    WriteHeader(certificate, entry.Item("Header"));
    NameToReport(fields.Issuer, entry.Item("Issuer"));
    Put(entry, "SerialNumber", DerValue(fields.SerialNumber));
    NameToReport(fields.Subject, entry.Item("Subject"));
    PutMoment(entry, "Validity\\From", MomentOf(fields.Validity.Peek(0)));
    PutMoment(entry, "Validity\\To", MomentOf(fields.Validity.Peek(1)));
    WritePublicKey(fields, entry.Item("PublicKey"));
    if (fields.Extensions.HasChildren()) {
        entry.AddCopy(*certificate.Extended);
        CollectResourceUrls(*certificate.Extended, entry.Item("Resources"));
    }
    Put(entry, "Signature\\Algorithm", AlgorithmOf(fields.Algorithm));
}

void WriteRevocation(const TRevocationVerdict& revocation, TXmlDoc& target) {
    Put(target, "Status", revocation.Status);
    PutMoment(target, "Moment", revocation.Moment);
    PutMoment(target, "Emission", revocation.ThisUpdate);
    PutMoment(target, "Validity", revocation.NextUpdate);
}

TStatus ExpirationNow(const TXmlDoc& validity) {
    const std::string now = DateTimeToText(TDateTimeKind::Default, Now());
    if (!IsBefore(now, validity.Peek("To").Text())) {
        return TStatus::Expired;
    }
    return IsBefore(now, validity.Peek("From").Text()) ? TStatus::Invalid : TStatus::OK;
}

bool HoldsNoProblem(const TXmlDoc& status) {
    return status.Text().empty() || IsOK(status);
}

}  // namespace

const TXmlDoc& TCertificateEntries::CertificateReport(const TKnownCertificate& certificate, TStatus signature,
                                                      const TRevocationVerdict& revocation) {
    TXmlDoc*& entry = FEntries[&certificate];
    if (!entry) {
        entry = &AddEntry(certificate);
    }
    if (HoldsNoProblem(entry->Peek("Signature\\Status"))) {
        Put(*entry, "Signature\\Status", signature);
    }
    if (HoldsNoProblem(entry->Peek("Revocation\\Status"))) {
        WriteRevocation(revocation, entry->Item("Revocation"));
    }
    Put(*entry, "Expiration\\Status", ExpirationNow(entry->Peek("Validity")));
    return *entry;
}

void TCertificateEntries::Sort() {
    FReport.Item("Certificates").SortChildren(TDepth::Children, "Subject\\CN");
}

TXmlDoc& TCertificateEntries::AddEntry(const TKnownCertificate& certificate) {
    TXmlDoc& entry = Append(FReport.Item("Certificates"), UnusedName(NameDigest(certificate.SubjectName)));
    WriteFixedParts(certificate, entry);
    for (const TXmlDoc& resource : entry.Peek("Resources").Children()) {
        AddReportResource(resource.Name(), resource.PeekAttributeText("URL"));
    }
    return entry;
}

/// Anybody can give a certificate the subject of a trusted one, and must not be shown with that one's entry.
std::string TCertificateEntries::UnusedName(const std::string& subjectDigest) {
    const int number = ++FNamesakes[subjectDigest];
    return "C" + subjectDigest + (number == 1 ? "" : "_" + std::to_string(number));
}

void TCertificateEntries::AddReportResource(const std::string& type, const std::string& url) {
    const std::string name = "R" + HashText(type + "::" + url, TDigestKind::Sha1);
    TXmlDoc& resource = FReport.Item("Header\\Resources").ChildNamed(name);
    resource.SetAttributeText("Type", type);
    resource.SetAttributeText("URL", url);
}
