#pragma once

#include <string_view>

class TXmlDoc;

/// Appends one node with `Critical` and `Content` for each extension in the [3] node of a TBSCertificate.
void DecodeExtensions(const TXmlDoc& extensions, TXmlDoc& target);

/// Adds the `Policy`, `CRL` and `Issuer` addresses of what `DecodeExtensions` wrote.
void CollectResourceUrls(const TXmlDoc& decoded, TXmlDoc& resources);

/// Adds a child of that kind with the attribute `URL`, unless a child of any kind has that address.
void AddResourceUrl(TXmlDoc& resources, std::string_view kind, std::string_view url);

/// "ICPBrasilA1" and the like, by the policies that `DecodeExtensions` wrote; "Unknown" when none of them tells.
std::string_view CertificateTypeName(const TXmlDoc& decoded);
