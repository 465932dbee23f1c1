#include "tests/support/TTestToken.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/system/Files.h"

namespace fs = std::filesystem;

TTestToken::TTestToken() : FFolder(fs::absolute("tokens")) {
    const std::string configuration = FFolder + ".conf";
    if (!CreateFolders(FFolder) || !ReplaceFile(configuration, "directories.tokendir = " + FFolder + "\n")) {
        throw std::runtime_error("cannot write " + configuration);
    }
    setenv("SOFTHSM2_CONF", configuration.c_str(), 1);
    OutputOf({"softhsm2-util", "--init-token", "--free", "--label", Label, "--pin", Pin, "--so-pin", "13579135"});
}

void TTestToken::AddCertificate(const TTestCertificate& certificate, const std::string& id) {
    OutputOf({"p11tool", "--write", "--load-certificate", certificate.File, "--id", id, "--label", "Certificate " + id,
              "--no-mark-private", "--login", "--set-pin", Pin, "pkcs11:model=SoftHSM%20v2;token=Test%20card"});
}

void TTestToken::AddKey(const TTestCertificate& certificate, const std::string& id) {
    OutputOf({"softhsm2-util", "--import", certificate.KeyFile, "--token", Label, "--id", id, "--label", "Key " + id,
              "--pin", Pin, "--no-public-key"});
}

void TTestToken::Remove() {
    for (const fs::directory_entry& token : fs::directory_iterator(FFolder)) {
        fs::remove_all(token);
    }
}
