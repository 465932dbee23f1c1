#include <gmock/gmock.h>

#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitBroker/TConnectionClient.h"
#include "platform/system/Random.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "tests/support/Pulses.h"
#include "tests/support/TScriptedServer.h"
#include "tests/support/TimestampServices.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using enum TConnectionState;

namespace {

struct TWatchedClient {
    TWatchedClient() {
        Client.OnStateChange = [this](TConnectionClient& sender, auto) { States.push_back(sender.State()); };
        Client.OnMessage = [this](auto&, const std::string& text) {
            Messages.push_back(text);
            return true;
        };
        Client.OnDelivery = [this](auto&, const std::string& id, bool& keep, bool success) {
            Deliveries.push_back(id + (success ? " delivered" : " failed") + (keep ? ", kept" : ""));
        };
    }

    bool Connect(const TBrokerService& service) { return Client.Connect("127.0.0.1", service.Port(), service.Key()); }

    bool Reaches(TConnectionState state) const {
        return WaitUntil([&] { return Client.State() == state; });
    }

    bool Gets(std::size_t messages) const {
        return WaitUntil([&] { return Messages.size() >= messages; });
    }

    std::vector<TConnectionState> States;
    std::vector<std::string> Messages;
    std::vector<std::string> Deliveries;
    TConnectionClient Client;
};

struct TClientWorld {
    TCoreRuntime Runtime;
    TCryptoLibrary Library;
};

struct BrokerClient : testing::Test, TClientWorld, TWatchedClient {};

TEST_F(BrokerClient, ExchangesLongMessagesUnderEachKindOfCipher) {
    const std::string text = "data " + RandomBytes(200'000);
    for (const char* ciphers : {"AES128CBC", "AES192ECB", "AES256OFB", "DES3CBC"}) {
        SCOPED_TRACE(ciphers);
        const TBrokerService service({.Ciphers = ciphers});
        TWatchedClient user;
        user.Client.Send("long", text);
        ASSERT_TRUE(user.Connect(service) && user.Gets(1));
        EXPECT_TRUE(user.Messages.front() == text);
        EXPECT_THAT(user.States, ElementsAre(Connecting, Handshaking, Connected));
        EXPECT_THAT(user.Deliveries, ElementsAre("long delivered"));
        EXPECT_THAT(service.Log(), Contains(testing::StartsWith("Session data ")));
    }
}

TEST_F(BrokerClient, ProtectsOnlySecureMessagesOnAPlainConnection) {
    const TBrokerService service({.Mode = "None"});
    Client.Send({}, "open");
    Client.Send({}, "secret", {.Secure = true});
    ASSERT_TRUE(Connect(service) && Gets(2));
    EXPECT_THAT(service.Log(), testing::IsSupersetOf({"None open", "Server secret"}));
    EXPECT_THAT(Deliveries, testing::IsEmpty());
}

TEST_F(BrokerClient, KeepsTheSessionKeyOutOfTheTrace) {
    std::string trace;
    DebugCenter().Output = [&](const std::string& line) { trace += line; };
    const TBrokerService service;
    ASSERT_TRUE(Connect(service) && Reaches(Connected));
    DebugCenter().Output = {};

    TXmlDoc startSession;
    startSession.LoadFromString(service.Log().at(1));
    const std::string key = startSession.PeekAttributeText("Key");
    ASSERT_EQ(key.size(), 44U);
    EXPECT_THAT(service.Log().at(1), testing::StartsWith("Server "));
    EXPECT_THAT(trace, testing::HasSubstr("ConnectionClientPulse"));
    EXPECT_THAT(trace, testing::Not(testing::AnyOf(testing::HasSubstr(key), testing::HasSubstr("Key="))));
}

TEST_F(BrokerClient, SendsPersistentMessagesAgainOnTheNextConnection) {
    const TBrokerService service;
    Client.Send("first", "hang up", {.Persistent = true});
    Client.Send("second", "lost");
    ASSERT_TRUE(Connect(service) && WaitUntil([&] { return Deliveries.size() == 2; }));
    EXPECT_THAT(Deliveries, ElementsAre("second failed", "first failed, kept"));

    Deliveries.clear();
    ASSERT_TRUE(Client.Connect("127.0.0.1", FreePort(), {}) && Reaches(Disconnected));
    EXPECT_EQ(Client.ErrorCode(), TSocketError::Refused);
    ASSERT_FALSE(WaitUntil([&] { return !Deliveries.empty(); }, 100ms)) << "reported once between flushes";

    ASSERT_TRUE(Connect(service) && Gets(1));
    EXPECT_THAT(Messages, ElementsAre("hang up"));
    EXPECT_THAT(Deliveries, ElementsAre("first delivered"));
}

TEST_F(BrokerClient, LosesNothingWhenItsHandlerReconnectsAtOnce) {
    const TBrokerService service;
    Client.OnStateChange = [&](auto&, auto) { Client.State() == Disconnected&& Connect(service); };
    Client.Send("id", "hang up", {.Persistent = true});
    ASSERT_TRUE(Connect(service) && Gets(1));
    EXPECT_THAT(Deliveries, ElementsAre("id failed, kept", "id delivered"));
}

TEST_F(BrokerClient, RepeatsARefusedMessageWhileTheHandlerKeepsIt) {
    const TBrokerService service;
    int refusals = 0;
    Client.OnDelivery = [&](auto&, const std::string&, bool& keep, bool success) {
        keep = !success && ++refusals < 3;
        if (!keep) {
            Client.Send({}, "done");
        }
    };
    Client.Send("id", "refuse");
    ASSERT_TRUE(Connect(service) && Gets(1));
    EXPECT_THAT(service.Log(), Contains("Session refuse").Times(3));
}

TEST_F(BrokerClient, PausesOnceItIsConnected) {
    const TBrokerService service;
    Client.Send({}, "held");
    ASSERT_TRUE(Connect(service));
    Client.SetPaused(true);
    ASSERT_TRUE(Reaches(Connected));
    EXPECT_FALSE(WaitUntil([&] { return service.Log().back() == "Session held" || !Messages.empty(); }, 200ms));
    Client.SetPaused(false);
    EXPECT_TRUE(Gets(1));
}

TEST_F(BrokerClient, CannotConnectToAPlaceholder) {
    EXPECT_FALSE(Client.Connect("service.invalid", 26004, {}));
    EXPECT_THAT(States, ElementsAre(Connecting, Disconnected));
}

TEST_F(BrokerClient, ConnectsOnlyInThePlainWithoutTheCryptoLibrary) {
    const TCryptoLibrary missing("libmissing.so");
    const TBrokerService service({.Mode = "Optional"});
    ASSERT_TRUE(Connect(service) && Reaches(Connected));
    EXPECT_EQ(service.Log().at(1), R"(None <StartSession Status="OK"/>)");

    Client.Security = TConnectionSecurity::Secure;
    States.clear();
    ASSERT_TRUE(Connect(service) && Reaches(Disconnected));
    EXPECT_THAT(States, ElementsAre(Disconnected, Connecting, Handshaking, HandshakeFailed, Disconnected));
}

TEST_F(BrokerClient, MayBeFreedInAnyEvent) {
    const TBrokerService service;
    // Three states, a delivery, a message, the disconnection, and two failures.
    for (int fatal = 1; fatal <= 8; ++fatal) {
        auto client = std::make_unique<TConnectionClient>();
        int events = 0;
        const auto count = [&] { ++events == fatal ? client.reset() : void(); };
        client->OnStateChange = [&](auto&, auto) { count(); };
        client->OnDelivery = [&](auto&, const auto&, bool&, bool) { count(); };
        client->OnMessage = [&](TConnectionClient& sender, const auto&) {
            sender.Send("b", "unsent");
            sender.Send("c", "unsent");
            count();
            client ? client->Disconnect() : void();
            return true;
        };
        client->Send("a", "echo");
        client->Connect("127.0.0.1", service.Port(), service.Key());
        ASSERT_TRUE(WaitUntil([&] { return !client; })) << fatal;
        EXPECT_EQ(events, fatal);
    }
}

TEST(BrokerClientAndClock, GivesUpOnAServiceThatSaysNothing) {
    TFakeClock clock;
    const TClientWorld world;
    const TScriptedServer silent;
    TWatchedClient user;
    ASSERT_TRUE(user.Client.Connect("127.0.0.1", silent.Port(), {}) && user.Reaches(Handshaking));
    PulseFor(clock, 89s);
    EXPECT_EQ(user.Client.State(), Handshaking);
    PulseFor(clock, 1s);
    EXPECT_EQ(user.Client.State(), Disconnected);
}

}  // namespace
