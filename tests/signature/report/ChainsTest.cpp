#include "core/UnitUtils/Strings.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "signature/report/SignatureChecks.h"
#include "tests/support/TFakeClock.h"
#include "tests/support/TReportTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ReportChains : public TReportTest {
protected:
    /// A file signed under a row of authorities, the root first, each with these extensions and with its CRL.
    TEditableFile SignedUnder(const std::vector<TConfigLines>& authorities) {
        std::vector<TTestCertificate> chain;
        for (const TConfigLines& extensions : authorities) {
            const TCertificateOptions options{.Extensions = extensions, .KeyFile = Ca.KeyFile};
            const std::string name = "Level " + std::to_string(chain.size());
            chain.push_back(chain.empty() ? Pki.NewRoot(name, options) : Pki.NewCa(name, chain.back(), options));
        }
        TEditableFile file = Signed(Pki.NewSigner("Bob", chain.back(), {.KeyFile = Ana.KeyFile}));
        for (const TTestCertificate& authority : chain) {
            file.AddCrl(Pki.Crl(authority));
        }
        return file;
    }

    static void Remove(TEditableFile& file, const TTestCertificate& certificate) {
        const auto isIt = [&](const TXmlDoc& node) { return node.SaveToDer() == BytesToHex(certificate.Der); };
        file.Certificates().DeleteNode(&*std::ranges::find_if(file.Certificates().Children(), isIt));
    }
};

TEST_F(ReportChains, DescribesEachCertificate) {
    const TTestCertificate bob = NewSigner(
        "bob", {.MoreExtensions = {"crlDistributionPoints=URI:http://ca.invalid/l"}, .Serial = "0123456789AB"});
    const TReportView report = Complete(Signed(bob)).Report();
    const TXmlDoc& entry = report.Entry(0);
    const std::string subject =
        HashText(HexToBytes(ParseDer(bob.Der)->Peek("{0}\\{5}").SaveToDer()), TDigestKind::Sha1);
    EXPECT_EQ(entry.Name(), "C" + subject);
    for (const auto& [path, expected] : std::initializer_list<std::pair<const char*, std::string>>{
             {"Header\\Version", "3"},
             {"Header\\Size", std::to_string(bob.Der.size())},
             {"Header\\Hash", bob.Thumbprint},
             {"Header\\IssuerThumbprintSHA1", report.Entry(1).Peek("Header\\ThumbprintSHA1").Text()},
             {"Header\\Root", "0"},
             {"Header\\Type", "Unknown"},
             {"Issuer\\CN", "Authority"},
             {"SerialNumber", "0123456789AB"},
             {"PublicKey\\Exponent", "65537"},
             {"PublicKey\\Size", "1024"},
             {"Extended\\KeyUsage\\Critical", "1"},
             {"Signature\\Algorithm", "1.2.840.113549.1.1.11"},
             {"Signature\\Status", "OK"},
             {"Revocation\\Status", "OK"},
             {"Revocation\\MomentUser", ""},
             {"Expiration\\Status", "OK"}}) {
        EXPECT_EQ(entry.Peek(path).Text(), expected) << path;
    }
    EXPECT_EQ(OpenSsl({"x509", "-in", bob.File, "-noout", "-modulus"}),
              "Modulus=" + entry.Peek("PublicKey\\Modulus").Text().substr(2) + "\n");
    EXPECT_NEAR(TextToDateTime(entry.Peek("Validity\\To").Text()), Now() + 365, 0.01);
    EXPECT_NEAR(TextToDateTime(entry.Peek("Revocation\\Validity").Text()), Now() + 7, 0.01);
    EXPECT_THAT(NamesIn(report.Node("Certificates")),
                ElementsAre(report.Entry(1).Name(), entry.Name(), report.Entry(2).Name()));

    const TXmlDoc& resource = report.Node("Header\\Resources\\{0}");
    EXPECT_EQ(resource.Name(), "R" + HashText("CRL::http://ca.invalid/l", TDigestKind::Sha1));
    EXPECT_EQ(resource.PeekAttributeText("Type"), "CRL");
    EXPECT_EQ(resource.PeekAttributeText("URL"), "http://ca.invalid/l");
}

TEST_F(ReportChains, MarksOnlyARootThatAStoreHolds) {
    const auto trusted = [this](int position) {
        return Genuine().Report().Entry(position).Peek("Header\\TrustedRoot").Text();
    };
    EXPECT_EQ(trusted(2), "0");
    setenv("SSL_CERT_FILE", Root.File.c_str(), 1);
    EXPECT_EQ(trusted(2), "1");
    unsetenv("SSL_CERT_FILE");
    Pki.Install(Root, "ROOT");
    Pki.Install(Ca, "ROOT");
    EXPECT_EQ(trusted(2), "1");
    EXPECT_EQ(trusted(1), "0");
}

TEST_F(ReportChains, KeepsASelfMadeRootApartFromItsTrustedNamesake) {
    Pki.Install(Root, "ROOT");
    const TTestCertificate fake = Pki.NewRoot("Root", {.KeyBits = 1024});
    const TTestCertificate eve = Pki.NewSigner("/C=BR/O=Morvanta/CN=Ana", fake, {.KeyFile = fake.KeyFile});
    const TReportView report = Genuine().AddSignerOf(Signed(eve)).AddCrl(Pki.Crl(fake)).Report();

    EXPECT_EQ(report.Status(), "OK");
    EXPECT_EQ(report.Entry(2, 0).Peek("Header\\TrustedRoot").Text(), "1");
    EXPECT_EQ(report.Entry(1, 1).Peek("Header\\TrustedRoot").Text(), "0");
    EXPECT_EQ(report.Entry(1, 1).Name(), report.Entry(2, 0).Name() + "_2");
    EXPECT_EQ(report.Entry(0, 1).Peek("Header\\Hash").Text(), eve.Thumbprint);
}

TEST_F(ReportChains, PicksAmongNamesakesByTheSignature) {
    const TTestCertificate renewed = Pki.NewCa("Authority", Root, {.KeyBits = 1024});
    TEditableFile file = Genuine();
    file.AddCertificate(renewed.Der).AddCrl(Pki.Crl(renewed, {.Revoked = {{Ana.Serial}}, .ThisUpdate = Day}));
    EXPECT_EQ(file.Report().Status(), "OK");
    EXPECT_EQ(file.Report().Entry(1).Peek("Header\\Hash").Text(), Ca.Thumbprint);

    Remove(file, Ca);
    EXPECT_EQ(file.Report().Status(), "CertificateSignatureCheckFailed");
    // The signature may happen to be a larger number than the wrong key's modulus.
    EXPECT_THAT(file.Report().Entry(0).Peek("Signature\\Status").Text(), testing::AnyOf("Failed", "CryptError"));
    EXPECT_EQ(file.Report().Entry(1).Peek("Header\\Hash").Text(), renewed.Thumbprint);
}

TEST_F(ReportChains, LooksForWhatTheFileLacksAmongTheExtras) {
    const TEditableFile file = Signed(Ana, {.WithIssuers = false});
    const TReportView alone = file.Report();
    EXPECT_THAT(alone.Exceptions(), ElementsAre("IncompleteCertificateChain", "RevocationListUnknown"));
    EXPECT_EQ(alone.Verdict("Status"), "OK");
    EXPECT_EQ(alone.Verdict("ChainValidation"), "RevocationListUnknown");
    EXPECT_EQ(alone.Entry(0).Peek("Signature\\Status").Text(), "IssuerNotFound");

    const TDerNode certificates = DerSet(ParseDer(Root.Der), ParseDer(Ca.Der));
    const TDerNode crls = DerSet(ParseDer(RootCrl), ParseDer(CaCrl));
    EXPECT_EQ(file.Report({.ExtraCertificates = certificates.get()}).Exceptions(), TWords(3, "RevocationListNotFound"));
    EXPECT_EQ(file.Report({.ExtraCrls = crls.get(), .ExtraCertificates = certificates.get()}).Status(), "OK");
}

TEST_F(ReportChains, SaysWhyASignatureOnACertificateDoesNotCount) {
    const auto verify = [this](const std::function<void(TXmlDoc&)>& edit) {
        const TDerNode certificate = ParseDer(Ana.Der);
        edit(*certificate);
        return VerifyCertificateSignature(*certificate, *ParseDer(Ca.Der));
    };
    const auto setAlgorithm = [](TXmlDoc& algorithm) { algorithm.Item(0).SetAttributeText("Value", "1.2.3"); };
    EXPECT_EQ(verify([](TXmlDoc&) {}), TStatus::OK);
    EXPECT_EQ(verify([](TXmlDoc& c) { Spoil(c.Item("{0}\\{1}")); }), TStatus::Failed);
    EXPECT_EQ(verify([](TXmlDoc& c) { c.Item(0).AddChild("NULL"); }), TStatus::StructureUnrecognized);
    EXPECT_EQ(verify([&](TXmlDoc& c) { setAlgorithm(c.Item(1)); }), TStatus::SignatureAlgorithmNotMatch);
    EXPECT_EQ(verify([&](TXmlDoc& c) { setAlgorithm(c.Item(1)), setAlgorithm(c.Item("{0}\\{2}")); }),
              TStatus::SignatureAlgorithmUnrecognized);
    EXPECT_EQ(VerifyCrlSignature(*ParseDer(CaCrl), *ParseDer(Ca.Der)), TStatus::OK);
    EXPECT_EQ(VerifyCrlSignature(*ParseDer(CaCrl), *ParseDer(CaCrl)), TStatus::IssuerStructureUnrecognized);

    const TReportView report = Complete(Signed(NewSigner("Bob", {.To = 40 * 365 * Day}))).Report();
    EXPECT_THAT(report.Exceptions(),
                ElementsAre("CertificateSignatureCheckFailed", "SigningCertificateStructureUnrecognized"));
}

TEST_F(ReportChains, JudgesValidityAtTheSigningMoment) {
    const TTestCertificate expired = NewSigner("Bob", {.From = -9 * Day, .To = -5 * Day});
    for (const auto& [moment, status] :
         {std::pair{-10 * Day, "CertificateExpirationConstraint"}, std::pair{-7 * Day, "OK"},
          std::pair{-4 * Day, "CertificateExpirationConstraint"}}) {
        TEditableFile file = Complete(Signed(expired));
        const TReportView report = Dated(file, moment).Report();
        EXPECT_EQ(report.Status(), status);
        EXPECT_EQ(report.Entry(0).Peek("Expiration\\Status").Text(), "Expired");
    }

    TEditableFile undated = Genuine();
    undated.SignedAttributes().DeleteNode(&undated.Attribute(OidSigningTime));
    EXPECT_THAT(undated.Resign(Ana).Report().Exceptions(), ElementsAre("CertificateExpirationConstraint"));
    EXPECT_FALSE(undated.Report().Signer().Peek("Signature").HasChild("Moment"));

    TFakeClock clock;  // years before the certificate, and east of Greenwich
    clock.Bias = -600;
    EXPECT_EQ(Genuine().Report().Status(), "OK");
    EXPECT_EQ(Genuine().Report().Entry(0).Peek("Expiration\\Status").Text(), "Invalid");
}

TEST_F(ReportChains, AsksTheSignerForItsUsages) {
    const auto exceptions = [this](const std::string& extension) {
        return Complete(Signed(NewSigner("Bob", {.Extensions = TConfigLines{extension}}))).Report().Exceptions();
    };
    EXPECT_THAT(exceptions("basicConstraints=CA:false"), IsEmpty());
    EXPECT_THAT(exceptions("keyUsage=digitalSignature,nonRepudiation"), ElementsAre("MissingUsageKeyEncipherment"));
    EXPECT_THAT(
        exceptions("keyUsage=keyAgreement"),
        ElementsAre("MissingUsageKeyEncipherment", "MissingUsageNonRepudiation", "MissingUsageDigitalSignature"));
}

TEST_F(ReportChains, AsksEachIssuerForItsConstraints) {
    const auto length = [](int limit) {
        return TConfigLines{"basicConstraints=critical,CA:true,pathlen:" + std::to_string(limit)};
    };
    const std::string ca = "basicConstraints=critical,CA:true";
    const struct {
        const char* Name;
        std::vector<TConfigLines> Authorities;
        TWords Exceptions;
    } cases[] = {
        {"a user issues", {{ca}, {"basicConstraints=critical,CA:false"}}, {"MissingUsageCAFlag"}},
        {"no basic constraints", {{ca}, {"keyUsage=keyCertSign,cRLSign"}}, {"MissingUsageCAFlag"}},
        {"not critical", {{"basicConstraints=CA:true"}}, {"MissingUsageCAFlag"}},
        {"no usages", {{ca, "keyUsage=digitalSignature"}}, {"MissingUsageKeyCertSign", "MissingUsageCRLSign"}},
        {"lengths that fit", {length(2), length(1), length(0)}, {}},
        {"one below length 0", {length(0), {ca}}, {"InvalidPathLength"}},
        {"two below length 1", {length(1), {ca}, {ca}}, {"InvalidPathLength"}},
        {"a length that does not shrink", {length(1), length(1)}, {"InvalidPathLength"}},
    };
    for (const auto& [name, authorities, exceptions] : cases) {
        SCOPED_TRACE(name);
        const TReportView report = SignedUnder(authorities).Report();
        EXPECT_EQ(report.Exceptions(), exceptions);
        EXPECT_EQ(NamesIn(report.Signer().Peek("Exceptions")), exceptions);
        EXPECT_EQ(report.Verdict("Integrity"), exceptions.empty() ? "OK" : "Failed");
    }
}

TEST_F(ReportChains, GrantsNothingByAnExtensionThatStandsTwice) {
    const TDerNode certificate = ParseDer(Ca.Der);
    TXmlDoc& extensions = certificate->Item("{0}\\163\\{0}");
    extensions.InsertChild(0, {}).MoveFrom(*DerSequence(DerOid("2.5.29.19"), DerOctetString("3000")));
    EXPECT_THAT(Genuine().AddCertificate(Reissued(*certificate, Root)).Report().Exceptions(),
                ElementsAre("MissingUsageCAFlag"));
}

TEST_F(ReportChains, PrefersARootToOtherCertificatesOfItsKey) {
    const TTestCertificate stranger = Pki.NewRoot("Stranger", {.KeyBits = 1024});
    for (const TTestCertificate& issuer : {stranger, Ca}) {
        const TReportView report =
            Genuine().AddCertificate(Pki.NewCa("Root", issuer, {.KeyFile = Root.KeyFile}).Der).Report();
        EXPECT_EQ(report.Status(), "OK");
        EXPECT_EQ(report.Entry(2).Peek("Header\\Hash").Text(), Root.Thumbprint);
    }
}

TEST_F(ReportChains, FailsACircleAndAChainWithoutEnd) {
    TEditableFile circle = Genuine();
    Remove(circle, Root);
    circle.AddCertificate(Pki.NewCa("Root", Ca, {.KeyFile = Root.KeyFile}).Der);
    EXPECT_EQ(circle.Report().Signer().Peek("Chain").ChildCount(), 3);
    EXPECT_THAT(circle.Report().Exceptions(), ElementsAre("IncompleteCertificateChain"));

    const TReportView report = SignedUnder({16, {"basicConstraints=critical,CA:true"}}).Report();
    EXPECT_THAT(report.Exceptions(), ElementsAre("IncompleteCertificateChain"));
}

/// Trying each of these against all the others would take minutes.
TEST_F(ReportChains, SurvivesAFileFullOfNamesakes) {
    TEditableFile file = Genuine();
    const TDerNode decoy = ParseDer(Ana.Der);
    decoy->Item("{0}\\{5}").CopyFrom(decoy->Peek("{0}\\{3}"));
    const TDerNode signer = DerCopy(file.Signer());
    for (int number = 10'000; number < 12'000; ++number) {
        std::string key = DerValue(decoy->Peek("{0}\\{6}\\{1}"));
        decoy->Item("{0}\\{6}\\{1}").SetAttributeText("Value", key.replace(40, 5, std::to_string(number)));
        decoy->Item("{0}\\{1}").SetAttributeText("Value", std::to_string(number));
        signer->Item("{1}\\{1}").SetAttributeText("Value", std::to_string(number));
        file.Certificates().InsertChild(0, {}).CopyFrom(*decoy);
        file.Signers().AddCopy(*signer);
    }
    const TReportView report = file.Report();
    EXPECT_EQ(report.Verdict("Integrity", 0), "OK");
    EXPECT_THAT(NamesIn(report.Signer(-1).Peek("Exceptions")), Contains("CertificateSignatureCheckFailed"));
}

}  // namespace
