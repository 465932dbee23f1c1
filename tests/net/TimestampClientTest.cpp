#include <gmock/gmock.h>
#include <unistd.h>

#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitBrokerNET.h"
#include "net/UnitDownloadEngine/TDownloadEngine.h"
#include "net/UnitTimestamp/TTimestampClient.h"
#include "signature/TSignatureEngine.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Structures.h"
#include "signature/UnitOpenSSL/TCryptHash.h"
#include "tests/support/Pulses.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/TimestampServices.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;

namespace {

/// A TimeStampResp that grants the token.
std::string Granted(const std::string& token) {
    const TDerNode answer = DerSequence(DerSequence(DerLeaf("INTEGER", "0")), NewXmlDocFromDer(BytesToHex(token)));
    return HexToBytes(answer->SaveToDer());
}

std::string TcpFrame(char flag, const std::string& message, int lengthError = 0) {
    const std::size_t length = 1 + message.size() + lengthError;
    return std::string{0, char(length >> 16), char(length >> 8), char(length), flag} + message;
}

TScriptedServer::TScript SendAndClose(const std::string& bytes) {
    return [bytes](TScriptedConnection& connection) {
        connection.Send(bytes);
        connection.Close();
    };
}

std::string WithFlippedBit(std::string bytes, std::size_t position) {
    bytes.at(position) ^= 1;
    return bytes;
}

/// A signature, and an authority's certificate to stamp it with.
struct TStampWorld {
    /// The token, as bytes.
    std::string Ask(const std::string& address) {
        bool done = false;
        Client.OnDone = [&](TTimestampClient&) { done = true; };
        Client.Send(address);
        EXPECT_FALSE(done);
        EXPECT_TRUE(WaitUntil([&] { return done; }));
        return HexToBytes(Client.Response());
    }

    std::string AskTcpServerThatSends(const std::string& bytes) {
        TScriptedServer server;
        server.OnReceive = SendAndClose(bytes);
        return Ask(server.HostAndPort());
    }

    std::string AskHttpServerThatSends(const std::string& bytes) {
        const TScriptedHttpServer server([&](const THttpRequest&) { return bytes; });
        return Ask(server.Url());
    }

    TCoreRuntime Runtime;
    TSignatureEngine Engine;
    TDownloadEngine Downloads;
    TTestPki Pki;
    TTestCertificate Root = Pki.NewRoot("Root");
    TTestCertificate Timestamper = Pki.NewTimestamper("Authority", Root, {.KeyFile = Root.KeyFile});
    std::string SignedData = BytesToHex(Pki.Sign("content", Pki.NewSigner("Ana", Root, {.KeyFile = Root.KeyFile})));
    std::string Signature = DerText(TSignedDataFields(*NewXmlDocFromDer(SignedData)).SignerInfos.Peek("{0}\\{-1}"));
    TTimestampClient Client;
};

struct TimestampClient : testing::Test, TStampWorld {
    TimestampClient() { EXPECT_TRUE(Client.RequestForSignedData(SignedData, OidSha1)); }
};

TEST_F(TimestampClient, BuildsTheRequestThatOpenSslDoes) {
    const std::string der = OpenSsl({"ts", "-query", "-sha1", "-cert", "-no_nonce"}, Signature);
    EXPECT_EQ(Client.Request(), "0000002C00" + BytesToHex(der));
}

TEST_F(TimestampClient, GetsAGenuineTokenOverHttpAndTcp) {
    const TTimestampAuthority authority(Timestamper);
    Client.UseNonce = true;
    Client.PolicyOid = TTimestampAuthority::OtherPolicy;
    for (const std::string& address : {authority.Url(), UpperCase(authority.Url()), authority.TcpAddress()}) {
        SCOPED_TRACE(address);
        const auto earlierNonce = Client.Nonce();
        ASSERT_TRUE(Client.RequestForSignedData(SignedData, DigestOidOf(TDigestKind::Sha256)));
        EXPECT_NE(Client.Nonce(), earlierNonce);
        const std::string token = Ask(address);
        EXPECT_EQ(Pki.VerifyStamp(token, Signature, Root).Status, 0);
        EXPECT_THAT(OpenSsl({"ts", "-reply", "-token_in", "-in", Pki.NewFile(token), "-text"}),
                    testing::HasSubstr(Client.PolicyOid));
    }
    Client.PolicyOid = "1.2.3";
    ASSERT_TRUE(Client.RequestForSignedData(SignedData, OidSha1));
    EXPECT_EQ(Ask(authority.TcpAddress()), "") << "a rejection holds no token";
}

TEST_F(TimestampClient, TakesOnlyAWholeTcpFrameWithAFinalAnswer) {
    const std::string token = Pki.Stamp(Signature, Timestamper);
    const std::string answer = Granted(token);
    EXPECT_EQ(AskTcpServerThatSends(TcpFrame(0, answer)), token);
    EXPECT_EQ(AskTcpServerThatSends(TcpFrame(5, answer)), token);
    for (const std::string& bytes : {TcpFrame(6, answer), TcpFrame(0, answer, -1), TcpFrame(0, answer, 1), answer,
                                     TcpFrame(0, answer + std::string(1024 * 1024, '\0')), std::string()}) {
        EXPECT_EQ(AskTcpServerThatSends(bytes), "") << BytesToHex(bytes.substr(0, 8));
    }
}

TEST_F(TimestampClient, TakesOnlyASuccessfulHttpAnswerOfBoundedSize) {
    const std::string token = Pki.Stamp(Signature, Timestamper);
    EXPECT_EQ(AskHttpServerThatSends(HttpAnswer(Granted(token))), token);
    EXPECT_EQ(AskHttpServerThatSends(HttpAnswer(Granted(token), "500 Error")), "");
    EXPECT_EQ(AskHttpServerThatSends(HttpAnswer(Granted(token) + std::string(1024 * 1024, '\0'))), "");
    EXPECT_EQ(AskHttpServerThatSends(HttpAnswer("<html>Please log in</html>")), "");
}

TEST_F(TimestampClient, RefusesATokenThatDoesNotAnswerItsRequest) {
    const std::string genuine = Pki.Stamp(Signature, Timestamper);
    const std::size_t serial = genuine.find(HexToBytes(HashText(Signature, TDigestKind::Sha1))) + 22;
    for (const auto& [name, token] : {
             std::pair{"other data", Pki.Stamp("other", Timestamper)},
             {"other digest", Pki.Stamp(Signature, Timestamper, {.Digest = "sha256"})},
             {"altered serial number", WithFlippedBit(genuine, serial)},
             {"altered signature", WithFlippedBit(genuine, genuine.size() - 1)},
             {"no token at all", HexToBytes(SignedData)},
         }) {
        EXPECT_EQ(AskTcpServerThatSends(TcpFrame(0, Granted(token))), "") << name;
    }
    Client.UseNonce = true;
    ASSERT_TRUE(Client.RequestForSignedData(SignedData, OidSha1));
    for (const std::string& replayed : {genuine, Pki.Stamp(Signature, Timestamper, {.WithNonce = false})}) {
        EXPECT_EQ(AskHttpServerThatSends(HttpAnswer(Granted(replayed))), "");
    }
}

TEST_F(TimestampClient, EndsWithoutATokenWhenThereIsNobodyOrNothingToAsk) {
    const std::string closed = "127.0.0.1:" + std::to_string(FreePort());
    for (const std::string& address : {closed, "http://" + closed, std::string("tsa.invalid"), std::string()}) {
        EXPECT_EQ(Ask(address), "") << address;
    }
    const TScriptedServer unasked;
    EXPECT_FALSE(Client.RequestForSignedData(SignedData, "1.2.3"));
    EXPECT_FALSE(Client.RequestForSignedData("3000", OidSha1));
    EXPECT_EQ(Ask(unasked.HostAndPort()), "");
    EXPECT_THAT(unasked.Connections, testing::IsEmpty());
}

/// Only root may listen on that port. For others nobody does, and the request has to end without a token.
TEST_F(TimestampClient, ABareHostMeansPort318ButAnotherSchemeIsNoHost) {
    std::string token;
    std::optional<TScriptedServer> authority;
    if (geteuid() == 0) {
        token = Pki.Stamp(Signature, Timestamper);
        authority.emplace(318).OnReceive = SendAndClose(TcpFrame(0, Granted(token)));
    }
    EXPECT_EQ(Ask("127.0.0.1"), token);
    EXPECT_EQ(Ask("localhost://tsa.invalid/"), "");
    EXPECT_EQ(Ask("127.0.0.1:318\r\n"), "");
}

TEST_F(TimestampClient, MayBeFreedWhenItIsDone) {
    const TTimestampAuthority authority(Timestamper);
    for (const std::string& address : {authority.Url(), authority.TcpAddress(), std::string("tsa.invalid")}) {
        auto client = std::make_unique<TTimestampClient>();
        client->OnDone = [&](TTimestampClient&) { client.reset(); };
        client->RequestForSignedData(SignedData, OidSha1);
        client->Send(address);
        EXPECT_TRUE(WaitUntil([&] { return !client; }));
    }
}

TEST_F(TimestampClient, LendsItsTestToTokensFromTheBrokerService) {
    ResourceCenter().SetLanguage("eg");
    for (const std::string fault : {"", "no-token", "damaged-token", "token-over-other-data"}) {
        const TBrokerService service({.Timestamper = Timestamper, .Fault = fault});
        service.WriteOverride(".");
        std::optional<std::string> token;
        TConnectionClientNET terminal;
        terminal.OnResponse = [&](auto&, auto, bool, const TXmlDoc* response) {
            token = DecodeBase64(response->Peek("Timestamp").Text());
        };
        TXmlDoc request("Request");
        request.Item("GetTimestamp\\Signature").SetText(EncodeBase64Lines(HexToBytes(SignedData)));
        terminal.SetService("SignerNET", false);
        terminal.Request(request);
        ASSERT_TRUE(WaitUntil([&] { return token.has_value(); }));
        EXPECT_EQ(Pki.VerifyStamp(*token, Signature, Root).Status == 0, fault.empty()) << fault;
        EXPECT_EQ(TokenStampsSignedData(BytesToHex(*token), SignedData), fault.empty()) << fault;
    }
}

/// An authority that takes the request and then leaves the answer to the test.
class SlowAuthority : public testing::Test {
protected:
    TScriptedConnection& Ask(const std::string& scheme) {
        TScriptedServer& server = FServer.emplace();
        DoneCount = 0;
        World.Client.OnDone = [this](TTimestampClient&) { ++DoneCount; };
        World.Client.RequestForSignedData(World.SignedData, OidSha1);
        World.Client.Send(scheme + server.HostAndPort());
        EXPECT_TRUE(WaitUntil([&] {
            PulseFor(Clock, PulseInterval);
            return !server.Connections.empty() && !server.Connections.front().Received.empty();
        }));
        return server.Connections.front();
    }

    TFakeClock Clock;
    TStampWorld World;
    int DoneCount = 0;

private:
    std::optional<TScriptedServer> FServer;
};

TEST_F(SlowAuthority, IsGivenUpAfterAMinuteOfSilence) {
    for (const std::string scheme : {"", "http://"}) {
        Ask(scheme);
        PulseFor(Clock, 50s);
        EXPECT_EQ(DoneCount, 0) << scheme;
        PulseFor(Clock, 15s);
        EXPECT_EQ(DoneCount, 1) << scheme;
    }
}

TEST_F(SlowAuthority, IsGivenUpAfterFiveMinutesOfTrickling) {
    for (const std::string scheme : {"", "http://"}) {
        TScriptedConnection& authority = Ask(scheme);
        for (auto waited = 0s; waited <= ShortAnswerLimit; waited += 35s) {
            EXPECT_EQ(DoneCount, 0) << scheme << waited.count();
            authority.Send("x");
            EXPECT_TRUE(WaitUntil([turns = 0]() mutable { return ++turns == 5; }));
            PulseFor(Clock, 35s);
        }
        EXPECT_EQ(DoneCount, 1) << scheme;
        PulseFor(Clock, 2 * SilenceLimit);
        EXPECT_EQ(DoneCount, 1) << scheme;
    }
}

}  // namespace
