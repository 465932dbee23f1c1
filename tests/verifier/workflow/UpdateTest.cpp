#include <gmock/gmock.h>

#include "core/TCoreRuntime.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitDownloadEngine/TJobManager.h"
#include "platform/system/Files.h"
#include "resources/VerifierResources.h"
#include "signature/TSignatureEngine.h"
#include "tests/support/TEditableFile.h"
#include "tests/support/Waiting.h"
#include "tests/verifier/TOnlinePki.h"
#include "verifier/workflow/TResourceUpdate.h"
#include "verifier/workflow/TSignedFile.h"
#include "verifier/workflow/TWorkspace.h"

namespace {

using namespace verifier;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

TMainTexts EnglishTexts() {
    ResourceCenter().SetLanguage("eg");
    return {};
}

class Update : public testing::Test {
protected:
    void Open(const std::string& der) {
        File = TSignedFile::Open(Pki.NewFile(der));
        ASSERT_TRUE(File);
    }

    void OpenWithoutIssuers() { Open(Pki.Sign(Pki.Text, Pki.Ana, {.WithIssuers = false})); }

    /// Runs an update to its end, verifies again, and answers the message.
    std::string Run(const TUpdateLimits& limits = {}) {
        Pki.Server.Requests.clear();
        TResourceUpdate update(File->Tree(), Workspace.Folder(), limits);
        int ends = 0;
        update.OnDone = [&ends] { ++ends; };
        update.Start(File->Report().Peek("Header\\Resources"));
        EXPECT_TRUE(WaitUntil([&ends] { return ends > 0; }));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(JobManager().Count(), 0);
        File->Verify();
        Summary = update.Summary();
        return BuildUpdateMessage(Summary, File->Report(), Texts);
    }

    std::string Status() const { return File->Report().Peek("Header\\Status").Text(); }

    TWords Requested() const {
        TWords targets;
        std::ranges::transform(Pki.Server.Requests, std::back_inserter(targets), &THttpRequest::Target);
        return targets;
    }

    TCoreRuntime Core{VerifierResources()};
    TSignatureEngine Signatures;
    TDownloadEngine Downloads;
    TMainTexts Texts = EnglishTexts();
    TWorkspace Workspace{Texts};
    TOnlinePki Pki;
    std::unique_ptr<TSignedFile> File;
    TUpdateSummary Summary;
};

TEST_F(Update, FollowsTheIssuersAndCountsEachRunByItself) {
    Pki.Published["/root.cer"] = ReadFile(Pki.Root.File).value();
    OpenWithoutIssuers();
    const std::string first = Run();
    EXPECT_THAT(first, HasSubstr("\t* 2 digital certificates\r\n"));
    EXPECT_THAT(first, HasSubstr("\t* 2 certificate revocation lists\r\n"));
    EXPECT_THAT(first, EndsWith(Texts[TText::UpdatedInFull]));
    EXPECT_THAT(Requested(), UnorderedElementsAre("/ca.cer", "/ca.crl", "/root.cer", "/root.crl"));
    EXPECT_EQ(Pki.Server.Requests.front().Field("User-Agent"), "Morvanta Verify");
    EXPECT_EQ(Status(), "OK");

    EXPECT_EQ(Run(), Texts[TText::NothingToUpdate]);
    EXPECT_EQ(Summary.Discarded, 4);

    Pki.Published["/ca.crl"] = Pki.Crl(Pki.Ca, {.Revoked = {{Pki.Ana.Serial}}, .ThisUpdate = std::chrono::hours(2)});
    EXPECT_EQ(Run(),
              Texts[TText::Updated] + "\t* 1 certificate revocation lists (new)\r\n" + Texts[TText::UpdatedInPart]);
    EXPECT_EQ(Status(), "CertificateRevocationConstraint");
}

TEST_F(Update, TakesCertificatesFromABundleAndNeverItsSigners) {
    const std::string bundle = OpenSsl({"crl2pkcs7", "-nocrl", "-certfile", Pki.Ca.File, "-outform", "DER"});
    const std::string signedByEve = Pki.Sign(Pki.Text, Pki.NewSigner("Eve", Pki.Ca, {.KeyFile = Pki.Ana.KeyFile}));
    for (const std::string& download : {bundle, signedByEve}) {
        Pki.Published["/ca.cer"] = download;
        OpenWithoutIssuers();
        Run();
        EXPECT_EQ(Status(), "OK");
        EXPECT_EQ(File->Report().Peek("Signers").ChildCount(), 1);
    }
}

TEST_F(Update, AlsoServesASignatureWhoseContentIsMissing) {
    Open(Pki.Sign(Pki.Text, Pki.Ana, {.Detached = true}));
    Run();
    EXPECT_THAT(NamesIn(File->Report().Peek("Header\\Exceptions")), ElementsAre("CmdSignedDataContentMissing"));
}

TEST_F(Update, KeepsAGoodListAgainstAForgedOrOlderOne) {
    TEditableFile revoked(Pki.Sign(Pki.Text, Pki.Ana));
    revoked.AddCrl(Pki.Crl(Pki.Ca, {.Revoked = {{Pki.Ana.Serial}}})).AddCrl(Pki.Published["/root.crl"]);
    Open(revoked.Der());

    Pki.Published["/ca.crl"] = WithSpoiltSignature(Pki.Crl(Pki.Ca, {.ThisUpdate = std::chrono::hours(2)}));
    EXPECT_EQ(Run(), Texts[TText::SeemsUpToDate]);

    Pki.Published["/ca.crl"] = Pki.Crl(Pki.Ca, {.ThisUpdate = std::chrono::minutes(30)});
    Pki.Published.erase("/root.cer");
    EXPECT_EQ(Run(), Texts[TText::SomeInaccessible]);
    EXPECT_EQ(Status(), "CertificateRevocationConstraint");
}

TEST_F(Update, KeepsAGoodListWhoseIssuerStandsOnlyInATimestamp) {
    const auto clockRoot = Pki.NewRoot("Clock root", {.KeyBits = 1024});
    const auto clock = Pki.NewTimestamper("Clock", clockRoot, Pki.PointingTo("clock"));
    TEditableFile file(Pki.Sign(Pki.Text, Pki.Ana));
    Open(file.AddToken(Pki.Stamp(file.Signature(), clock)).Der());
    Pki.Published["/clock.crl"] = Pki.Crl(clockRoot);
    Run();
    ASSERT_EQ(Status(), "OK");

    Pki.Published["/clock.crl"] = WithSpoiltSignature(Pki.Crl(clockRoot, {.ThisUpdate = std::chrono::hours(2)}));
    Run();
    EXPECT_EQ(Summary.Merged, 0);
    EXPECT_EQ(Status(), "OK");
}

TEST_F(Update, SaysSoWhenNothingCanBeDownloaded) {
    Pki.Published = {{"/page", "<html>Not here</html>"},
                     {"/cut", Pki.Crl(Pki.Ca).substr(0, 100)},
                     {"/large", Pki.Ca.Der + std::string(5000, ' ')}};
    const std::string addresses = "crlDistributionPoints=URI:" + Pki.Server.Url("/missing") +
                                  ",URI:" + Pki.Server.Url("/page") + ",URI:" + Pki.Server.Url("/cut") +
                                  ",URI:" + Pki.Server.Url("/large") +
                                  ",URI:http://127.0.0.1:" + std::to_string(FreePort()) +
                                  "/,URI:http://ca.invalid/,URI:ldap://ca.invalid/,URI:file://" + Pki.Ca.File;
    Open(Pki.Sign(Pki.Text, Pki.NewSigner("Eve", Pki.Ca, {.MoreExtensions = {addresses}}), {.WithIssuers = false}));
    EXPECT_EQ(Run({.DownloadSize = 5000}), Texts[TText::CannotDownload]);
    EXPECT_EQ(Summary.FailDownload, 8);

    Open(Pki.Sign(Pki.Text, Pki.Root));
    EXPECT_EQ(Run(), Texts[TText::CannotDownload]);
    EXPECT_EQ(Summary.Download, 0);
}

TEST_F(Update, AsksEachAddressOnceAndEndsAtItsLimits) {
    // Each certificate leads on to the next, and back to the first.
    for (int link = 0; link < 6; ++link) {
        const std::string onwards = "authorityInfoAccess=caIssuers;URI:" + Pki.Server.Url("/ca.cer") +
                                    ",caIssuers;URI:" + Pki.Server.Url("/" + std::to_string(link + 1));
        Pki.Published[link == 0 ? "/ca.cer" : "/" + std::to_string(link)] =
            Pki.NewCa("Link", Pki.Root, {.MoreExtensions = {onwards}, .KeyFile = Pki.Ca.KeyFile}).Der;
    }
    OpenWithoutIssuers();
    EXPECT_THAT(Run({.Downloads = 4}), EndsWith(Texts[TText::UpdatedInPart]));
    EXPECT_THAT(Requested(), UnorderedElementsAre("/ca.crl", "/ca.cer", "/1", "/2"));
    EXPECT_EQ(Summary.FailDownload, 1);

    Pki.Published.erase("/ca.crl");
    OpenWithoutIssuers();
    Run({.TotalSize = std::ssize(Pki.Published["/ca.cer"]) + 100});
    EXPECT_THAT(Summary.Actions, ElementsAre("AddCertificate"));
}

TEST_F(Update, GivesUpOnAServerThatNeverFinishes) {
    Pki.Published = {{"/ca.cer", ""}, {"/ca.crl", ""}};
    OpenWithoutIssuers();
    EXPECT_EQ(Run({.Time = std::chrono::milliseconds(200)}), Texts[TText::CannotDownload]);
    EXPECT_EQ(Summary.FailDownload, 2);
}

}  // namespace
