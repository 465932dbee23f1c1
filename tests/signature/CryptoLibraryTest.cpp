#include <filesystem>
#include <fstream>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <link.h>

#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/UnitOpenSSL/TCryptKeyPassword.h"
#include "signature/UnitOpenSSL/TCryptKeyRSA.h"
#include "signature/stores/TCertificateStores.h"
#include "signature/stores/UnitCAPICOM.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/support/TTestPki.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

std::string InstalledLibrary() {
    link_map* library = nullptr;
    dlinfo(dlopen("libcrypto.so.3", RTLD_LAZY), RTLD_DI_LINKMAP, &library);
    return library->l_name;
}

bool IsMapped(const std::string& fileName) {
    std::string maps;
    std::getline(std::ifstream("/proc/self/maps"), maps, '\0');
    return maps.find(fileName) != std::string::npos;
}

TEST(CryptoLibrary, WithoutItEverythingFailsQuietlyUntilItIsInstalled) {
    TTestPki pki;
    const auto root = pki.NewRoot("Root");
    pki.InstallPersonal(root);
    const TScriptedPrompts prompts;
    EXPECT_FALSE(CryptoLibraryReady());
    const TCryptoLibrary library(fs::absolute("later.so"));
    const TCertificateStores stores;

    EXPECT_FALSE(CryptoLibraryReady());
    EXPECT_EQ(library.CryptoLibraryState(), TLibraryState::FileMissing);
    EXPECT_EQ(library.CryptoLibraryVersion() + library.CryptoMissingEntries(), "");
    EXPECT_EQ(HashText("abc", TDigestKind::Sha1) + HashText("abc", TDigestKind::Md2), "");
    EXPECT_EQ(TCryptKeyPassword().EncryptText("abc"), std::nullopt);
    EXPECT_EQ(RsaKeySize("MAYCAQ8CAQM="), 0U);
    EXPECT_EQ(RsaPublicDecryptText("MAYCAQ8CAQM=", "02").Text, "CryptError");
    EXPECT_EQ(DefaultSignerCode(), "");
    EXPECT_THAT(prompts.Messages, IsEmpty());

    fs::create_symlink(InstalledLibrary(), "later.so");
    EXPECT_TRUE(CryptoLibraryReady());
    EXPECT_THAT(library.CryptoLibraryVersion(), StartsWith("OpenSSL 3"));
    EXPECT_EQ(DefaultSignerCode(), root.Thumbprint);
}

TEST(CryptoLibrary, AnIncompleteOneListsWhatItLacksAndIsNotReady) {
    // Two entry points that the library does not call itself, so that it still loads.
    std::string bytes = ReadFile(InstalledLibrary()).value();
    bytes = ReplaceFirst(bytes, "\0X509_NAME_get0_der\0"s, "\0X509_NAME_get0_deX\0"s);
    bytes = ReplaceFirst(bytes, "\0d2i_PublicKey\0"s, "\0d2i_PublicKeX\0"s);
    ASSERT_TRUE(ReplaceFile("incomplete.so", bytes));
    const TCryptoLibrary library(fs::absolute("incomplete.so"));

    EXPECT_FALSE(CryptoLibraryReady());
    EXPECT_EQ(library.CryptoLibraryState(), TLibraryState::EntryMissing);
    EXPECT_EQ(library.CryptoMissingEntries(), "d2i_PublicKey,X509_NAME_get0_der");
    EXPECT_THAT(library.CryptoLibraryVersion(), StartsWith("OpenSSL 3"));
}

TEST(CryptoLibrary, UnloadsTwiceAndComesBackWithItsOldAlgorithms) {
    TCryptoLibrary library;
    const std::string digest = HashText("abc", TDigestKind::Md4);
    library.UnloadCryptoLibrary();
    library.UnloadCryptoLibrary();
    EXPECT_EQ(library.CryptoLibraryState(), TLibraryState::Unloaded);
    EXPECT_EQ(HashText("abc", TDigestKind::Sha1), "");

    EXPECT_TRUE(CryptoLibraryReady());
    EXPECT_EQ(HashText("abc", TDigestKind::Md4), digest);
}

TEST(CryptoLibrary, SigningWithAKeyFileLoadsNothingElse) {
    TTestPki pki;
    const auto signer = pki.NewSigner("Ana", pki.NewRoot("Root"));
    pki.InstallPersonal(signer);
    const TCryptoLibrary library;
    const TCertificateStores stores;
    TXmlDoc descriptor;
    descriptor.SetAttributeText("Code", signer.Thumbprint);

    ASSERT_TRUE(RefreshCertificateDescriptor(descriptor) && BuildChain(descriptor));
    ASSERT_TRUE(SignWithCertificate(descriptor, TCapiHashIndex::Sha1, "content"));
    for (const char* name : {"legacy.so", "libnettle", "libp11-kit"}) {
        EXPECT_FALSE(IsMapped(name)) << name;
    }
}

}  // namespace
