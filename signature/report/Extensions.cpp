// The extensions of RFC 5280, 4.2, in words. ExtensionFacts.cpp draws conclusions from them.

#include "signature/report/Extensions.h"

#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Templates.h"
#include "signature/UnitOID.h"
#include "signature/report/Names.h"
#include "signature/report/TOidName.h"
#include "signature/report/Values.h"

namespace {

constexpr TOidName KeyPurposes[] = {
    {"1.3.6.1.5.5.7.3.1", "ServerAuthentication"}, {"1.3.6.1.5.5.7.3.2", "ClientAuthentication"},
    {"1.3.6.1.5.5.7.3.3", "CodeSigning"},          {"1.3.6.1.5.5.7.3.4", "EmailProtection"},
    {"1.3.6.1.5.5.7.3.8", "TimeStamping"},         {"1.3.6.1.5.5.7.3.9", "OCSPSigning"},
    {"1.3.6.1.4.1.311.10.3.4", "MSEFS"},
};

constexpr TOidName AccessMethods[] = {
    {"1.3.6.1.5.5.7.48.1", "OCSPURL"},
    {"1.3.6.1.5.5.7.48.2", "IssuersURL"},
};

std::string_view TypeOf(const TXmlDoc& extension) {
    return OidOf(extension.Peek(0));
}

std::string_view ValueDerOf(const TXmlDoc& extension) {
    return OctetsOf(extension.Peek(-1));
}

void DecodeKeyUsage(const TXmlDoc& value, TXmlDoc& content) {
    if (value.Name() == "BITSTRING") {
        BitStringToFlags(DerOf(value), content, KeyUsageNames);
    }
}

void DecodeKeyPurpose(const TXmlDoc& purpose, TXmlDoc& content) {
    if (const std::string_view name = NameOfOid(OidOf(purpose), KeyPurposes); !name.empty()) {
        Append(content, name);
    } else {
        Append(content, "Unknown", OidOf(purpose));
    }
}

void DecodeBasicConstraints(const TXmlDoc& value, TXmlDoc& content) {
    Put(content, "CA", DerValue(value.Peek("BOOLEAN")));
    Put(content, "PathLength", DerValue(value.Peek("INTEGER")));
}

void DecodeSubjectKeyIdentifier(const TXmlDoc& value, TXmlDoc& content) {
    if (value.Name() == "OCTETSTRING") {
        Put(content, "KeyIdentifier", DerValue(value));
    } else {
        content.SetText(DerOf(value));
    }
}

void DecodeAuthorityKeyField(const TXmlDoc& field, TXmlDoc& content) {
    const std::string& tag = field.PeekAttributeText("Tag");
    if (tag == "128") {
        Put(content, "KeyIdentifier", DerValue(field));
    } else if (field.Name() == "161") {
        NameToReport(field.Peek("164\\{0}"), content.Item("Issuer"));
    } else if (tag == "130") {
        Put(content, "SerialNumber", DerValue(field));
    }
}

void DecodePolicy(const TXmlDoc& information, TXmlDoc& content) {
    TXmlDoc& policy = Append(content, "Policy");
    const auto shape = MatchTemplates(information, {TTemplate::PolicyWithCps, TTemplate::PolicyWithCpsAndNotice});
    if (!shape) {
        Put(policy, "Content", DerOf(information));
        return;
    }
    const TXmlDoc& qualifiers = information.Peek(1);
    Put(policy, "ID", OidOf(information.Peek(0)));
    Put(policy, "URL", DerText(qualifiers.Peek("{0}\\{1}")));
    if (shape == TTemplate::PolicyWithCpsAndNotice) {
        Put(policy, "UserNotice", DerText(qualifiers.Peek("{1}\\{1}\\{0}")));
    }
}

void DecodeDistributionPoint(const TXmlDoc& point, TXmlDoc& content) {
    if (MatchTemplate(point, {TTemplate::DistributionPointUri})) {
        Append(content, "URL", DerText(point.Peek("{0}\\{0}\\{0}")));
    } else {
        Append(content, "Other", point.SaveToString());
    }
}

void DecodeAccessDescription(const TXmlDoc& description, TXmlDoc& content) {
    const std::string_view method = OidOf(description.Peek(0));
    if (!MatchTemplate(description, {TTemplate::AccessDescriptionUri})) {
        Append(content, "Other").AddCopy(description);
    } else if (const std::string_view name = NameOfOid(method, AccessMethods); !name.empty()) {
        Append(content, name, DerText(description.Peek(1)));
    } else {
        TXmlDoc& info = Append(content, "Info");
        Put(info, "ID", method);
        Put(info, "URL", DerText(description.Peek(1)));
    }
}

/// The name is a BMPString, in practice of ASCII characters.
void DecodeTemplateName(const TXmlDoc& value, TXmlDoc& content) {
    std::string name = DerText(value);
    std::erase(name, '\0');
    content.SetText(std::move(name));
}

void DecodeCaVersion(const TXmlDoc& value, TXmlDoc& content) {
    content.SetText(DerValue(value));
}

using TDecode = void (*)(const TXmlDoc& value, TXmlDoc& content);

template <TDecode DecodeItem>
void DecodeEach(const TXmlDoc& value, TXmlDoc& content) {
    for (const TXmlDoc& item : value.Children()) {
        DecodeItem(item, content);
    }
}

struct TExtensionKind {
    std::string_view Oid;
    std::string_view Name;
    TDecode Decode;
};

constexpr TExtensionKind ExtensionKinds[] = {
    {"2.5.29.15", "KeyUsage", DecodeKeyUsage},
    {"2.5.29.37", "ExtendedKeyUsage", DecodeEach<DecodeKeyPurpose>},
    {"2.5.29.19", "BasicConstraintsV3", DecodeBasicConstraints},
    {"2.5.29.14", "SubjectKeyIdentifier", DecodeSubjectKeyIdentifier},
    {OidAuthorityKeyIdentifier, "AuthorityKeyIdentifierV2", DecodeEach<DecodeAuthorityKeyField>},
    {"2.5.29.17", "SubjectAlternativeNameV2", DecodeEach<GeneralNamesToReport>},
    {"2.5.29.18", "IssuerAlternativeNameV2", DecodeEach<GeneralNamesToReport>},
    {"2.5.29.32", "CertificatePoliciesV2", DecodeEach<DecodePolicy>},
    {OidCrlDistributionPoints, "CRLDistributionPointsV2", DecodeEach<DecodeDistributionPoint>},
    {"1.3.6.1.5.5.7.1.1", "CertificateAuthorityInfo", DecodeEach<DecodeAccessDescription>},
    {"1.3.6.1.4.1.311.20.2", "MSCertificateTemplateName", DecodeTemplateName},
    {"1.3.6.1.4.1.311.21.1", "MSCAVersion", DecodeCaVersion},
};

void DecodeExtension(const TXmlDoc& extension, TXmlDoc& target) {
    const bool critical = ValueOfKind(extension.Peek(1), "BOOLEAN") == "1";
    const auto* kind = std::ranges::find(ExtensionKinds, TypeOf(extension), &TExtensionKind::Oid);
    if (kind != std::end(ExtensionKinds)) {
        TXmlDoc& node = Append(target, kind->Name);
        node.Item("Critical").SetAsBoolean(critical);
        kind->Decode(*ReadDer(ValueDerOf(extension)), node.Item("Content"));
    } else {
        TXmlDoc& info = Append(target, "Info");
        Put(info, "ID", TypeOf(extension));
        info.Item("Critical").SetAsBoolean(critical);
        Put(info, "Content", ValueDerOf(extension));
    }
}

}  // namespace

void DecodeExtensions(const TXmlDoc& extensions, TXmlDoc& target) {
    DecodeEach<DecodeExtension>(extensions.Peek(0), target);
}

std::unique_ptr<TXmlDoc> ReadExtension(const TXmlDoc& extensions, std::string_view type) {
    const auto list = extensions.Peek(0).Children();
    const auto extension = std::ranges::find(list, type, TypeOf);
    return extension == list.end() ? nullptr : ReadDer(ValueDerOf(*extension));
}
