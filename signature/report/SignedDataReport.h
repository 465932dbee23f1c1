#pragma once

#include <string>
#include <string_view>

class TXmlDoc;

// Verification. It never raises: what it finds goes into a "SignedDataReport" document (docs/formats.md).

struct TReportOptions {
    bool CopyContent = false;                    ///< also write the content to `Content\Data`
    const TXmlDoc* ExtraCrls = nullptr;          ///< its children are DER trees, searched after the file's own
    const TXmlDoc* ExtraCertificates = nullptr;  ///< likewise, for issuers
};

/// Verifies the DER tree of a ContentInfo into a node, which is emptied first.
///
/// The answer is no verdict: it only says that the ContentInfo, the SignedData, and the last SignerInfo and attribute
/// that were read are well formed. The verdict is `Header\Status`, which is "OK" only when there is a signer and the
/// `Signature\Integrity` of every signer is "OK".
bool BuildSignedDataReport(const TXmlDoc& contentInfo, TXmlDoc& report, const TReportOptions& options = {});

/// The first document name that a signer of the file has signed; empty when there is none. A name further down may come
/// from a timestamp token, which anybody can add.
std::string SignedDocumentName(const TXmlDoc& report);

/// Prepares a signing request to co-sign what a report with a copy of the content describes: sets its `Type`,
/// `Content`, `Binary` and `DocumentName`. False when there is no content.
bool GetReportContent(const TXmlDoc& report, TXmlDoc& target);

/// True when the DER tree is a timestamp token that would count for the hexadecimal signature value: intact, signed by
/// the certificate that it carries, and over this very signature. Whether that certificate is good is another question.
bool TokenStampsSignature(const TXmlDoc& token, std::string_view signature);
