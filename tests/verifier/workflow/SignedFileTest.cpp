#include <filesystem>

#include <sys/stat.h>

#include "core/UnitUtils/Unicode.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "tests/support/TFullDisk.h"
#include "tests/support/TReportTest.h"
#include "verifier/workflow/TSignedFile.h"

namespace {

namespace fs = std::filesystem;
using verifier::TSignedFile;

class SignedFile : public TReportTest {
protected:
    static void Write(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(CreateFolders(FolderOf(fs::absolute(path).string())) && ReplaceFile(path, bytes));
    }

    static std::unique_ptr<TSignedFile> Open(const std::string& path, const std::string& bytes) {
        Write(path, bytes);
        return TSignedFile::Open(path, "Program");
    }

    static std::string StatusOf(const std::unique_ptr<TSignedFile>& file) {
        return file ? file->Report().Peek("Header\\Status").Text() : "not opened";
    }

    /// A signature without its content, which names its document.
    std::string Detached(const std::string& name) {
        TEditableFile file = Complete(Signed(Ana, {.Detached = true}));
        file.SignedAttributes().AddChild(DerAttribute(OidDocumentName, DerOctetString(StringToUtf16Hex(name))));
        return file.Resign(Ana).Der();
    }
};

TEST_F(SignedFile, OpensAsOctetsOrTextAndSavesAndExtractsTheSameBytes) {
    const std::string pem = OpenSsl({"pkcs7", "-inform", "DER"}, GenuineDer);
    for (const std::string& form : {GenuineDer, BytesToHex(GenuineDer), pem}) {
        const auto file = Open("a.p7s", form);
        ASSERT_EQ(StatusOf(file), "OK");
        EXPECT_EQ(file->Report().Peek("Header\\Document").Text(), fs::absolute("a.p7s"));
        EXPECT_EQ(file->Report().Peek("Header\\Program").Text(), "Program");
        EXPECT_TRUE(file->SaveSignedFile("saved") && file->ExtractContent("extracted"));
        EXPECT_EQ(ReadFile("extracted"), Text);
        EXPECT_EQ(Pki.Verify(ReadFile("saved").value(), Root).Output, Text);
    }
}

TEST_F(SignedFile, DoesNotOpenWhatIsNoSignedData) {
    std::string nested;
    for (int level = 0; level < 100'000; ++level) {
        nested += "\x30\x80";
    }
    for (const std::string& bytes : {std::string(), Text, Ana.Der, GenuineDer.substr(0, 200), nested}) {
        EXPECT_FALSE(Open("a.p7s", bytes));
    }
    fs::resize_file("a.p7s", 1ULL << 40);
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (const char* path : {"a.p7s", "pipe", "/dev/zero", ".", "missing", ""}) {
        EXPECT_FALSE(TSignedFile::Open(path)) << path;
    }
}

TEST_F(SignedFile, OpensDespiteAMalformedLastSigner) {
    TEditableFile file = Genuine();
    file.Signers().AddChild("SEQUENCE");
    EXPECT_EQ(StatusOf(Open("a.p7s", file.Der())), "CmsSignerInfoStructureFailed");
}

TEST_F(SignedFile, FindsDetachedContentByItsOwnNameAndThenByTheSignedOne) {
    Write("mail/report.pdf", Text);
    EXPECT_EQ(StatusOf(Open("mail/report.pdf.p7s", Detached("other.pdf"))), "OK");
    EXPECT_EQ(StatusOf(Open("mail/no-extension", Detached("report.pdf"))), "OK");
    EXPECT_EQ(StatusOf(Open("mail/sig.p7s", Detached("C:\\Users\\Ana\\report.pdf"))), "OK");

    const auto file = Open("mail/sig.p7s", Detached("report.pdf"));
    ASSERT_TRUE(file->SaveSignedFile("attached"));
    EXPECT_EQ(Pki.Verify(ReadFile("attached").value(), Root).Output, Text);

    Write("mail/sig", "Pay 900 to Eve.");
    EXPECT_EQ(StatusOf(TSignedFile::Open("mail/sig.p7s")), "Failed");
}

TEST_F(SignedFile, NeverTakesTheSignedNameForAPath) {
    Write("secret", Text);
    Write("mail/sub/secret", Text);
    ASSERT_EQ(mkfifo("mail/pipe", 0600), 0);
    const std::string folder = fs::absolute("mail/");
    for (const auto& [name, proposed] : {std::pair<std::string, std::string>{"../secret", "secret"},
                                         {"..\\secret", "secret"},
                                         {"sub/secret", "secret"},
                                         {fs::absolute("secret"), "secret"},
                                         {"pipe", "pipe"},
                                         {"..", ""},
                                         {"a\nb", ""},
                                         {"\u202Efdp.exe", ""}}) {
        SCOPED_TRACE(name);
        const auto file = Open("mail/sig.p7s", Detached(name));
        ASSERT_EQ(StatusOf(file), "CmdSignedDataContentMissing");
        EXPECT_EQ(file->OriginalPath(), folder + proposed);
        EXPECT_FALSE(file->ExtractContent("out") || FileExists("out"));
    }
}

TEST_F(SignedFile, NeverExchangesForgedContentForAGenuineNeighbour) {
    Write("a", Text);
    TEditableFile unknownDigest = Genuine();
    Spoil(unknownDigest.Content());
    Spoil(unknownDigest.SignedData().Item("{1}\\{0}\\{0}"));
    EXPECT_EQ(StatusOf(Open("a.p7s", unknownDigest.Der())), "Failed");

    TEditableFile twoStrings = Genuine();
    twoStrings.Content().Parent()->AddChild(DerOctetString("41"));
    EXPECT_EQ(StatusOf(Open("a.p7s", twoStrings.Der())), "CmdSignedDataContentMissing");
}

TEST_F(SignedFile, LeavesTheOldFileWhenSavingFails) {
    const auto file = Open("a.p7s", GenuineDer);
    const TFullDisk fullDisk(10);
    EXPECT_FALSE(file->SaveSignedFile("a.p7s"));
    EXPECT_FALSE(file->ExtractContent("a.p7s"));
    EXPECT_EQ(ReadFile("a.p7s"), GenuineDer);
}

TEST_F(SignedFile, LacksOnlineResourcesOnlyWhereThereIsAnAddressForWhatIsMissing) {
    const auto list = NewSigner("List", {.MoreExtensions = {"crlDistributionPoints=URI:http://ca.invalid/crl"}});
    const auto issuer =
        NewSigner("Issuer", {.MoreExtensions = {"authorityInfoAccess=caIssuers;URI:http://ca.invalid/ca"}});
    const auto lacks = [](const TEditableFile& file) { return Open("a.p7s", file.Der())->LacksOnlineResources(); };
    EXPECT_TRUE(lacks(Signed(list)));
    EXPECT_TRUE(lacks(Signed(issuer, {.WithIssuers = false})));
    EXPECT_FALSE(lacks(Complete(Signed(list))));
    EXPECT_FALSE(lacks(Signed(list, {.WithIssuers = false})));
    EXPECT_FALSE(lacks(Signed(issuer)));
}

}  // namespace
