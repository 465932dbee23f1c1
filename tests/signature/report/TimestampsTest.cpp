#include "signature/UnitOpenSSL/TCryptHash.h"
#include "tests/support/TStampTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ReportTimestamps : public TStampTest {
protected:
    static const TXmlDoc& Timestamp(const TReportView& report) {
        return report.Signer().Peek("UnsignedAttributes\\Timestamp");
    }

    static const TXmlDoc& TokenSigner(const TReportView& report) {
        return Timestamp(report).Peek("SignedDataReport\\Signers\\Signer");
    }
};

TEST_F(ReportTimestamps, DescribesAGenuineToken) {
    TEditableFile file = Genuine();
    const TConfigLines settings{"accuracy=secs:1,millisecs:500,microsecs:100", "ordering=yes", "tsa_name=yes",
                                "clock_precision_digits=3"};
    const std::string token =
        Pki.Stamp(file.Signature(), Clock, {.Digest = "sha256", .Settings = settings, .WithNonce = false});
    EXPECT_TRUE(TokenStampsSignature(*ParseDer(token), BytesToHex(file.Signature())));
    const TReportView report = file.AddToken(token).Report();

    EXPECT_EQ(report.Status(), "OK");
    EXPECT_EQ(report.Verdict("TimestampValidation"), "OK");
    EXPECT_EQ(report.Verdict("MomentType"), "TST");
    EXPECT_EQ(Timestamp(report).Peek("Status").Text(), "OK");
    const TXmlDoc& nested = Timestamp(report).Peek("SignedDataReport");
    EXPECT_THAT(NamesIn(nested), ElementsAre("Header", "Content", "Signers"));
    EXPECT_EQ(
        report.Node("Certificates").Peek(TokenSigner(report).Peek("Chain\\{0}").Name()).Peek("Subject\\CN").Text(),
        "Clock");
    EXPECT_EQ(report.Node("Certificates").ChildCount(), 4);
    for (const auto& [path, expected] : std::initializer_list<std::pair<const char*, std::string>>{
             {"Version", "1"},
             {"Policy", "1.3.6.1.4.1.32473.9.1"},
             {"Signature\\Hash", HashText(file.Signature(), TDigestKind::Sha256)},
             {"SerialNumber", "2"},
             {"Stamp\\Moment", report.Verdict("Moment")},
             {"Precision\\Seconds", "1"},
             {"Precision\\Mili", "500"},
             {"Precision\\Micro", "100"},
             {"Ordering", "1"},
             {"Nonce", "0"},
             {"TSA\\Name\\CN", "Clock"}}) {
        EXPECT_EQ(nested.Peek("Content\\Data\\TST").Peek(path).Text(), expected) << path;
    }
}

TEST_F(ReportTimestamps, FindsTheNonceWhereTheFieldsBeforeItAreAbsent) {
    TEditableFile token(Pki.Stamp("data", Clock));
    const TReportView report = token.Report();
    EXPECT_EQ(report["Content\\Data\\TST\\Nonce"], DerValue(NewXmlDocFromDer(DerValue(token.Content()))->Peek(5)));
    EXPECT_EQ(report["Content\\Data\\TST\\Precision\\Seconds"], "0");
    EXPECT_EQ(report["Content\\Data\\TST\\Precision\\Micro"], "0");
    EXPECT_EQ(report["Content\\Data\\TST\\Ordering"], "");
}

TEST_F(ReportTimestamps, CountsOnlyAnIntactTokenOverThisSignature) {
    const auto reseal = [this](TEditableFile& token) {
        Redigest(token);
        token.Resign(Clock, "sha256");
    };
    const std::pair<const char*, std::function<void(TEditableFile&)>> cases[] = {
        {"over other data", [this](auto& t) { t = TEditableFile(Pki.Stamp("other", Clock)); }},
        {"backdated", [](auto& t) { SetMoment(t, -9 * Day); }},
        {"backdated with its digest", [](auto& t) { SetMoment(t, -9 * Day), Redigest(t); }},
        {"signature", [](auto& t) { Spoil(t.Signer().Item(-1)); }},
        {"no signer", [](auto& t) { t.Signers().DeleteChildren(); }},
        {"a second signer", [](auto& t) { t.Signers().AddCopy(t.Signer()); }},
        {"a skipped signer", [](auto& t) { t.Signers().InsertChild(0, "SEQUENCE"); }},
        {"signed as mere data",
         [&](auto& t) {
             t.Attribute(OidContentType).Item("{1}\\{0}").SetAttributeText("Value", std::string(OidData));
             reseal(t);
         }},
        {"no moment",
         [&](auto& t) {
             EditTstInfo(t, [](TXmlDoc& info) { info.Item(4).SetName("PRINTABLESTRING"); });
             reseal(t);
         }},
        {"an unknown, empty imprint",
         [&](auto& t) {
             EditTstInfo(t, [](TXmlDoc& info) {
                 info.Item(2).MoveFrom(*DerSequence(DerAlgorithm("1.2.3"), DerOctetString("")));
             });
             reseal(t);
         }},
        {"a signed file", [this](auto& t) { t = Genuine(); }},
        {"no SignedData", [](auto& t) { t.Tree().DeleteChildren(); }},
    };
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        TEditableFile file = Genuine();
        TEditableFile token = Stamp(file);
        edit(token);
        EXPECT_FALSE(TokenStampsSignature(token.Tree(), BytesToHex(file.Signature())));
        const TReportView report = file.AddToken(token.Der()).Report();
        EXPECT_EQ(report.Status(), "TimestampCheckConstraint");
        EXPECT_THAT(NamesIn(report.Signer().Peek("Exceptions")), ElementsAre("TimestampCheckConstraint"));
        EXPECT_EQ(Timestamp(report).Peek("Status").Text(), "Failed");
        EXPECT_EQ(report.Verdict("TimestampValidation"), "Failed");
        EXPECT_EQ(report.Verdict("Integrity"), "Failed");
        EXPECT_EQ(report.Verdict("MomentType"), "SignedAttribute");
    }
}

TEST_F(ReportTimestamps, AGoodTokenDoesNotEraseAFailedOne) {
    TEditableFile file = Genuine();
    const TReportView report = file.AddToken(Pki.Stamp("other", Clock)).AddToken(Stamp(file).Der()).Report();
    EXPECT_EQ(Timestamp(report).Peek("Status").Text(), "OK");
    EXPECT_EQ(report.Verdict("TimestampValidation"), "Failed");
}

TEST_F(ReportTimestamps, TheEarliestTokenOverrulesTheClaimedTime) {
    TEditableFile file = Genuine();
    Dated(file, -9 * Day).AddCrl(Pki.Crl(Ca, {.Revoked = {{Ana.Serial, -5 * Day}}, .ThisUpdate = Day}));
    EXPECT_EQ(file.Report().Status(), "OK");
    EXPECT_EQ(file.AddToken(Stamp(file).Der()).Report().Status(), "CertificateRevocationConstraint");

    const TReportView report = file.AddToken(StampAt(file, -7 * Day)).AddToken(StampAt(file, -Day)).Report();
    EXPECT_EQ(report.Status(), "OK");
    EXPECT_NEAR(TextToDateTime(report.Verdict("Moment")), Now() - 7, 0.01);
}

TEST_F(ReportTimestamps, AsksTheAuthorityForItsUsages) {
    const std::string stamping = "extendedKeyUsage=critical,timeStamping";
    const std::pair<TConfigLines, TWords> cases[] = {
        {{stamping, "keyUsage=nonRepudiation"}, {}},
        {{stamping, "keyUsage=keyEncipherment"}, {"MissingUsageNonRepudiation", "MissingUsageDigitalSignature"}},
        {{"extendedKeyUsage=timeStamping"}, {"MissingUsageExtendedTimeStamping"}},
        {{"extendedKeyUsage=critical,codeSigning"}, {"MissingUsageExtendedTimeStamping"}},
        {{"keyUsage=digitalSignature"}, {"MissingUsageExtendedTimeStamping"}},
    };
    for (const auto& [extensions, exceptions] : cases) {
        SCOPED_TRACE(extensions.back());
        TEditableFile file = Genuine();
        const TReportView report = file.AddToken(StampBy(file, NewClock(extensions))).Report();
        EXPECT_EQ(report.Exceptions(), exceptions);
        EXPECT_EQ(report.Verdict("TimestampValidation"), exceptions.empty() ? "OK" : "Failed");
        EXPECT_EQ(NamesIn(TokenSigner(report).Peek("Exceptions")), exceptions);
        EXPECT_THAT(NamesIn(report.Signer().Peek("Exceptions")), IsEmpty());
        EXPECT_FALSE(Timestamp(report).Peek("SignedDataReport\\Header").HasChild("Exceptions"));
    }

    const TDerNode bare = ParseDer(Clock.Der);
    bare->DeleteChild("{0}\\163");
    TTestCertificate clock = Clock;
    clock.Der = Reissued(*bare, Ca);
    clock.Thumbprint = HashText(clock.Der, TDigestKind::Sha1);
    TEditableFile file = Genuine();
    EXPECT_THAT(file.AddToken(StampBy(file, clock)).Report().Exceptions(),
                testing::Contains("MissingUsageExtendedTimeStamping"));
}

TEST_F(ReportTimestamps, NeedsNoSigningTimeInTheToken) {
    TEditableFile file = Genuine();
    TEditableFile token = Stamp(file);
    token.SignedAttributes().DeleteNode(&token.Attribute(OidSigningTime));
    EXPECT_EQ(file.AddToken(token.Resign(Clock, "sha256").Der()).Report().Status(), "OK");
}

TEST_F(ReportTimestamps, PrefersTheFilesNewerListToOneInTheToken) {
    TEditableFile file = Genuine();
    file.AddToken(Stamp(file).AddCrl(CaCrl).Der());
    file.AddCrl(Pki.Crl(Ca, {.Revoked = {{Clock.Serial}}, .ThisUpdate = Day}));
    EXPECT_THAT(file.Report().Exceptions(), ElementsAre("CertificateRevocationConstraint"));
    EXPECT_EQ(file.Report().Verdict("TimestampValidation"), "Failed");
}

TEST_F(ReportTimestamps, KeepsATokensSelfMadeRootApartAndListsItsResources) {
    Pki.Install(Root, "ROOT");
    const TTestCertificate fake = Pki.NewRoot("Root", {.KeyFile = Clock.KeyFile});
    const TTestCertificate clock = Pki.NewTimestamper(
        "Clock", fake, {.MoreExtensions = {"crlDistributionPoints=URI:http://eve.invalid/"}, .KeyFile = Clock.KeyFile});
    TEditableFile file = Genuine();
    const TReportView report = file.AddToken(Pki.Stamp(file.Signature(), clock)).AddCrl(Pki.Crl(fake)).Report();

    EXPECT_EQ(report.Status(), "OK");
    const TXmlDoc& tokenRoot = report.Node("Certificates").Peek(TokenSigner(report).Peek("Chain\\{1}").Name());
    EXPECT_EQ(tokenRoot.Peek("Header\\TrustedRoot").Text(), "0");
    EXPECT_EQ(report.Entry(2).Peek("Header\\TrustedRoot").Text(), "1");
    EXPECT_EQ(report.Node("Header\\Resources\\{0}").PeekAttributeText("URL"), "http://eve.invalid/");
}

TEST_F(ReportTimestamps, FollowsTokensInsideTokensOnlySoFar) {
    const std::function<void(TEditableFile&, int)> nest = [&](TEditableFile& file, int depth) {
        if (depth > 0) {
            TEditableFile token = Stamp(file);
            nest(token, depth - 1);
            file.AddToken(token.Der());
        }
    };
    for (const auto& [depth, status] : {std::pair{4, "OK"}, std::pair{5, "TimestampCheckConstraint"}}) {
        TEditableFile file = Genuine();
        nest(file, depth);
        EXPECT_EQ(file.Report().Status(), status);
    }
}

}  // namespace
