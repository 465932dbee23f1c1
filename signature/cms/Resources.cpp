#include "signature/cms/Resources.h"

#include <algorithm>
#include <map>
#include <set>

#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/UnitOID.h"
#include "signature/report/Extensions.h"
#include "signature/report/SignatureChecks.h"
#include "signature/report/Values.h"

namespace {

constexpr int KeyIdentifierTag = 128;

/// No authority renews its key more often. Without a bound, a crafted file could ask for a check of every CRL against
/// every certificate.
constexpr std::size_t MaxKeysPerName = 32;

/// The optional field of the SignedData at that position, which is inserted when something else stands there.
TXmlDoc& FieldAt(TXmlDoc& tree, int position, std::string_view kind) {
    TXmlDoc& signedData = tree.Item(1).Item(0);
    return signedData.Peek(position).Name() == kind ? signedData.Item(position)
                                                    : signedData.InsertChild(position, std::string(kind));
}

TXmlDoc& CertificatesOf(TXmlDoc& tree) {
    return FieldAt(tree, 3, "CONTEXT");
}

TXmlDoc& CrlsOf(TXmlDoc& tree) {
    return FieldAt(tree, TSignedDataFields(tree).Certificates.Name().empty() ? 3 : 4, "161");
}

void LogCertificate(TXmlDoc& log, const TCertificateFields& certificate) {
    TXmlDoc& entry = log.AddChild("AddCertificate");
    entry.AddChild("Subject").AddCopy(certificate.Subject);
    TXmlDoc extensions;
    DecodeExtensions(certificate.Extensions, extensions);
    CollectResourceUrls(extensions, entry.AddChild("Resources"));
}

void LogCrl(TXmlDoc& log, const TCrlFields& crl, const TXmlDoc* replaced) {
    TXmlDoc& entry = log.AddChild(replaced ? "UpdateCRL" : "AddCRL");
    entry.AddChild("Issuer").AddCopy(crl.Issuer);
    if (replaced) {
        entry.AddChild("OldMoment").SetText(DerValue(TCrlFields(*replaced).ThisUpdate));
    }
    entry.AddChild(replaced ? "NewMoment" : "Moment").SetText(DerValue(crl.ThisUpdate));
}

std::string KeyIdentifierOf(const TCrlFields& crl) {
    const TDerNode value = ReadExtension(crl.Extensions, OidAuthorityKeyIdentifier);
    return value ? DerValue(TaggedChild(*value, KeyIdentifierTag)) : std::string();
}

/// An authority may split its list into parts, or issue only the changes (RFC 5280, 5.2.4 and 5.2.5).
std::string ScopeOf(const TCrlFields& crl) {
    const TDerNode part = ReadExtension(crl.Extensions, OidIssuingDistributionPoint);
    return (ReadExtension(crl.Extensions, OidDeltaCrlIndicator) ? "delta " : "") + (part ? DerOf(*part) : "");
}

/// Who issued a CRL, and for what. Lists of one origin succeed each other.
struct TOrigin {
    std::string Name;
    std::string Scope;
    std::string ProvenKey;   ///< the key in the file that signed it
    std::string ClaimedKey;  ///< failing that, the key identifier that the list gives

    auto operator<=>(const TOrigin&) const = default;
};

/// The public keys of a file's certificates, by the DER of their subjects. Other programs leave a timestamp authority's
/// certificates inside its token, so those count too.
class TIssuerKeys {
public:
    explicit TIssuerKeys(const TSignedDataFields& file) {
        AddCertificatesOf(file);
        for (const TXmlDoc& signer : file.SignerInfos.Children()) {
            AddTokensOf(signer);
        }
    }

    bool Knows(const std::string& name) const { return FKeys.contains(name); }

    TOrigin OriginOf(const TXmlDoc& crl) const {
        const TCrlFields fields(crl);
        TOrigin origin{DerOf(fields.Issuer), ScopeOf(fields)};
        origin.ProvenKey = SigningKey(crl, origin.Name);
        origin.ClaimedKey = origin.ProvenKey.empty() ? KeyIdentifierOf(fields) : std::string();
        return origin;
    }

private:
    void AddCertificatesOf(const TSignedDataFields& signedData) {
        for (const TXmlDoc& certificate : signedData.Certificates.Children()) {
            Add(DerOf(TCertificateFields(certificate).Subject), PublicKeyText(certificate));
        }
    }

    void AddTokensOf(const TXmlDoc& signer) {
        for (const TXmlDoc& attribute : signer.Peek("161").Children()) {
            if (OidOf(attribute.Peek(0)) == OidTimestampToken) {
                AddCertificatesOf(TSignedDataFields(attribute.Peek(1).Peek(0)));
            }
        }
    }

    void Add(const std::string& name, const std::optional<std::string>& key) {
        if (std::set<std::string>& keys = FKeys[name]; key && keys.size() < MaxKeysPerName) {
            keys.insert(*key);
        }
    }

    std::string SigningKey(const TXmlDoc& crl, const std::string& name) const {
        if (!Knows(name)) {
            return {};
        }
        const TSignedObject object(crl, TTemplate::Crl);
        const std::set<std::string>& keys = FKeys.at(name);
        const auto fits = [&object](const std::string& key) { return object.VerifySignedObject(key) == TStatus::OK; };
        const auto key = std::ranges::find_if(keys, fits);
        return key == keys.end() ? std::string() : *key;
    }

    std::map<std::string, std::set<std::string>> FKeys;
};

/// Where the first CRL of each origin stands.
std::map<TOrigin, int> PositionsByOrigin(const TXmlDoc& crls, const TIssuerKeys& issuers) {
    std::map<TOrigin, int> positions;
    for (int position = 0; position < crls.ChildCount(); ++position) {
        positions.emplace(issuers.OriginOf(crls.Peek(position)), position);
    }
    return positions;
}

/// Puts the CRL at that position, which may be the one past the end, unless a list as new stands there.
bool PlaceCrl(TXmlDoc& crls, int position, const TXmlDoc& crl, TXmlDoc* log) {
    const TXmlDoc* old = position < crls.ChildCount() ? &crls.Peek(position) : nullptr;
    if (old && !IsBefore(MomentOf(TCrlFields(*old).ThisUpdate), MomentOf(TCrlFields(crl).ThisUpdate))) {
        return false;
    }
    if (log) {
        LogCrl(*log, TCrlFields(crl), old);
    }
    crls.Item(position).CopyFrom(crl);
    return true;
}

}  // namespace

int AddCertificates(TXmlDoc& tree, const TSources& certificates, TXmlDoc* log) {
    std::set<std::string> present;
    for (const TXmlDoc& certificate : TSignedDataFields(tree).Certificates.Children()) {
        present.insert(DerOf(certificate));
    }
    int added = 0;
    for (const TXmlDoc* certificate : certificates) {
        if (present.insert(DerOf(*certificate)).second) {
            CertificatesOf(tree).AddCopy(*certificate);
            ++added;
            if (log) {
                LogCertificate(*log, TCertificateFields(*certificate));
            }
        }
    }
    return added;
}

int AddCrls(TXmlDoc& tree, const TSources& crls, TUnprovenCrl unproven, TXmlDoc* log) {
    if (crls.empty()) {
        return 0;
    }
    const TSignedDataFields file(tree);
    const TIssuerKeys issuers(file);
    std::map<TOrigin, int> positions = PositionsByOrigin(file.Crls, issuers);
    int changes = 0;
    for (const TXmlDoc* crl : crls) {
        const TOrigin origin = issuers.OriginOf(*crl);
        if (unproven == TUnprovenCrl::Keep || !origin.ProvenKey.empty() || !issuers.Knows(origin.Name)) {
            TXmlDoc& target = CrlsOf(tree);
            const int position = positions.emplace(origin, target.ChildCount()).first->second;
            changes += PlaceCrl(target, position, *crl, log) ? 1 : 0;
        }
    }
    return changes;
}
