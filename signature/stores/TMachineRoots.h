#pragma once

#include <string>
#include <vector>

#include "signature/stores/TCertificate.h"

/// OpenSSL's default trust store: its file and its hashed folders, or those that SSL_CERT_FILE and SSL_CERT_DIR name.
/// It is read on first use, and again only when those names change.
class TMachineRoots {
public:
    const std::vector<TCertificate>& Certificates();

private:
    void AddFile(const std::string& fileName);
    void AddFolder(const std::string& folder);

    std::string FFileName;
    std::string FFolders;
    std::vector<TCertificate> FCertificates;
};
