#include "signature/stores/TMachineRoots.h"

#include <algorithm>
#include <cstdlib>

#include "core/TCharSet.h"
#include "core/UnitUtils/Strings.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "signature/UnitLibEay32/Entries.h"
#include "signature/stores/Pem.h"

namespace {

std::string Setting(const char* variable, const char* byDefault) {
    const char* value = secure_getenv(variable);
    return value ? value : byDefault;
}

/// OpenSSL trusts only the files that `openssl rehash` has named, such as "3513523f.0".
bool IsHashedName(std::string_view name) {
    const std::string_view hash = CutToken(name, ".");
    return hash.size() == 8 && std::ranges::all_of(hash, [](char c) { return HexDigits.Contains(c); }) &&
           ParseInteger(name).has_value();
}

}  // namespace

const std::vector<TCertificate>& TMachineRoots::Certificates() {
    const std::string fileName = Setting("SSL_CERT_FILE", Crypto().X509_get_default_cert_file());
    const std::string folders = Setting("SSL_CERT_DIR", Crypto().X509_get_default_cert_dir());
    if (fileName != FFileName || folders != FFolders) {
        FCertificates.clear();
        FFileName = fileName;
        FFolders = folders;
        AddFile(fileName);
        for (const std::string_view folder : SplitList(folders, ":")) {
            AddFolder(std::string(folder));
        }
    }
    return FCertificates;
}

void TMachineRoots::AddFile(const std::string& fileName) {
    for (TCertificate& certificate : ReadPem(ReadFile(fileName).value_or("")).Certificates) {
        if (std::ranges::find(FCertificates, certificate) == FCertificates.end()) {
            FCertificates.push_back(std::move(certificate));
        }
    }
}

void TMachineRoots::AddFolder(const std::string& folder) {
    for (const std::string& name : FileNamesIn(folder)) {
        if (IsHashedName(name)) {
            AddFile(WithTrailingSlash(folder) + name);
        }
    }
}
