#include "signature/UnitOID.h"

#include <algorithm>

std::optional<TDigestKind> FindOidIndex(std::string_view oid, const TOidTable& table) {
    const auto* found = std::ranges::find(table, oid);
    return found == table.end() ? std::nullopt : std::optional(static_cast<TDigestKind>(found - table.begin()));
}

std::optional<TDigestKind> DigestKindFromOid(std::string_view oid) {
    const std::optional<TDigestKind> kind = FindOidIndex(oid, DigestOids);
    return kind ? kind : FindOidIndex(oid, RsaSignatureOids);
}

bool OidIsUnder(std::string_view oid, std::string_view arc) {
    return oid.starts_with(arc) && (arc.ends_with('.') || oid.substr(arc.size()).starts_with('.'));
}
