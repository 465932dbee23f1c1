#include <filesystem>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/UnitEncode/Base64.h"
#include "core/UnitUtils/Strings.h"
#include "tests/signature/stores/TStoresTest.h"

namespace fs = std::filesystem;

namespace {

using StoreLists = TStoresTest;

/// Makes file permissions bind this thread even when it runs as root.
void GiveUpPrivileges() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    ASSERT_EQ(syscall(SYS_capset, &header, none), 0);
}

TEST_F(StoreLists, SignersAreThoseWithAKeySortedByNameAndListedOnce) {
    EXPECT_EQ(DefaultSignerCode(), "");
    const auto beto = Pki.NewSigner("beto", Root, {.KeyFile = Ana.KeyFile});
    for (const char* subject : {"/C=BR/CN=Outer/CN=Zoë", "/O=Firm/OU=Legal"}) {
        Pki.InstallPersonal(Pki.NewSigner(subject, Root, {.KeyFile = Ana.KeyFile}));
    }
    Pki.InstallPersonal(beto, "locked");
    Pki.InstallPersonal(Ana);
    InstallJoined("MY", {Ana.KeyFile, Root.File, Ana.File});
    Pki.Install(Root, "MY");
    Pki.Install(beto, "Other People");

    TXmlDoc list;
    EXPECT_TRUE(ListCertificates(list, true));
    EXPECT_THAT(Column(list, "Name"), ElementsAre("Ana", "beto", "Legal", "Zoë"));
    EXPECT_EQ(list.Peek(0).SaveToString(),
              R"(<Certificate Name="Ana" Code=")" + Ana.Thumbprint + "\" Store=\"2\"/>\r\n");
    EXPECT_EQ(list.PeekAttributeText("User"), "5");
    EXPECT_EQ(DefaultSignerCode(), Ana.Thumbprint);
    EXPECT_THAT(Prompts.Messages, IsEmpty());
    EXPECT_THAT(Prompts.SecretQuestions, IsEmpty());
}

TEST_F(StoreLists, TheListOfAllHoldsOtherPeopleAlone) {
    Pki.InstallPersonal(Pki.NewSigner("Myself", Root, {.KeyFile = Ana.KeyFile}));
    InstallJoined("Other People", {Root.File, Ana.File});
    TXmlDoc list;
    ListCertificates(list, false);
    EXPECT_THAT(Column(list, "Name"), ElementsAre("Ana", "Root"));
    EXPECT_EQ(list.PeekAttributeText("User"), "2");
    EXPECT_EQ(ListStoreCertificates(list, TStoreLocation::LocalMachine, false), 0);
}

TEST_F(StoreLists, BadFilesAreNamedTogetherAndHideNoGoodOne) {
    const std::string folder = Pki.StoreFolder("MY");
    const std::string pem = ReadFile(Root.File).value();
    Pki.InstallPersonal(Ana);
    for (const auto& [name, bytes] : {std::pair{"binary", Root.Der},
                                      {"cut", pem.substr(0, 300) + pem},
                                      {"garbled", ReplaceFirst(pem, "MII", "AAA")},
                                      {"unreadable", pem},
                                      {".hidden", ""}}) {
        ASSERT_TRUE(ReplaceFile(folder + name, bytes));
    }
    fs::permissions(folder + "unreadable", fs::perms::none);
    GiveUpPrivileges();

    EXPECT_THAT(SignerNames(), ElementsAre("Ana"));
    ASSERT_EQ(Prompts.Messages.size(), 4U);
    EXPECT_THAT(Prompts.Messages[0], HasSubstr("binary\" is damaged"));
    EXPECT_EQ(Prompts.Messages[3], Prompts.Messages[2] + ", \"" + folder + "unreadable\" cannot be read.");

    Prompts.Messages.clear();
    EXPECT_EQ(Sign(ByCode(Ana)), SignatureOfAna());
    EXPECT_THAT(Prompts.Messages, IsEmpty());
    EXPECT_EQ(Stores.CapicomLastError, "");
}

TEST_F(StoreLists, ASignerWhoseFileOrFolderCannotBeReadIsToldSo) {
    const std::string file = Pki.InstallPersonal(Ana);
    const std::string folder = Pki.StoreFolder("MY");
    GiveUpPrivileges();
    for (const std::string& path : {file, folder}) {
        fs::permissions(path, fs::perms::none);
        ExpectRefusal(ByCode(Ana), path + "\" cannot be read");
        fs::permissions(path, fs::perms::owner_all);
    }
}

TEST_F(StoreLists, ADescriptorNamesItsCertificateInTheFirstWayGiven) {
    const std::string data = EncodeBase64Lines(Ana.Der);
    EXPECT_FALSE(ResolveCertificate(*Describe({{"Data", data}, {"Local", "1"}})));
    Pki.Install(Ana, "MY");
    InstallJoined("MY", {Ana.File, Ana.KeyFile});

    EXPECT_FALSE(ResolveCertificate(*Describe({{"Data", data}})).value().HasPrivateKey());
    EXPECT_TRUE(ResolveCertificate(*Describe({{"Data", data}, {"Local", "1"}})).value().HasPrivateKey());
    EXPECT_TRUE(ResolveCertificate(*Describe({{"Code", Ana.Thumbprint}, {"Store", "2"}, {"FileName", "missing"}})));
    EXPECT_FALSE(ResolveCertificate(*Describe({{"Code", Ana.Thumbprint}, {"Store", "1"}, {"Data", data}})));
    EXPECT_FALSE(ResolveCertificate(TXmlDoc()));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
    ExpectRefusal(Describe({{"Data", "AAAA"}}), "not a certificate");
}

TEST_F(StoreLists, RefreshingKeepsAUsableFileAndOtherwiseTakesTheListEntry) {
    Pki.InstallPersonal(Ana);
    Pki.Install(Root, "MY");
    const std::string file = Pki.NewFile("any");
    for (const auto& [fileName, password, isKept] :
         {std::tuple{file, "secret", true}, {file, "", false}, {"missing", "secret", false}}) {
        const auto descriptor = Describe({{"Code", Ana.Thumbprint}, {"FileName", fileName}, {"FilePwd", password}});
        const std::string before = descriptor->SaveToString();
        TXmlDoc list;
        ListCertificates(list, true);
        EXPECT_TRUE(RefreshCertificateDescriptor(*descriptor));
        EXPECT_EQ(descriptor->SaveToString(), isKept ? before : list.Peek(0).SaveToString());
    }
    EXPECT_FALSE(RefreshCertificateDescriptor(*ByCode(Root)));
    EXPECT_FALSE(RefreshCertificateDescriptor(*Describe({})));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(StoreLists, OnlyTheRootStoreMakesARootTrusted) {
    Pki.InstallPersonal(Ana);
    Pki.Install(Root, "Other People");
    Pki.Install(Pki.NewRoot("Root"), "ROOT");
    EXPECT_FALSE(IsCertificateInStore(Root.Thumbprint, false, true));
    EXPECT_FALSE(IsCertificateInStore("", false, true));
    EXPECT_TRUE(IsCertificateInStore(Ana.Thumbprint, false, false));

    Pki.Install(Root, "ROOT");
    EXPECT_TRUE(IsCertificateInStore(LowerCase(Root.Thumbprint), false, true));
    EXPECT_FALSE(IsCertificateInStore(Root.Thumbprint, true, true));
}

TEST_F(StoreLists, TheMachinesRootsAreThoseThatOpenSslTrusts) {
    const std::string bundle = ReadFile("/etc/ssl/certs/ca-certificates.crt").value();
    const TCertificate shipped(OpenSsl({"x509", "-outform", "DER"}, bundle.substr(bundle.rfind("-----BEGIN"))));
    EXPECT_TRUE(IsCertificateInStore(shipped.Thumbprint(), true, true));
    EXPECT_FALSE(IsCertificateInStore(shipped.Thumbprint(), true, false));

    fs::create_directory("roots");
    fs::copy_file(Root.File, "roots/hashed.pem");
    OutputOf({"openssl", "rehash", "roots"});
    fs::copy_file(Ana.File, "roots/stray.pem");
    setenv("SSL_CERT_FILE", "missing", 1);
    setenv("SSL_CERT_DIR", "missing:roots", 1);
    EXPECT_TRUE(IsCertificateInStore(Root.Thumbprint, true, true));
    EXPECT_FALSE(IsCertificateInStore(Ana.Thumbprint, true, true));
    EXPECT_FALSE(IsCertificateInStore(shipped.Thumbprint(), true, true));
}

}  // namespace
