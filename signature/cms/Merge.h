#pragma once

#include <string>
#include <string_view>

class TXmlDoc;

// A signed file grows by co-signatures, timestamps, certificates and CRLs. These functions edit the DER tree of its
// ContentInfo in place, and answer the number of changes. A log gets one child for each change:
//   AddSignature
//   AddCertificate  Subject, Resources
//   AddCRL          Issuer, Moment
//   UpdateCRL       Issuer, OldMoment, NewMoment

/// Takes the signers, certificates and CRLs of another signed file, or a bare certificate or CRL. Nothing changes when
/// either is damaged, has an unknown shape, or is a signature without its content.
int MergeSignedData(TXmlDoc& tree, const TXmlDoc& other, TXmlDoc* log = nullptr);

/// As `MergeSignedData` for what came from the network. It takes no signers, also reads a bundle of certificates and
/// CRLs without content, and refuses a CRL whose issuer is in the file but did not sign it. The file may be
/// a signature without its content.
int MergeDownload(TXmlDoc& tree, const TXmlDoc& other, TXmlDoc* log = nullptr);

// The steps of a merge, for trees whose shape is known. `bare` says that the other is one certificate or CRL.

/// Appends every signer, present or not, and the digest algorithms that the file lacks.
int MergeSignerInfos(TXmlDoc& tree, const TXmlDoc& other, TXmlDoc* log = nullptr);

int MergeCertificates(TXmlDoc& tree, const TXmlDoc& other, bool bare, TXmlDoc* log = nullptr);

/// Keeps the newest CRL of each issuer. An issuer has several when it has renewed its key or splits its list.
int MergeCrls(TXmlDoc& tree, const TXmlDoc& other, bool bare, TXmlDoc* log = nullptr);

/// Gives the last signer an RFC 3161 token, and the file the token's certificates. False, with nothing changed, when
/// either is damaged or has no signer.
bool AddTimestampToken(TXmlDoc& tree, const TXmlDoc& token);
bool AddTimestampTokenToDer(std::string& der, std::string_view tokenDer);

/// Removes the content; true when there was one.
bool DetachSignedContent(TXmlDoc& tree);
