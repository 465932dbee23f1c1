// Which files are alerts, and for what reason.

#include "core/UnitResourceCenter/TResourceCenter.h"
#include "resources/VerifierResources.h"
#include "signature/report/TStatus.h"
#include "signature/report/Values.h"
#include "tests/support/TStampTest.h"
#include "tests/verifier/report/Lists.h"

namespace {

using testing::ElementsAre;

/// The path from the root to the line, such as "SignerAlert/CertAlert/Revocated"; empty when there is no such line.
std::string PathTo(const TXmlDoc& list, const std::string& word) {
    std::string path;
    for (const TXmlDoc* line = list.FindNamed(word, TDepth::Subtree); line && line->Parent(); line = line->Parent()) {
        path.insert(0, line->Name() + (path.empty() ? "" : "/"));
    }
    return path;
}

struct TAlertCase {
    const char* Name;
    TEditableFile File;
    std::string Reason;
};

class TreeVerdicts : public TStampTest {
protected:
    static void ExpectAlerts(std::initializer_list<TAlertCase> cases) {
        for (const auto& [name, file, reason] : cases) {
            SCOPED_TRACE(name);
            const auto list = ListOf(file);
            EXPECT_EQ(list->Name(), "RootAlert");
            const std::string word = reason.substr(reason.rfind('/') + 1);
            EXPECT_EQ(PathTo(*list, word), reason);
            const TResourceStringTable words = TResourceCenter(VerifierResources()).GetStringTable("ReportList", "pt");
            EXPECT_NE(words.Get(word), "");
            EXPECT_NE(words.Get("img" + word), "");
        }
    }

    TEditableFile Edited(const std::function<void(TEditableFile&)>& edit) {
        TEditableFile file = Genuine();
        edit(file);
        return file;
    }

    TEditableFile SignedWith(const TCertificateOptions& options) { return Complete(Signed(NewSigner("Eve", options))); }

    /// Under another authority, which the root has issued with these extensions.
    TEditableFile SignedUnder(const TConfigLines& extensions) {
        const auto issuer = Pki.NewCa("Other", Root, {.Extensions = extensions, .KeyFile = Ca.KeyFile});
        return std::move(
            Complete(Signed(Pki.NewSigner("Eve", issuer, {.KeyFile = Ana.KeyFile}))).AddCrl(Pki.Crl(issuer)));
    }

    TEditableFile WithCrl(const TCrlOptions& options) {
        return std::move(Signed(Ana).AddCrl(RootCrl).AddCrl(Pki.Crl(Ca, options)));
    }

    TEditableFile StampedBy(const TTestCertificate& clock) {
        return Edited([&](TEditableFile& file) { file.AddToken(StampBy(file, clock)); });
    }
};

TEST_F(TreeVerdicts, AreValidDespiteWhatDoesNotTouchTheSignature) {
    TEditableFile expiredSince = SignedWith({.To = -Day});
    Dated(expiredSince, -2 * Day);
    EXPECT_EQ(PathTo(*ListOf(expiredSince), "CertificateExpired"), "SignerValid/CertValid/CertificateExpired");

    for (const TEditableFile& file : {
             Genuine(),
             StampedBy(Clock),
             SignedWith({.MoreExtensions = {"keyUsage=digitalSignature,nonRepudiation"}}),
             SignedWith({.MoreExtensions = {"keyUsage=digitalSignature"}}),
             SignedWith({.MoreExtensions = {"keyUsage=nonRepudiation"}}),
             Edited([&](TEditableFile& both) { both.AddSignerOf(Signed(NewSigner("Bruno"), {.Digest = "sha256"})); }),
         }) {
        const auto list = ListOf(file);
        EXPECT_THAT(list->SaveToString(), testing::Not(testing::HasSubstr("Alert")));
        EXPECT_EQ(list->Name(), "RootValid");
    }
}

TEST_F(TreeVerdicts, AlertOnTheSignature) {
    const std::string branch = "SignerAlert/SignatureAlert/";
    ExpectAlerts({
        {"forged value", Edited([](auto& file) { Spoil(file.Signer().Item(-1)); }), branch + "SignatureFailed"},
        {"forged content", Edited([](auto& file) { Spoil(file.Content()); }), branch + "InvalidContent"},
        {"forged type", Edited([](auto& file) { Spoil(file.SignedData().Item("{2}\\{0}")); }),
         branch + "InvalidContent"},
        {"no content", Complete(Signed(Ana, {.Detached = true})), branch + "MissingContent"},
        {"no attributes", Complete(Signed(Ana, {.Arguments = {"-noattr"}})), branch + "InvalidContent"},
        {"no certificate", Edited([](auto& file) { file.Certificates().DeleteChildren(); }),
         branch + "SigningCertificateNotFound"},
        {"malformed attribute", Edited([](auto& file) { file.Signer().Item("161").AddChild("SEQUENCE"); }),
         branch + "CmsSignerInfoAttributeStructureFailed"},
        {"no signer", Edited([](auto& file) { file.Signers().DeleteChildren(); }), "NoSigner"},
    });
}

TEST_F(TreeVerdicts, AlertOnTheCertificate) {
    const std::string branch = "SignerAlert/CertAlert/";
    ExpectAlerts({
        {"not yet valid", SignedWith({.From = Day}), branch + "CertificateExpirationConstraint"},
        {"expired", SignedWith({.To = -Day}), branch + "CertificateExpirationConstraint"},
        {"not for signing", SignedWith({.MoreExtensions = {"keyUsage=keyEncipherment"}}),
         branch + "MissingUsageDigitalSignature"},
        {"forged", Edited([&](auto& file) { file.AddCertificate(WithSpoiltSignature(Ana.Der)); }),
         branch + "CertSignatureFailed"},
        {"no issuer", Signed(Ana, {.WithIssuers = false}), branch + "IssuerNotFound"},
        {"no list", std::move(Signed(Ana).AddCrl(RootCrl)), branch + "RevocationListNotFound"},
        {"forged list", std::move(Signed(Ana).AddCrl(RootCrl).AddCrl(WithSpoiltSignature(CaCrl))),
         branch + "RevocationListInvalid"},
        {"old list", WithCrl({.ThisUpdate = -Day}), branch + "OldCRL"},
        {"lapsed list", WithCrl({.ThisUpdate = -2 * Day, .NextUpdate = -Day}), branch + "OldCRL2"},
        {"revoked since", WithCrl({.Revoked = {{Ana.Serial, Day}}, .ThisUpdate = 2 * Day}), branch + "Revocated"},
        {"revoked, in an old list", WithCrl({.Revoked = {{Ana.Serial, -2 * Day}}, .ThisUpdate = -Day}),
         branch + "CertificateRevocationConstraint"},
    });
}

TEST_F(TreeVerdicts, AlertOnTheIssuerThatIsUnfit) {
    const std::string branch = "SignerAlert/CertAlert/CAAlert/";
    const std::string isCa = "basicConstraints=critical,CA:true";
    const auto strict = Pki.NewRoot("Strict", {.MoreExtensions = {isCa + ",pathlen:0"}, .KeyFile = Root.KeyFile});
    const auto below = Pki.NewCa("Below", strict, {.KeyFile = Ca.KeyFile});
    TEditableFile tooLong = Signed(Pki.NewSigner("Eve", below, {.KeyFile = Ana.KeyFile}));
    ExpectAlerts({
        {"no CA", SignedUnder({"basicConstraints=CA:false"}), branch + "MissingUsageCAFlag"},
        {"for lists", SignedUnder({isCa, "keyUsage=cRLSign"}), branch + "MissingUsageKeyCertSign"},
        {"for certificates", SignedUnder({isCa, "keyUsage=keyCertSign"}), branch + "MissingUsageCRLSign"},
        {"too long", std::move(tooLong.AddCrl(Pki.Crl(strict)).AddCrl(Pki.Crl(below))),
         "SignerAlert/CertAlert/InvalidPathLength"},
        {"no list of the root", std::move(Signed(Ana).AddCrl(CaCrl)), branch + "RevocationListNotFound"},
    });
}

TEST_F(TreeVerdicts, AlertOnATimestampAndItsChain) {
    const std::string branch = "SignerAlert/TimestampAlert/";
    const auto underAna = Pki.NewTimestamper("Clock", Ana, {.KeyFile = Clock.KeyFile});
    const auto spoilInnerToken = [&](TEditableFile& file) {
        file.AddToken(Stamp(file).AddToken(Pki.Stamp("other", Clock)).Der());
    };
    ExpectAlerts({
        {"of other data", Edited([&](auto& file) { file.AddToken(Pki.Stamp("other", Clock)); }),
         branch + "TimestampFailed"},
        {"a good one first", Edited([&](auto& file) { file.AddToken(Stamp(file).Der()).AddToken(Ana.Der); }),
         branch + "TimestampFailed"},
        {"no authority", StampedBy(NewClock({"keyUsage=digitalSignature"})),
         branch + "TSACertAlert/MissingUsageExtendedTimeStamping"},
        {"before its time", Edited([&](auto& file) {
             file.AddToken(StampBy(file, Pki.NewTimestamper("Late", Ca, {.From = Day, .KeyFile = Clock.KeyFile})));
         }),
         branch + "TSACertAlert/CertificateExpirationConstraint"},
        {"under no CA", std::move(StampedBy(underAna).AddCrl(Pki.Crl(Ana))),
         branch + "TSACertAlert/CAAlert/MissingUsageCAFlag"},
        {"a bad token inside", Edited(spoilInnerToken), branch + "IntegrityFailed"},
    });
}

TEST_F(TreeVerdicts, AreEachSignersOwn) {
    TEditableFile file = Genuine();
    file.Signers().InsertChild(0, "SEQUENCE");
    file.AddSignerOf(Signed(NewSigner("Eve", {.To = -Day})));
    file.Signers().AddChild("SEQUENCE");

    const auto list = ListOf(file);
    EXPECT_EQ(list->Name(), "RootAlert");
    EXPECT_THAT(LinesIn(*list),
                ElementsAre("SignerAlert: #1", "SignerValid: Ana", "SignerAlert: Eve", "SignerAlert: #4"));
    EXPECT_THAT(LinesIn(list->Peek(0)), ElementsAre("CmsSignerInfoStructureFailed"));
}

// The reports below are made by hand, so that the rule also holds for what the engine may learn to say one day.

TEST_F(TreeVerdicts, AnyWordAgainstASignerIsAnAlertButThreeKeyUsages) {
    const TWords tolerated{"MissingUsageKeyEncipherment", "MissingUsageNonRepudiation", "MissingUsageDigitalSignature"};
    TWords words{"AWordOfTheFuture"};
    for (int status = 1; status <= static_cast<int>(TStatus::MissingUsageCRLSign); ++status) {
        words.emplace_back(StatusWord(static_cast<TStatus>(status)));
    }
    const TReportView genuine = StampedBy(Clock).Report();
    for (const std::string& word : words) {
        for (const char* path : {R"(Signers\Signer)", R"(Signers\Signer\UnsignedAttributes\{0}\{1}\Signers\Signer)"}) {
            SCOPED_TRACE(word + " at " + path);
            TXmlDoc report;
            report.CopyFrom(genuine.Node());
            TXmlDoc& signer = report.Item(path);
            Put(signer, "Signature\\Integrity", "Failed");
            Put(signer, "Signature\\ChainValidation", tolerated.front());  // it keeps only the last failure
            signer.Item("Exceptions").AddChild(word);
            signer.Item("Exceptions").AddChild(tolerated.front());
            EXPECT_EQ(ListOf(report)->Name(), std::ranges::count(tolerated, word) ? "RootValid" : "RootAlert");
        }
    }
}

TEST_F(TreeVerdicts, AToleratedUsageExcusesNoOtherFailure) {
    const TReportView lacking = SignedWith({.MoreExtensions = {"keyUsage=digitalSignature"}}).Report();
    for (const char* check :
         {"Status", "ContentValidation", "ContentTypeValidation", "ChainValidation", "TimestampValidation"}) {
        for (const char* verdict : {"Failed", "Unknown", ""}) {
            TXmlDoc report;
            report.CopyFrom(lacking.Node());
            Put(report.Item("Signers\\Signer\\Signature"), check, verdict);
            EXPECT_THAT(LinesIn(*ListOf(report)), ElementsAre("SignerAlert: Eve")) << check << " " << verdict;
        }
    }
    TXmlDoc unexplained;
    unexplained.CopyFrom(Genuine().Report().Node());
    Put(unexplained, "Signers\\Signer\\Signature\\Integrity", "Failed");
    EXPECT_EQ(PathTo(*ListOf(unexplained), "IntegrityFailed"), "SignerAlert/IntegrityFailed");
}

TEST_F(TreeVerdicts, CountAlsoWhereThereIsTooMuchToShow) {
    TEditableFile file = Genuine();
    for (int count = 1; count < 4000; ++count) {
        file.Signers().AddCopy(file.Signer());
    }
    Spoil(file.Signer().Item(-1));

    const auto list = ListOf(file);
    EXPECT_EQ(list->Name(), "RootAlert");
    EXPECT_LT(list->ChildCount(), 4000);
    EXPECT_EQ(list->Peek(-2).Name(), "SignerAlert");
    EXPECT_EQ(list->Peek(-1).Name(), "SignersOmitted");

    TEditableFile stamped = Genuine();
    const std::string token = Stamp(stamped).Der();
    for (int count = 0; count < 100; ++count) {
        stamped.AddToken(token);
    }
    ExpectAlerts({{"the last token", std::move(stamped.AddToken(Ana.Der)), "SignerAlert/IntegrityFailed"}});
}

}  // namespace
