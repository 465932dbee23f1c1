#include "signature/report/SignedDataReport.h"

#include "signature/report/TSignedDataReport.h"
#include "signature/report/Timestamps.h"

bool BuildSignedDataReport(const TXmlDoc& contentInfo, TXmlDoc& report, const TReportOptions& options) {
    const TXmlDoc none;
    TCertificatePool extras(options.ExtraCertificates ? *options.ExtraCertificates : none,
                            options.ExtraCrls ? *options.ExtraCrls : none, nullptr);
    report.Clear();
    TCertificateEntries entries(report);
    return TSignedDataReport(contentInfo, report, entries, extras).Build(options.CopyContent);
}

std::string SignedDocumentName(const TXmlDoc& report) {
    for (const TXmlDoc& signer : report.Peek("Signers").Children()) {
        if (const std::string& name = signer.Peek("SignedAttributes\\CapicomDocumentName").Text(); !name.empty()) {
            return name;
        }
    }
    return {};
}

bool GetReportContent(const TXmlDoc& report, TXmlDoc& target) {
    const std::string& content = report.Peek("Content\\Data").Text();
    target.SetAttributeText("Type", report.Peek("Content\\Type").Text());
    target.SetAttributeText("Content", content);
    target.SetAttributeText("Binary", report.Peek("Content\\Binary").Text());
    target.SetAttributeText("DocumentName", SignedDocumentName(report));
    return !content.empty();
}

bool TokenStampsSignature(const TXmlDoc& token, std::string_view signature) {
    TXmlDoc report;
    return BuildSignedDataReport(token, report) && TokenCounts(report, signature);
}
