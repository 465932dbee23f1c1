#pragma once

class TXmlDoc;

// Verification. It never raises: what it finds goes into a "SignedDataReport" document (docs/formats.md).

struct TReportOptions {
    bool CopyContent = false;                    ///< also write the content to `Content\Data`
    const TXmlDoc* ExtraCrls = nullptr;          ///< its children are DER trees, searched after the file's own
    const TXmlDoc* ExtraCertificates = nullptr;  ///< likewise, for issuers
};

/// Verifies the DER tree of a ContentInfo into an empty node.
///
/// The answer is no verdict: it only says that the ContentInfo, the SignedData, and the last SignerInfo and attribute
/// that were read are well formed. The verdict is `Header\Status`, which is "OK" only when there is a signer and the
/// `Signature\Integrity` of every signer is "OK".
bool BuildSignedDataReport(const TXmlDoc& contentInfo, TXmlDoc& report, const TReportOptions& options = {});

/// Prepares a signing request to co-sign what a report with a copy of the content describes: sets its `Type`,
/// `Content`, `Binary` and `DocumentName`. False when there is no content.
bool GetReportContent(const TXmlDoc& report, TXmlDoc& target);
