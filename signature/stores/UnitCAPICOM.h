#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "signature/stores/TCertificate.h"

class TXmlDoc;

// Finding certificates, and signing with their keys (docs/formats.md describes the stores). All of this needs a
// `TCryptoLibrary` and a `TCertificateStores`. Nothing raises: what goes wrong is shown through `AddCapicomError`,
// while a certificate that is simply not there, or has no key, is a plain false.
//
// A descriptor is a node whose attributes name one certificate. The first of these that is given counts:
//   Code, Store        its thumbprint, and the number of a `TStoreLocation`
//   FileName, FilePwd  a PKCS#12 file and its password
//   Data, Local        the certificate as base64; with Local "1", its copy in the user's personal store

enum class TStoreLocation { LocalMachine = 1, CurrentUser = 2 };

/// The digests that signatures are made with. Any other number fails.
enum class TCapiHashIndex { Md4 = 0, Md5 = 1, Sha1 = 2 };

std::optional<TStoredCertificate> ResolveCertificate(const TXmlDoc& descriptor);

/// Makes a descriptor fit for signing. One that names an existing file and a password stays as it is; any other becomes
/// the entry of the signer list that has its `Code`.
bool RefreshCertificateDescriptor(TXmlDoc& descriptor);

/// Looks in "ROOT", or else in "MY". The machine's "ROOT" is OpenSSL's default trust store, and its "MY" is empty.
bool IsCertificateInStore(std::string_view thumbprint, bool localMachine, bool rootStore);

/// Appends a `Certificate` with `Name`, `Code` and `Store` for each of the user's own certificates that has a key, or
/// else for each in "Other People". Sorts by name, drops duplicates and counts in the attribute `User`. Always true.
bool ListCertificates(TXmlDoc& list, bool signersOnly);

/// The entries of one location, unsorted; answers how many it appended.
int ListStoreCertificates(TXmlDoc& list, TStoreLocation location, bool signersOnly);

/// The `Code` of the first entry of the signer list; empty when there is none.
std::string DefaultSignerCode();

/// Appends a `Certificate` with `Name` and `Data` (base64) for the certificate and each issuer that can be found, in
/// that order, trusted or not. Without a target, the text of such a document becomes the descriptor's attribute
/// `Chain`.
bool BuildChain(TXmlDoc& descriptor, TXmlDoc* target = nullptr);

/// The PKCS#1 v1.5 signature of the bytes, as upper-case hexadecimal. Asks once for the key's passphrase or PIN.
std::optional<std::string> SignWithCertificate(const TXmlDoc& descriptor, TCapiHashIndex index, std::string_view bytes);

/// The digest of the bytes, as upper-case hexadecimal. The certificate must have a key, but that stays locked.
std::optional<std::string> HashWithCertificate(const TXmlDoc& descriptor, std::string_view bytes, TCapiHashIndex index);
std::optional<std::string> HashTextWithCertificate(const TXmlDoc& descriptor, std::string_view text,
                                                   TCapiHashIndex index);

/// The same for bytes given as hexadecimal, of which no decoded copy is made.
std::optional<std::string> HashHexWithCertificate(const TXmlDoc& descriptor, std::string_view hex,
                                                  TCapiHashIndex index);

/// Adds a message to those of the current operation, and shows them all.
void AddCapicomError(std::string_view message);
