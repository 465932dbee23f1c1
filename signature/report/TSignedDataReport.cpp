#include "signature/report/TSignedDataReport.h"

#include "core/UnitEncode/Hex.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/report/Signers.h"
#include "signature/report/TstInfo.h"
#include "signature/report/Values.h"

namespace {

/// RFC 5652, 3.
bool IsContentInfoOfSignedData(const TXmlDoc& contentInfo) {
    const TXmlDoc& content = contentInfo.Peek(1);
    return contentInfo.ChildCount() == 2 && OidOf(contentInfo.Peek(0)) == OidSignedData &&
           content.Name() == "CONTEXT" && content.ChildCount() == 1 && content.Peek(0).Name() == "SEQUENCE";
}

/// RFC 5652, 5.1.
bool IsSignedData(const TXmlDoc& signedData) {
    return signedData.ChildCount() >= 4 && BeginsWithKinds(signedData, {"INTEGER", "SET", "SEQUENCE"}) &&
           signedData.Peek(-1).Name() == "SET";
}

}  // namespace

TSignedDataReport::TSignedDataReport(const TXmlDoc& contentInfo, TXmlDoc& node, TCertificateEntries& entries,
                                     TCertificatePool& extras)
    : FContentInfo(contentInfo),
      FFields(contentInfo),
      FContent(contentInfo),
      FPool(FFields.Certificates, FFields.Crls, &extras),
      FEntries(entries),
      FNode(node) {}

TSignedDataReport::TSignedDataReport(const TXmlDoc& token, TXmlDoc& node, TSignedDataReport& outer)
    : TSignedDataReport(token, node, outer.FEntries, outer.FPool) {
    FTokenDepth = outer.FTokenDepth + 1;
}

bool TSignedDataReport::Build(bool copyContent) {
    FNode.SetName("SignedDataReport");
    Put(FNode, "Header\\Algorithm", OidReportAlgorithm);
    if (!CheckStructure()) {
        return false;
    }
    Put(FNode, "Header\\Type", OidSignedData);
    Put(FNode, "Header\\Version", DerValue(FFields.Version));
    WriteContent(copyContent);
    CheckSigners();
    if (FTokenDepth == 0) {
        FEntries.Sort();
    }
    AddReportException(TStatus::OK);
    return FWellFormed;
}

void TSignedDataReport::AddReportException(TStatus status) {
    if (FExceptions.empty()) {
        Put(FNode, "Header\\Status", status);
    }
    if (status != TStatus::OK) {
        FExceptions.push_back(status);
        Append(FNode.Item("Header\\Exceptions"), StatusWord(status));
    }
}

bool TSignedDataReport::CheckStructure() {
    if (!IsContentInfoOfSignedData(FContentInfo)) {
        AddReportException(TStatus::CmsStructureFailed);
    } else if (!IsSignedData(FFields.SignedData)) {
        AddReportException(TStatus::CmsSignedDataStructureFailed);
    }
    return FExceptions.empty();
}

void TSignedDataReport::WriteContent(bool copyContent) {
    TXmlDoc& content = FNode.Item("Content");
    Put(content, "Type", FContent.Type());
    content.Item("Size").SetAsInt64(FContent.Size());
    if (FContent.Size() == 0) {
        AddReportException(TStatus::CmdSignedDataContentMissing);
    } else if (copyContent) {
        content.Item("Data").SetText(FContent.Value());
        content.Item("Binary").SetAsBoolean(FContent.IsBinary());
    }
    if (FContent.Size() > 0 && FContent.Type() == OidTstInfo) {
        FTstInfo = &content.Item("Data\\TST");
        DecodeTstInfo(*ReadDer(BytesToHex(FContent.Bytes())), content.Item("Data\\TST"));
    }
    const std::string_view algorithm = AlgorithmOf(FFields.DigestAlgorithms.Peek(0));
    const std::optional<TDigestKind> kind = FindOidIndex(algorithm, DigestOids);
    Put(content, "HashAlgorithm", algorithm);
    Put(content, "Hash", kind ? FContent.Digest(*kind) : std::string());
}

void TSignedDataReport::CheckSigners() {
    for (int position = 0; position < FFields.SignerInfos.ChildCount(); ++position) {
        const TXmlDoc& signerInfo = FFields.SignerInfos.Peek(position);
        if (NoteStructure(IsSignerInfo(signerInfo))) {
            CheckSigner(signerInfo, *this);
        } else {
            AddReportException(TStatus::CmsSignerInfoStructureFailed);
            Append(FNode.Item("Header\\SkippedSigners"), "Position", std::to_string(position));
        }
    }
    if (!FFields.SignerInfos.HasChildren()) {
        AddReportException(TStatus::Failed);
    }
}
