#pragma once

#include <memory>
#include <string_view>

class TXmlDoc;

inline constexpr std::string_view OidCrlDistributionPoints = "2.5.29.31";

/// Appends one node with `Critical` and `Content` for each extension in the [3] node of a TBSCertificate.
void DecodeExtensions(const TXmlDoc& extensions, TXmlDoc& target);

/// The DER tree of the value of an extension of a certificate or CRL; null when it has none of that type.
std::unique_ptr<TXmlDoc> ReadExtension(const TXmlDoc& extensions, std::string_view type);

/// Adds the addresses in what `DecodeExtensions` wrote, each as a child `Policy`, `CRL` or `Issuer` with the attribute
/// `URL`. An address that the list has, under any kind, is not added again.
void CollectResourceUrls(const TXmlDoc& decoded, TXmlDoc& resources);

/// "ICPBrasilA1" and the like, by the policies that `DecodeExtensions` wrote; "Unknown" when none of them tells.
std::string_view CertificateTypeName(const TXmlDoc& decoded);
