#pragma once

#include <map>
#include <string>

#include "signature/report/TKnownCertificate.h"
#include "signature/report/TRevocationList.h"

/// The `Certificates` of a report, and the `Header\Resources` that they lead to. The chains of its timestamp tokens are
/// entered here too, so that an entry's name means one certificate throughout.
class TCertificateEntries {
public:
    explicit TCertificateEntries(TXmlDoc& report) : FReport(report) {}

    /// Creates or updates the certificate's entry. An entry keeps the first problem that was found for it.
    const TXmlDoc& CertificateReport(const TKnownCertificate& certificate, TStatus signature,
                                     const TRevocationVerdict& revocation);

    void Sort();

private:
    TXmlDoc& AddEntry(const TKnownCertificate& certificate);
    std::string UnusedName(const std::string& subjectDigest);
    void AddReportResource(const std::string& type, const std::string& url);

    TXmlDoc& FReport;
    std::map<const TKnownCertificate*, TXmlDoc*> FEntries;
    std::map<std::string, int> FNamesakes;
};
