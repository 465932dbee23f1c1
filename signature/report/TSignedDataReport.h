#pragma once

#include <vector>

#include "signature/report/TCertificateEntries.h"
#include "signature/report/TCertificatePool.h"
#include "signature/report/TSignedContent.h"

/// The report on one SignedData, a file or a timestamp token, while it is built.
class TSignedDataReport {
public:
    /// For a file. Issuers and CRLs that it lacks are looked for among the extras.
    TSignedDataReport(const TXmlDoc& contentInfo, TXmlDoc& node, TCertificateEntries& entries,
                      TCertificatePool& extras);

    /// For a token of a signer of the outer report.
    TSignedDataReport(const TXmlDoc& token, TXmlDoc& node, TSignedDataReport& outer);

    /// Answers as `BuildSignedDataReport` does.
    bool Build(bool copyContent);

    TXmlDoc& Node() const { return FNode; }
    const TSignedContent& Content() const { return FContent; }
    TCertificatePool& Pool() { return FPool; }
    TCertificateEntries& Entries() const { return FEntries; }

    /// How many tokens lie around this SignedData, itself included.
    int TokenDepth() const { return FTokenDepth; }

    /// The decoded content when that is a TSTInfo; otherwise null.
    const TXmlDoc* TstInfo() const { return FTstInfo; }

    /// The first word becomes the report's status. Each but "OK" is also listed as an exception.
    void AddReportException(TStatus status);
    const std::vector<TStatus>& Exceptions() const { return FExceptions; }

    /// Notes the outcome of the latest check of a structure, and answers it.
    bool NoteStructure(bool wellFormed) { return FWellFormed = wellFormed; }

private:
    bool CheckStructure();
    void WriteContent(bool copyContent);
    void CheckSigners();

    const TXmlDoc& FContentInfo;
    TSignedDataFields FFields;
    TSignedContent FContent;
    TCertificatePool FPool;
    TCertificateEntries& FEntries;
    TXmlDoc& FNode;
    int FTokenDepth = 0;
    const TXmlDoc* FTstInfo = nullptr;
    std::vector<TStatus> FExceptions;
    bool FWellFormed = true;
};
