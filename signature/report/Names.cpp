#include "signature/report/Names.h"

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Templates.h"
#include "signature/report/TOidName.h"
#include "signature/report/Values.h"

namespace {

constexpr TOidName NameFields[] = {
    {"2.5.4.3", "CN"},
    {"2.5.4.6", "C"},
    {"2.5.4.7", "L"},
    {"2.5.4.8", "ST"},
    {"2.5.4.10", "O"},
    {"2.5.4.11", "OU"},
    {"2.5.4.13", "Description"},
    {"1.2.840.113549.1.9.1", "E"},
    {"2.5.4.5", "SerialNumber"},
};

constexpr TOidName OtherNames[] = {
    {"2.16.76.1.3.1", "ICPBrasilOtherNameTitular"},
    {"2.16.76.1.3.2", "ICPBrasilOtherNameResponsavel"},
    {"2.16.76.1.3.3", "ICPBrasilOtherNameCNPJ"},
    {"2.16.76.1.3.4", "ICPBrasilOtherNameDadosResponsavel"},
    {"2.16.76.1.3.5", "ICPBrasilOtherNameDadosTituloEleitor"},
    {"2.16.76.1.3.6", "ICPBrasilOtherNameCeiPF"},
    {"2.16.76.1.3.7", "ICPBrasilOtherNameCeiPJ"},
};

// The choices of a GeneralName (RFC 5280, 4.2.1.6)
constexpr int Rfc822Name = 1;
constexpr int DirectoryName = 4;

/// Whether the node has that context tag, constructed or not.
bool IsChoice(const TXmlDoc& node, int number) {
    return node.Name() == std::to_string(0xA0 + number) ||
           node.PeekAttributeText("Tag") == std::to_string(0x80 + number);
}

void AppendNameField(const TXmlDoc& attribute, TXmlDoc& target) {
    const std::string_view type = OidOf(attribute.Peek(0));
    if (const std::string_view field = NameOfOid(type, NameFields); !field.empty()) {
        Append(target, field, DerText(attribute.Peek(1)));
        return;
    }
    TXmlDoc& info = Append(target, "Info");
    Put(info, "ID", type);
    Put(info, "Content", DerValue(attribute.Peek(1)));
}

void AppendOtherName(const TXmlDoc& otherName, TXmlDoc& target) {
    if (const std::string_view field = NameOfOid(OidOf(otherName.Peek(0)), OtherNames); !field.empty()) {
        Append(target, field, DerText(otherName.Peek("{1}\\{0}")));
    } else {
        Append(target, "ICPBrasilOtherName", otherName.SaveToString());
    }
}

}  // namespace

void NameToReport(const TXmlDoc& name, TXmlDoc& target) {
    for (const TXmlDoc& relativeName : name.Children()) {
        AppendNameField(relativeName.Peek(0), target);
    }
}

void GeneralNamesToReport(const TXmlDoc& generalName, TXmlDoc& target) {
    if (IsChoice(generalName, Rfc822Name)) {
        Append(target, "RFC822Name", DerText(generalName.HasChildren() ? generalName.Peek(0) : generalName));
    } else if (IsChoice(generalName, DirectoryName)) {
        NameToReport(generalName.Peek(0), Append(target, "Name"));
    } else if (MatchTemplate(generalName, {TTemplate::PrintableOtherName, TTemplate::OctetOtherName})) {
        AppendOtherName(generalName, target);
    } else {
        Append(target, "Other", generalName.SaveToString());
    }
}
