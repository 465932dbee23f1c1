#include "signature/stores/UserStores.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "signature/stores/KeyFiles.h"
#include "signature/stores/Messages.h"

namespace fs = std::filesystem;

namespace {

using enum TStoreText;

std::string FolderOf(TUserStore store) {
    const std::string name = store == TUserStore::My ? "MY" : store == TUserStore::Root ? "ROOT" : "Other People";
    return GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, "Morvanta/Certificates/" + name, false);
}

bool OthersCanRead(const std::string& fileName) {
    std::error_code error;  // unknown permissions have every bit set
    const fs::perms permissions = fs::status(fileName, error).permissions();
    return (permissions & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
}

/// An encrypted key cannot be compared with the certificates, which come in any order. Its owner is the one that has
/// issued none of the others.
const TCertificate& EndOfChain(const std::vector<TCertificate>& certificates) {
    const auto found = std::ranges::find_if(certificates, [&](const TCertificate& candidate) {
        return std::ranges::none_of(certificates, [&](const TCertificate& other) {
            return other != candidate && other.NamesAsIssuer(candidate);
        });
    });
    return found == certificates.end() ? certificates.front() : *found;
}

/// Roots are mostly compared by their thumbprints, and not worth parsing.
bool IsDamaged(const TPemContent& pem, TUserStore store) {
    return pem.IsCutShort || pem.Certificates.empty() ||
           (store != TUserStore::Root && !std::ranges::all_of(pem.Certificates, &TCertificate::IsWellFormed));
}

TStoredCertificate WithKey(const std::string& fileName, const TPemContent& pem) {
    if (pem.HasPlainKey && OthersCanRead(fileName)) {
        throw EStoreError(KeyExposed, fileName);
    }
    return {EndOfChain(pem.Certificates), pem.Certificates, NewPemKey(fileName, pem)};
}

void AddFile(TStoreContent& content, const std::string& fileName, TUserStore store) try {
    const TPemContent pem = ReadPem(ReadStoreFile(fileName));
    if (IsDamaged(pem, store)) {
        throw EStoreError(FileDamaged, fileName);
    }
    if (store == TUserStore::My && !pem.KeyBlock.empty()) {
        content.Certificates.push_back(WithKey(fileName, pem));
        return;
    }
    for (const TCertificate& certificate : pem.Certificates) {
        content.Certificates.push_back({certificate});
    }
} catch (const EStoreError& error) {
    content.Problems.emplace_back(error.what());
}

}  // namespace

TStoreContent ReadUserStore(TUserStore store) {
    const std::string folder = FolderOf(store);
    if (FolderExists(folder) && access(folder.c_str(), R_OK | X_OK) != 0) {
        return {.Problems = {StoreText(FileUnreadable, folder)}};
    }
    TStoreContent content;
    for (const std::string& name : FileNamesIn(folder)) {
        if (!name.starts_with('.')) {
            AddFile(content, folder + name, store);
        }
    }
    return content;
}
