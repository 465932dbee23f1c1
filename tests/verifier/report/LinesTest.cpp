// What the lines say, before and after their translation.

#include <set>

#include <QLocale>

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "core/UnitUtils/Strings.h"
#include "resources/VerifierResources.h"
#include "signature/report/Values.h"
#include "tests/support/TStampTest.h"
#include "tests/verifier/report/Lists.h"
#include "verifier/report/CertificateBranch.h"
#include "verifier/report/Translation.h"
#include "verifier/report/VisibleText.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::StartsWith;

std::string ImageOf(const TXmlDoc& line) {
    return line.PeekAttribute("_config").Peek("Image").Text();
}

class TreeLines : public TStampTest {
protected:
    std::unique_ptr<TXmlDoc> Translated(const TXmlDoc& report, const char* language = "eg") {
        std::unique_ptr<TXmlDoc> list = ListOf(report);
        Resources.SetLanguage(language);
        verifier::TranslateReportList(*list, "ReportList");
        return list;
    }

    TResourceCenter Resources{VerifierResources()};
};

TEST_F(TreeLines, DescribeTheSignatureTheChainAndTheTimestamp) {
    Pki.Install(Root, "ROOT");
    const std::string altNames = "subjectAltName=email:b@example.invalid,DNS:hidden,"
                                 "otherName:2.16.76.1.3.3;OCT:12345678000195,otherName:2.16.76.1.3.1;OCT:00000000123";
    const TTestCertificate bruno = NewSigner(
        "/C=BR/CN=Bruno/title=Dr", {.MoreExtensions = {altNames, "certificatePolicies=@policy", "[policy]",
                                                       "policyIdentifier=2.16.76.1.2.3.1", "CPS=http://ca.invalid/"},
                                    .Serial = "2A"});
    TEditableFile file = Complete(Signed(bruno));
    file.AddToken(Pki.Stamp(file.Signature(), Clock, {.Settings = {"accuracy=secs:1"}}));
    const auto list = Translated(file.Report().Node());

    const TXmlDoc& signer = list->Peek(0);
    EXPECT_EQ(list->Name(), "Digitally signed file");
    EXPECT_THAT(LinesIn(*list), ElementsAre("Bruno"));
    EXPECT_EQ(ImageOf(signer), "ReportNodeValid");
    EXPECT_THAT(LinesIn(signer),
                ElementsAre("Signature", "Signer", testing::MatchesRegex(R"(Timestamp: .+ \+/- 1\.0\.0)")));
    EXPECT_THAT(LinesIn(signer.Peek(0)), ElementsAre(StartsWith("Local machine date/time: "), "Hash algorithm: SHA1",
                                                     "Signature algorithm: RSA"));
    EXPECT_THAT(LinesIn(signer.Peek(1)),
                ElementsAre("Country: BR", "Name: Bruno", "Other attribute", "E-mail: b@example.invalid",
                            "CNPJ: 12345678000195", "Birthday", "CPF: 123", "PIS/PASEP", "RG", "Serial number: 42",
                            StartsWith("Valid from: "), StartsWith("Valid until: "), "Type: ICP-Brasil A3",
                            "Algorithms: SHA256, RSA", "Certificate Authority: Authority"));
    EXPECT_THAT(LinesIn(signer.Peek("{1}\\{-1}\\{-1}")), Contains(StartsWith("Trusted root: ")));
    EXPECT_THAT(LinesIn(signer.Peek(2)), ElementsAre(StartsWith("Serial number: "), StartsWith("Official date/time: "),
                                                     "Precision (seconds.mili.micro): 1.0.0", "Hash algorithm: SHA256",
                                                     "Signature algorithm: RSA", "Time Stamping Authority: Clock"));
}

TEST_F(TreeLines, NamePoliciesAndCommitments) {
    TXmlDoc report;
    report.CopyFrom(Genuine().Report().Node());
    TXmlDoc& attributes = report.Item("Signers\\Signer\\SignedAttributes");
    for (const char* policy : {"2.16.76.1.7.1.2.1", "2.16.76.1.7.1.21.1", "1.3.6.1.4.1.32473.2.2.1.1"}) {
        Put(attributes.AddChild("Policy"), "ID", policy);
    }
    Append(attributes, "Commitment", "1.2.840.113549.1.9.16.6.1");
    EXPECT_THAT(
        LinesIn(Translated(report)->Peek("{0}\\{0}")),
        IsSupersetOf({"Signature policy: Digital Signature Policy ICP-Brasil AD-T",
                      "Signature policy: 2.16.76.1.7.1.21.1", "Signature policy: Digital Signature Policy ICP-Zuvo v1",
                      "Commitment: proof-of-origin"}));
}

TEST_F(TreeLines, ExplainAnAlert) {
    TEditableFile file = std::move(Signed(Ana).AddCrl(RootCrl).AddCrl(Pki.Crl(Ca, {.ThisUpdate = -Day})));
    Spoil(file.Signer().Item(-1));
    const TReportView report = file.Report();
    const auto list = Translated(report.Node());

    EXPECT_EQ(ImageOf(*list), "ReportNodeAlert");
    EXPECT_EQ(ImageOf(list->Peek("Ana")), "ReportNodeAlert");
    EXPECT_EQ(LinesIn(list->Peek("Ana\\Signature")).at(0),
              "Integrity: The digital signature's integrity verification failed.");
    EXPECT_EQ(LinesIn(list->Peek("Ana\\Signer")).at(0),
              "Revocation: It's necessary to wait until " + report.Entry(0).Peek("Revocation\\ValidityUser").Text() +
                  ", when an updated version of the certificate revocation list shall be available.");
    EXPECT_EQ(ImageOf(list->Peek("{0}\\{1}\\{-1}\\{-1}\\{-1}")), "ReportCertUndefined") << "a root that is not trusted";
    EXPECT_EQ(Translated(report.Node(), "pt")->Name(), "Arquivo assinado digitalmente");
}

TEST_F(TreeLines, ShowWhatAFileSaysAsItIs) {
    for (const std::string name : {"TrustedRoot", "SignerValid", "ICPBrasilA3", "_config", "{0}", "1.3.14.3.2.26"}) {
        SCOPED_TRACE(name);
        TEditableFile file = Signed(NewSigner("/O=" + name + "/CN=" + name));
        TXmlDoc report;
        report.CopyFrom(file.Report().Node());
        Append(report.Item("Signers\\Signer\\SignedAttributes"), "CapicomDocumentDescription", name);

        const auto list = Translated(report);
        const TXmlDoc& signer = list->Peek(0);
        EXPECT_THAT(LinesIn(*list), ElementsAre(name));
        EXPECT_EQ(ImageOf(signer), "ReportNodeAlert");
        EXPECT_THAT(LinesIn(signer.Peek(0)), Contains("Description: " + name));
        EXPECT_THAT(LinesIn(signer.Peek(1)), IsSupersetOf({"Name: " + name, "Organization: " + name}));
    }
    EXPECT_EQ(verifier::VisibleText("a\r\nb\xE2\x80\xAE"
                                    "fdp.exe"),
              "a  b\uFFFDfdp.exe");
}

TEST(HolderFields, AreCutFromThePublishedLayout) {
    QLocale::setDefault(QLocale("pt_BR"));
    const auto fields = [](std::string_view text) {
        TXmlDoc branch;
        verifier::AddIcpBrasilHolderFields("0101200099999999999", branch);
        verifier::AddIcpBrasilHolderFields(text, branch);
        TWords texts;
        std::ranges::transform(branch.Children(), std::back_inserter(texts), &TXmlDoc::Text);
        return texts;
    };
    EXPECT_THAT(fields("251219801234567890110987654321000000001234567SSPSP"),
                ElementsAre("25/12/1980", "123.456.789-01", "10987654321", "000000001234567 SSPSP"));
    EXPECT_THAT(fields("3102198012345"), ElementsAre("", "123.45", "", ""));
    EXPECT_THAT(fields("251219"), ElementsAre("", "", "", ""));
}

TEST(VerifierResources, HaveEveryTextInBothLanguagesAndEveryPicture) {
    TResourceCenter resources(VerifierResources());
    const auto keysOf = [&](const char* table, const char* language) {
        const std::string text = resources.GetText(table, language);
        std::set<std::string> keys;
        for (std::string_view line : SplitList(text, "\n")) {
            const std::string key(CutToken(line, "="));
            keys.insert(key + " with " + std::to_string(CountOccurrences("%", line)) + " placeholders");
            EXPECT_TRUE(!key.starts_with("img") || !resources.CreateBitmap(line).isNull()) << line;
        }
        return keys;
    };
    for (const char* table : {"Main", "ReportList"}) {
        EXPECT_GT(keysOf(table, "eg").size(), 40U);
        EXPECT_EQ(keysOf(table, "eg"), keysOf(table, "pt"));
    }
}

}  // namespace
