// What the decoded extensions tell about a certificate: where its resources are, and which type it is.

#include <set>

#include "signature/UnitOID.h"
#include "signature/report/Extensions.h"
#include "signature/report/TOidName.h"
#include "signature/report/Values.h"

namespace {

constexpr std::string_view UnknownType = "Unknown";

constexpr TOidName TypesByArc[] = {
    {"2.16.76.1.2.1", "ICPBrasilA1"},   {"2.16.76.1.2.2", "ICPBrasilA2"},   {"2.16.76.1.2.3", "ICPBrasilA3"},
    {"2.16.76.1.2.4", "ICPBrasilA4"},   {"2.16.76.1.2.101", "ICPBrasilS1"}, {"2.16.76.1.2.102", "ICPBrasilS2"},
    {"2.16.76.1.2.103", "ICPBrasilS3"}, {"2.16.76.1.2.104", "ICPBrasilS4"}, {"2.16.76.1.2.201", "ICPBrasilCA"},
    {"2.16.76.1.2.303", "ICPBrasilT3"}, {"2.16.76.1.2.304", "ICPBrasilT4"},
};

constexpr TOidName TypesByPolicy[] = {
    {"2.16.76.1.1.0", "ICPBrasilRaiz"},
    {OidIcpZuvoRv1, "ICPZuvoRv1"},
};

/// Empty when the policy names no type.
std::string_view TypeOfPolicy(std::string_view policy) {
    for (const auto& [arc, type] : TypesByArc) {
        if (OidIsUnder(policy, arc)) {
            return type;
        }
    }
    return NameOfOid(policy, TypesByPolicy);
}

class TResourceList {
public:
    explicit TResourceList(TXmlDoc& node) : FNode(node) {
        for (const TXmlDoc& resource : node.Children()) {
            FUrls.insert(resource.PeekAttributeText("URL"));
        }
    }

    /// Adds the text of each child of that name.
    void AddEach(std::string_view kind, const TXmlDoc& parent, std::string_view name) {
        for (const TXmlDoc& child : parent.Children()) {
            if (child.Name() == name) {
                AddResourceUrl(kind, child.Text());
            }
        }
    }

private:
    void AddResourceUrl(std::string_view kind, const std::string& url) {
        if (FUrls.insert(url).second) {
            Append(FNode, kind).SetAttributeText("URL", url);
        }
    }

    TXmlDoc& FNode;
    std::set<std::string> FUrls;
};

}  // namespace

void CollectResourceUrls(const TXmlDoc& decoded, TXmlDoc& resources) {
    TResourceList list(resources);
    for (const TXmlDoc& policy : decoded.Peek("CertificatePoliciesV2\\Content").Children()) {
        list.AddEach("Policy", policy, "URL");
    }
    list.AddEach("CRL", decoded.Peek("CRLDistributionPointsV2\\Content"), "URL");
    list.AddEach("Issuer", decoded.Peek("CertificateAuthorityInfo\\Content"), "IssuersURL");
}

std::string_view CertificateTypeName(const TXmlDoc& decoded) {
    for (const TXmlDoc& policy : decoded.Peek("CertificatePoliciesV2\\Content").Children()) {
        if (const std::string_view type = TypeOfPolicy(policy.Peek("ID").Text()); !type.empty()) {
            return type;
        }
    }
    return UnknownType;
}
