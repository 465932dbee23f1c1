#include <gmock/gmock.h>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TTestPki.h"
#include "tests/support/TimestampServices.h"

namespace {

TCommandResult Drive(TCommand arguments) {
    arguments.insert(arguments.begin(), BuiltProgram("drive"));
    return RunCommand(arguments);
}

std::unique_ptr<TXmlDoc> ReportOf(const std::string& fileName) {
    auto report = std::make_unique<TXmlDoc>();
    report->LoadFromString(OutputOf({BuiltProgram("drive"), "report", fileName}));
    return report;
}

TEST(Drive, SignsMergesAndReports) {
    TTestPki pki;
    const TTestCertificate root = pki.NewRoot("Root");
    const TTestCertificate bruno = pki.NewSigner("Bruno", root);
    pki.InstallPersonal(pki.NewSigner("Ana", root));
    const std::string content("any\0\x1A\xFF\r\nbytes", 13);
    const std::string file = pki.NewFile(content);

    ASSERT_EQ(Drive({"sign", file, "ana.p7s"}).Status, 0);
    ASSERT_EQ(Drive({"sign", file, "bruno.p7s", "CertificateFileName=" + pki.Pkcs12File(bruno, "a=b"),
                     "CertificateFilePwd=a=b", "DocumentName=\u6587\u66F8.txt"})
                  .Status,
              0);
    ASSERT_EQ(Drive({"merge", "ana.p7s", "bruno.p7s", "both.p7s"}).Status, 0);
    EXPECT_EQ(ReportOf("both.p7s")->Peek("Header\\Status").Text(), "RevocationListNotFound");
    ASSERT_EQ(Drive({"merge", "both.p7s", pki.NewFile(pki.Crl(root)), "both.p7s"}).Status, 0);

    const auto report = ReportOf("both.p7s");
    EXPECT_EQ(report->Peek("Header\\Status").Text(), "OK");
    EXPECT_EQ(report->Peek("Signers\\{1}\\SignedAttributes\\CapicomDocumentName").Text(), "\u6587\u66F8.txt");
    EXPECT_EQ(report->Peek("Content\\Data").Text(), "");
    EXPECT_THAT(Drive({"tree", "both.p7s"}).Output, testing::StartsWith("<RootValid>"));
    EXPECT_THAT(Drive({"tree", "ana.p7s"}).Output, testing::HasSubstr("<SignerAlert>Ana"));
    EXPECT_EQ(pki.Verify(ReadFile("both.p7s").value(), root).Output, content);
}

TEST(Drive, StampsTheLastSignature) {
    TTestPki pki;
    const TTestCertificate root = pki.NewRoot("Root");
    const TTimestampAuthority authority(pki.NewTimestamper("Authority", root));
    const auto signedBy = [&](const char* name) { return pki.NewFile(pki.Sign("text", pki.NewSigner(name, root))); };

    EXPECT_EQ(Drive({"stamp", signedBy("Ana"), "tsa.invalid", "out"}).Status, 1);
    EXPECT_FALSE(FileExists("out"));
    ASSERT_EQ(Drive({"stamp", signedBy("Ana"), authority.Url(), "out"}).Status, 0);
    ASSERT_EQ(Drive({"merge", "out", signedBy("Bruno"), "out"}).Status, 0);
    ASSERT_EQ(Drive({"stamp", "out", authority.TcpAddress(), "out"}).Status, 0);
    ASSERT_EQ(Drive({"merge", "out", pki.NewFile(pki.Crl(root)), "out"}).Status, 0);

    const auto report = ReportOf("out");
    EXPECT_EQ(report->Peek("Header\\Status").Text(), "OK");
    for (const int signer : {0, 1}) {
        EXPECT_EQ(report->Peek("Signers").Peek(signer).Peek("Signature\\TimestampValidation").Text(), "OK");
    }
}

TEST(Drive, ReportsOnAnyFileThatItCanRead) {
    ASSERT_TRUE(ReplaceFile("empty", ""));
    EXPECT_EQ(ReportOf("empty")->Peek("Header\\Status").Text(), "CmsStructureFailed");
}

TEST(Drive, SaysWhyItFailsAndWritesNothing) {
    ASSERT_TRUE(ReplaceFile("text", "text"));
    for (const auto& [arguments, status] : std::vector<std::pair<TCommand, int>>{
             {{}, 2},
             {{"frobnicate"}, 2},
             {{"report", "text", "text"}, 2},
             {{"sign", "text"}, 2},
             {{"sign", "text", "out", "Hash"}, 2},
             {{"sign", "text", "out"}, 1},
             {{"sign", "missing", "out"}, 1},
             {{"report", "missing"}, 1},
             {{"tree", "text"}, 1},
             {{"merge", "text", "text", "out"}, 1},
             {{"stamp", "text", "tsa.invalid", "out"}, 1},
         }) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const TCommandResult result = Drive(arguments);
        EXPECT_EQ(result.Status, status);
        EXPECT_THAT(result.Errors, testing::StartsWith(status == 1 ? "drive: " : "usage: "));
        EXPECT_FALSE(FileExists("out"));
    }
}

}  // namespace
