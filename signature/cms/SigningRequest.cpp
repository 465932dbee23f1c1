#include "signature/cms/SigningRequest.h"

#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitOID.h"

namespace {

TDerNode RequestNode(TSignRequest request) {
    TDerNode node = DerNode("SIGNEDDATA");
    node->AddAttribute("CertificateCode", request.CertificateCode);
    node->AddAttribute("Type", request.ContentType);
    node->AddAttribute("Content", std::move(request.Content));
    node->AddAttribute("Binary").SetAsBoolean(request.Binary);
    node->AddAttribute("Hash", request.Hash);
    node->AddAttribute("Policy", request.Policy);
    node->AddAttribute("Commitment", request.Commitment);
    node->AddAttribute("SigningTime").SetAsBoolean(request.SigningTime);
    node->AddAttribute("Dettached").SetAsBoolean(request.Detached);
    node->AddAttribute("DocumentName", request.DocumentName);
    node->AddAttribute("DocumentDescription", request.DocumentDescription);
    for (std::size_t position = 0; position < request.ExtraAttributes.size(); ++position) {
        node->AddAttribute("Attribute." + std::to_string(position), request.ExtraAttributes[position]);
    }
    return node;
}

TDerNode TextOctets(std::string_view text) {
    return DerLeaf("OCTETSTRING", text);
}

}  // namespace

std::optional<std::string> BuildSignRequest(TSignRequest request) {
    return BuildSignedData(*RequestNode(std::move(request)));
}

std::string EncodeSigningToolAttribute(const TSigningTool& tool) {
    const TDerNode value = DerSequence(
        DerOid(tool.Id),
        DerContext(TextOctets(tool.Company), TextOctets(tool.Product), TextOctets(tool.Version),
                   TextOctets(tool.Revision), TextOctets(tool.Url)),
        tool.MethodId.empty() ? nullptr : DerNode("163", DerOid(tool.MethodId), TextOctets(tool.MethodDescription)));
    return std::string(OidSigningToolAttribute) + "," + DerOf(*value);
}
