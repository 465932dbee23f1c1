#include <QCoreApplication>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitBroker/TConnectionCenter.h"
#include "platform/system/Files.h"
#include "signature/UnitAsn1/DerFiles.h"
#include "signature/cms/Merge.h"
#include "signature/report/SignedDataReport.h"
#include "signer/workflow/Providers.h"
#include "tests/signer/TSignerTest.h"
#include "tests/support/Pulses.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/TimestampServices.h"
#include "tests/support/Waiting.h"
#include "verifier/report/ReportList.h"
#include "widgets/TDialogPrompts.h"

namespace {

using namespace std::chrono_literals;
using signer::TRoute;
using signer::TText;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* BuiltIn = "Zuvo Timestamp Authority (RFC 3161 compatible)";
constexpr const char* PreferencesFile = ".local/share/Morvanta/Sign/Prefs.xml";

class Timestamps : public TSignerTest {
protected:
    /// The last signer of the file that was just written.
    std::unique_ptr<TXmlDoc> NewSignerInfo() {
        EXPECT_EQ(VerifiedContent(TextOf("txtSignedFileName")), Letter);
        auto signerInfo = std::make_unique<TXmlDoc>();
        if (const auto tree = LoadDerTree(TextOf("txtSignedFileName"))) {
            signerInfo->CopyFrom(tree->Peek(R"({1}\{0}\{-1}\{-1})"));
        }
        return signerInfo;
    }

    void ExpectStamped() {
        const std::unique_ptr<TXmlDoc> signerInfo = NewSignerInfo();
        const std::string token = HexToBytes(signerInfo->Peek(R"({-1}\{0}\{1}\{0})").SaveToDer());
        const std::string signature = HexToBytes(signerInfo->Peek(-2).PeekAttributeText("Value"));
        const TCommandResult check = Pki.VerifyStamp(token, signature, Root);
        EXPECT_EQ(check.Status, 0) << check.Errors;

        const std::unique_ptr<TXmlDoc> tree = LoadDerTree(TextOf("txtSignedFileName"));
        MergeSignedData(*tree, *NewXmlDocFromDer(BytesToHex(Pki.Crl(Root))));
        TXmlDoc report;
        BuildSignedDataReport(*tree, report);
        EXPECT_EQ(report.Peek("Header\\Status").Text(), "OK");
        EXPECT_EQ(report.Peek(R"(Signers\{-1}\Signature\TimestampValidation)").Text(), "OK");

        TXmlDoc list;
        verifier::BuildReportList(report, list);
        EXPECT_EQ(list.Name(), "RootValid");
        EXPECT_EQ(list.Peek(R"({-1}\{-1})").Name(), "TimestampValid");
    }

    void ExpectSignedWithoutStamp() { EXPECT_EQ(NewSignerInfo()->Peek(-1).Name(), "OCTETSTRING"); }

    TTexts SignThrough(const TBrokerService& service) {
        service.WriteOverride(ProgramFolder);
        Start();
        return Sign("letter.txt", BuiltIn);
    }

    TTestCertificate Timestamper = Pki.NewTimestamper("Test TSA", Root);
};

TEST_F(Timestamps, ComeFromAnAuthorityOverHttpOrTcp) {
    const TTimestampAuthority authority(Timestamper);
    Start();
    for (const std::string& provider : {authority.Url(), "TSP://" + authority.TcpAddress()}) {
        SCOPED_TRACE(provider);
        EXPECT_THAT(Sign("letter.txt", provider), ElementsAre(Text(TText::Signed)));
        ExpectStamped();
    }
    SCOPED_TRACE("a co-signature");
    EXPECT_THAT(Sign("letter.txt.p7s", authority.Url()), ElementsAre(Text(TText::Signed)));
    ExpectStamped();
}

TEST_F(Timestamps, ComeFromTheBrokerServiceWhichNeverSeesTheDocument) {
    const TBrokerService service({.Timestamper = Timestamper});
    EXPECT_THAT(SignThrough(service), ElementsAre(Text(TText::Signed)));
    ExpectStamped();
    EXPECT_THAT(Sign("letter.txt", BuiltIn), ElementsAre(Text(TText::Signed)));
    ExpectStamped();

    const TTexts log = service.Log();
    const auto line = std::ranges::find_if(log, testing::Matches(HasSubstr("<GetTimestamp>")));
    ASSERT_NE(line, log.end());
    TXmlDoc request;
    ASSERT_TRUE(request.TryLoadFromString(line->substr(line->find("<Request"))));
    const std::string sent = DecodeString(request.Peek("GetTimestamp\\Signature").Text(), TEncoding::Base64);
    EXPECT_THAT(sent, HasSubstr(Ana.Der));
    EXPECT_THAT(sent, testing::Not(HasSubstr(Letter)));
}

TEST_F(Timestamps, ShowTheMessageOfTheBrokerService) {
    EXPECT_THAT(SignThrough(TBrokerService({.Timestamper = Timestamper, .Message = "3 left"})), ElementsAre("3 left"));
    ExpectStamped();

    OverrideTexts("nmSignBusy=Come back later.");
    struct TCase {
        const char* Status;
        const char* Message;
        std::string Shown;
    };
    for (const auto& [status, message, shown] :
         {TCase{"Busy", "No credit", "No credit"}, TCase{"Busy", "", "Come back later."},
          TCase{"Strange", "", signer::TMainTexts()["nmSignFailed"]}}) {
        const TBrokerService service({.Timestamper = Timestamper, .Status = status, .Message = message});
        EXPECT_THAT(SignThrough(service), ElementsAre(shown));
        ExpectSignedWithoutStamp();
    }
}

TEST_F(Timestamps, NeverLoseTheSignatureToAFaultyBrokerService) {
    Start();
    const std::string failed = signer::TMainTexts()["nmSignFailed"];
    ASSERT_THAT(failed, HasSubstr("not possible to apply a time stamp"));
    EXPECT_THAT(Sign("letter.txt", BuiltIn), ElementsAre(failed)) << "the shipped placeholder";
    ExpectSignedWithoutStamp();

    for (const char* fault : {"no-token", "damaged-token", "token-over-other-data", "other-identity", "refuse-session",
                              "garbage", "hang-up-at-once", "hang-up-on-request", "hang-up-in-response"}) {
        SCOPED_TRACE(fault);
        const TBrokerService service({.Timestamper = Timestamper, .Fault = fault, .Message = "Stamped!"});
        EXPECT_THAT(SignThrough(service), ElementsAre(failed));
        ExpectSignedWithoutStamp();
    }
}

TEST_F(Timestamps, NeverLoseTheSignatureToABadAuthority) {
    const TScriptedHttpServer babbler([](const THttpRequest&) { return HttpAnswer("no token"); });
    Start();
    for (const std::string& provider : {babbler.Url(), "tsp://127.0.0.1:" + std::to_string(FreePort())}) {
        EXPECT_THAT(Sign("letter.txt", provider), ElementsAre(Text(TText::AuthorityFailed))) << provider;
        ExpectSignedWithoutStamp();
    }
    EXPECT_THAT(Sign("letter.txt", "Mine < tsa.invalid >"),
                ElementsAre(HasSubstr(R"(provided as "tsa.invalid" is not recognized)"), Text(TText::Signed)));
    ExpectSignedWithoutStamp();
}

TEST_F(Timestamps, KeepTheWindowBusyAndShowTheConnectionsState) {
    const TBrokerService service({.Fault = "silence"});
    service.WriteOverride(ProgramFolder);
    for (const std::string language : {"eg", "pt"}) {
        Start(language);
        TypeInto(The("txtContentFileName"), "letter.txt");
        Click(The("cmdSign"));
        const std::string state = signer::TMainTexts()["nmSignHandshaking"];
        ASSERT_TRUE(WaitUntil([&] { return TextOf("lblNETStatus") == state; }));
        EXPECT_EQ(dynamic_cast<TAnimate&>(The("videoProgress")).ResName(), "AVITSTAMP");
        EXPECT_FALSE(The("cmdSign").isEnabled() || The("txtContentFileName").isEnabled());
        EXPECT_FALSE(The("cmdHelp").hasFocus());
        EXPECT_THAT(ClippedTexts(*Form), testing::IsEmpty());
        Screenshot(*Form, "signer-busy-" + language);
    }
}

TEST_F(Timestamps, NeverLoseTheSignatureToTheClosingOfTheWindow) {
    const TScriptedServer silent;
    const TBrokerService service({.Fault = "silence"});
    service.WriteOverride(ProgramFolder);
    for (const std::string& provider : TTexts{BuiltIn, "tsp://127.0.0.1:" + std::to_string(silent.Port())}) {
        SCOPED_TRACE(provider);
        Start();
        TypeInto(The("txtContentFileName"), "letter.txt");
        TypeInto(The("cboTimestamp"), provider);
        Click(The("cmdSign"));
        EXPECT_TRUE(Form->close());
        QCoreApplication::processEvents();
        EXPECT_THAT(std::exchange(Prompts.Messages, {}), ElementsAre(signer::TMainTexts()["nmSignFailed"]));
        ExpectSignedWithoutStamp();
    }
}

TEST_F(Timestamps, NeverLoseTheSignatureToTheQuitMessage) {
    const TScriptedServer silent;
    const TDialogPrompts dialogs;
    Start();
    TypeInto(The("txtContentFileName"), "letter.txt");
    TypeInto(The("cboTimestamp"), "tsp://127.0.0.1:" + std::to_string(silent.Port()));
    Click(The("cmdSign"));
    OutputOf(
        {"dbus-send", "--session", "--type=signal", "/Morvanta", "Morvanta.Messages.Post", "string:MorvantaSign.Quit"});
    ASSERT_TRUE(WaitUntil([this] { return !Form->isVisible(); }));
    ExpectSignedWithoutStamp();
}

/// Begins at the present, in which the certificates are valid, and before the scheduler.
struct TStoppedClock {
    TStoppedClock() { Clock.Utc = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }
    TFakeClock Clock;
};

struct TimestampsAndClock : TStoppedClock, Timestamps {};

TEST_F(TimestampsAndClock, AreGivenUpWhenTheServiceOnlyPings) {
    const TConnectionCenter traffic;
    const TBrokerService service({.Fault = "only-pings"});
    service.WriteOverride(ProgramFolder);
    Start();
    TypeInto(The("txtContentFileName"), "letter.txt");
    Click(The("cmdSign"));
    ASSERT_TRUE(WaitUntil([&] {
        PulseFor(Clock, 5ms);
        return TextOf("lblNETStatus") == signer::TMainTexts()["nmSignActive"];
    }));

    PulseFor(Clock, 60s);
    const std::int64_t heard = traffic.Statistics[TBrokerCounter::BytesReceived];
    ASSERT_TRUE(WaitUntil([&] { return traffic.Statistics[TBrokerCounter::BytesReceived] > heard; }));
    EXPECT_THAT(Prompts.Messages, testing::IsEmpty());
    PulseFor(Clock, 60s);

    ASSERT_TRUE(WaitUntil([&] { return The("cmdSign").isEnabled(); }));
    EXPECT_THAT(Prompts.Messages, ElementsAre(signer::TMainTexts()["nmSignFailed"]));
    ExpectSignedWithoutStamp();
}

TEST_F(Timestamps, RememberTypedProvidersAndTheLastOne) {
    Write(PreferencesFile, R"(<Preferences><TimestampProviders>Half</TimestampProviders><Cut _length="99">)");
    Start();
    EXPECT_THAT(ItemsOf("cboTimestamp"), ElementsAre(BuiltIn));
    EXPECT_EQ(TextOf("cboTimestamp"), BuiltIn);

    for (const char* provider : {"Work <w.invalid>", "Home <h.invalid>", "Work <w.invalid>"}) {
        Sign("letter.txt", provider);
    }
    Start();
    EXPECT_THAT(ItemsOf("cboTimestamp"), ElementsAre("Home <h.invalid>", "Work <w.invalid>", BuiltIn));
    EXPECT_EQ(TextOf("cboTimestamp"), "Work <w.invalid>");

    TXmlDoc saved;
    ASSERT_TRUE(saved.LoadFromFile(PreferencesFile));
    EXPECT_EQ(saved.Name(), "Preferences");
    EXPECT_EQ(saved.Peek("TimestampProviders").Text(), "Home <h.invalid>,Work <w.invalid>");

    const char* withComma = "Acme, Inc. <a.invalid>";
    Sign("letter.txt", withComma);
    Start();
    EXPECT_THAT(ItemsOf("cboTimestamp"), ElementsAre(withComma, "Home <h.invalid>", "Work <w.invalid>", BuiltIn));
    EXPECT_EQ(TextOf("cboTimestamp"), withComma);
}

TEST(Providers, ResolveToARouteAndAnAddress) {
    TCoreRuntime core(SignerResources());
    ASSERT_TRUE(ReplaceFile("EG_MAIN.TXT", "0015=One,Two\n0015.URL=safe,http://two.invalid/\n0062=safe\n0065=tsp://"));
    ResourceCenter().SetLanguage("eg");
    for (const auto& [provider, expected] : std::initializer_list<std::pair<const char*, signer::TProviderAddress>>{
             {"One", {TRoute::Broker, "safe"}},
             {" safe ", {TRoute::Broker, "safe"}},
             {"Label <Two>", {TRoute::Authority, "http://two.invalid/"}},
             {"TsP://a.invalid:99", {TRoute::Authority, "a.invalid:99"}},
             {"a.invalid:318", {TRoute::Authority, "a.invalid:318"}},
             {"Label <HTTP://a.invalid/x> more", {TRoute::Authority, "HTTP://a.invalid/x"}},
             {"a.invalid", {TRoute::Unknown, "a.invalid"}},
             {"https://a.invalid/", {TRoute::Unknown, "https://a.invalid/"}},
             {"<>", {TRoute::Unknown, ""}}}) {
        EXPECT_EQ(signer::ResolveProvider(provider, {}), expected) << provider;
    }
}

}  // namespace
