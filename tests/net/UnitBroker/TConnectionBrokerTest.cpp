#include <gmock/gmock.h>

#include "core/TCoreRuntime.h"
#include "core/UnitEncode/Base64.h"
#include "core/UnitUtils/Strings.h"
#include "net/UnitBroker/TConnectionBroker.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "tests/support/Pulses.h"
#include "tests/support/TTestPki.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using TTexts = std::vector<std::string>;

std::string NewPublicKey() {
    return EncodeBase64(OpenSsl({"rsa", "-RSAPublicKey_out", "-outform", "DER"}, OpenSsl({"genrsa", "1024"})));
}

std::string Welcome(const std::string& identity, const std::string& key, const std::string& mode = "Optional",
                    const std::string& ciphers = "<AES128CBC/>") {
    return FormatText(R"(<Welcome><Server ID="%s" Key="%s"/><Encryption Mode="%s">%s</Encryption></Welcome>)",
                      {identity, key, mode, ciphers});
}

/// An engine whose peer is the test.
struct TEngine {
    TEngine() {
        Broker.Hooks.Send = [this](std::string_view frame) {
            Wire.Append(Writable ? frame : "");
            return Writable;
        };
        Broker.Hooks.OnAck = [this](const auto& message) { Events.push_back("ack " + message.CallerId); };
        Broker.Hooks.OnAckFail = [this](const auto& message) { Events.push_back("fail " + message.CallerId); };
        Broker.Hooks.OnMessage = [this](const TConnectionMessage& message) {
            Events.push_back("got " + message.Text);
            return message.Text == "raise" ? throw std::runtime_error("raised") : message.Text != "refuse";
        };
        Broker.Hooks.OnHandshakeDone = [this] { Events.emplace_back("handshake"); };
        Broker.Hooks.OnExpired = [this] { Events.emplace_back("expired"); };
        Broker.Hooks.OnProtocolError = [this] { Events.emplace_back("breach"); };
    }

    void Hear(const TTexts& messages, TProtection protection = TProtection::None) {
        for (const std::string& text : messages) {
            Broker.Receive(BuildFrame({"S" + std::to_string(++Heard), 1, 1, protection, text}));
        }
        Broker.Pulse(false);
    }

    /// One of the members of each packet that has gone out since the last call.
    template <class TMember = std::string>
    std::vector<TMember> Sent(TMember TPacket::*member = &TPacket::Text) {
        std::vector<TMember> values;
        while (const std::optional<TPacket> packet = Wire.Next()) {
            values.push_back(*packet.*member);
        }
        return values;
    }

    void Pulse(int times) {
        for (int pulse = 0; pulse < times; ++pulse) {
            Broker.Pulse(false);
        }
    }

    bool Writable = true;
    int Heard = 0;
    TFrameReader Wire;
    TTexts Events;
    TConnectionBroker Broker;
};

struct TBrokerWorld {
    TFakeClock Clock;
    TCoreRuntime Runtime;
    TCryptoLibrary Library;
    TConnectionCenter Center;
};

struct BrokerEngine : testing::Test, TBrokerWorld, TEngine {};

TEST_F(BrokerEngine, SendsOnePartAPulseByPriority) {
    for (const int parts : {11, 10, 6, 5, 2, 1}) {
        Broker.Send("id", std::string(parts * MaxPartSize, 'x'), false, false);  // M1 to M6
    }
    Broker.Send("", "without id", false, false);
    Broker.Send("id", "secure", true, true);
    EXPECT_THAT(Sent(), IsEmpty());
    Broker.Send("id", "urgent", true, false);
    EXPECT_THAT(Sent(), ElementsAre("urgent"));

    for (const auto& [name, parts] :
         {std::pair{"M8", 1}, {"M7", 1}, {"M6", 1}, {"M4", 5}, {"M5", 2}, {"M2", 10}, {"M3", 6}, {"M1", 11}}) {
        Pulse(parts);
        EXPECT_EQ(Sent(&TPacket::Msg), TTexts(parts, name));
    }
}

TEST_F(BrokerEngine, CutsALongMessageAndCountsItsTraffic) {
    using enum TBrokerCounter;
    Broker.Send("id", std::string(200'000, 'x'), false, false);
    Writable = false;
    Pulse(2);
    Writable = true;
    Pulse(1);
    EXPECT_EQ(Broker.Statistics()[PartsToSend], 2);
    EXPECT_EQ(Center.Statistics[PayloadBytesToSend], 200'000 - 81920);
    Pulse(5);
    EXPECT_THAT(Sent(), ElementsAre(testing::SizeIs(81920), testing::SizeIs(81920), testing::SizeIs(36160)));
    EXPECT_EQ(Center.Statistics[PartsSent], 3);
    EXPECT_EQ(Center.Statistics[PartsAlive], 3);

    Broker.Send("lost", "text", false, false);
    Broker.FailPending();
    for (const TBrokerCounter counter : {PartsToSend, PayloadBytesToSend, MessagesAlive, PartsAlive}) {
        EXPECT_EQ(Center.Statistics[counter], 0);
    }
}

TEST_F(BrokerEngine, FeedsTheCentresHistoryOfTenSeconds) {
    for (int second = 0; second < 15; ++second) {
        Broker.Receive("11");
        PulseFor(Clock, 1s);
    }
    TTree& history = ConnectionCenter().Child("Receives");
    ASSERT_EQ(history.Count(), 10);
    EXPECT_EQ(history.Child(0).AsInteger(), 12);
    EXPECT_EQ(history.Child(9).AsInteger(), 30);
    EXPECT_EQ(ConnectionCenter().Child("Sends").Child(9).AsInteger(), 0);
}

TEST_F(BrokerEngine, ReportsEachAcknowledgementOnce) {
    for (const char* id : {"a", "b", "c"}) {
        Broker.Send(id, "text", true, false);
    }
    Hear({R"(<ACKFAIL Msg="M2"/>)", R"(<Ack Msg="M1"/>)", R"(<Ack Msg="M1"/>)", R"(<Ack Msg="m3"/>)"});
    EXPECT_THAT(Events, ElementsAre("fail b", "ack a"));
}

TEST_F(BrokerEngine, AnswersEveryMessageButPings) {
    Hear({"<ping/>", "", "7 chars", "refuse", "raise"});
    Hear({"undecipherable"}, TProtection::Session);
    Hear({"not for us"}, TProtection::Server);
    EXPECT_THAT(Events, ElementsAre("got 7 chars", "got refuse", "got raise"));
    EXPECT_THAT(Sent(), ElementsAre("<Ack Msg=\"S3\"/>\r\n", "<AckFail Msg=\"S4\"/>\r\n", "<AckFail Msg=\"S5\"/>\r\n",
                                    "<AckFail Msg=\"S6\"/>\r\n", "<AckFail Msg=\"S7\"/>\r\n"));
}

TEST_F(BrokerEngine, DeliversWhatPrecedesGarbageAndNothingBehindIt) {
    Broker.Receive(BuildFrame({"A", 1, 1, TProtection::None, "before"}) + "garbage");
    Hear({"behind"});
    Hear({"later"});
    EXPECT_THAT(Events, ElementsAre("got before", "breach"));
}

TEST_F(BrokerEngine, SendsOnlyControlMessagesWhilePaused) {
    Broker.Paused = true;
    Broker.Send("id", "urgent", true, false);
    Hear({"waiting"});
    PulseFor(Clock, 60s);
    EXPECT_THAT(Sent(), ElementsAre("<ping/>"));
    EXPECT_THAT(Events, IsEmpty());

    Broker.Paused = false;
    Pulse(1);
    EXPECT_THAT(Events, ElementsAre("got waiting"));
    EXPECT_THAT(Sent(), testing::Contains("urgent"));
}

TEST_F(BrokerEngine, PingsAMinuteAfterItsLastPart) {
    PulseFor(Clock, 30s);
    Broker.Send("id", "text", true, false);
    PulseFor(Clock, 59s);
    EXPECT_THAT(Sent(), ElementsAre("text"));
    PulseFor(Clock, 62s);
    EXPECT_THAT(Sent(), ElementsAre("<ping/>", "<ping/>"));
}

TEST_F(BrokerEngine, ExpiresNinetySecondsAfterItLastHeardThePeer) {
    Broker.Init(TConnectionSecurity::Auto, {});
    PulseFor(Clock, 89s);
    Broker.Receive("1");
    PulseFor(Clock, 89s);
    EXPECT_THAT(Events, IsEmpty());
    PulseFor(Clock, 1s);
    EXPECT_THAT(Events, ElementsAre("expired"));
    EXPECT_THAT(Sent(), IsEmpty()) << "no ping precedes the welcome";
}

TEST_F(BrokerEngine, AgreesOnACipherOnlyWithTheRightService) {
    using enum TConnectionSecurity;
    using enum THandshakeState;
    struct TCase {
        const char* Name;
        TConnectionSecurity Mode;
        std::string Expected;
        std::string Offer;
        THandshakeState Result;
    };
    const std::string id = NewPublicKey();
    const std::string key = NewPublicKey();
    for (const TCase& test : {
             TCase{"known identity", Secure, EncodeBase64Lines(DecodeBase64(id)), Welcome(id, key), Session},
             TCase{"any identity", Auto, "", Welcome(id, key), Session},
             TCase{"other identity", Secure, key, Welcome(id, key), Failed},
             TCase{"other identity, not insisting", Auto, key, Welcome(id, key), Plain},
             TCase{"unreadable expected key", Secure, "???", Welcome(id, key), Failed},
             TCase{"damaged connection key", Secure, id, Welcome(id, "AAAA"), Failed},
             TCase{"unknown ciphers", Secure, id, Welcome(id, key, "Optional", "<aes128cbc/><Rot13/>"), Failed},
             TCase{"service declines", Secure, id, Welcome(id, key, "None"), Failed},
             TCase{"we decline", None, id, Welcome(id, key), Plain},
             TCase{"service insists", None, id, Welcome(id, key, "Required"), Failed},
         }) {
        SCOPED_TRACE(test.Name);
        TEngine engine;
        engine.Broker.Init(test.Mode, test.Expected);
        engine.Hear({test.Offer, R"(<Ack Msg="M1"/>)"});
        EXPECT_EQ(engine.Broker.HandshakeState(), test.Result);
        EXPECT_EQ(std::ranges::count(engine.Events, "handshake"), 1);
        EXPECT_THAT(engine.Sent(), ElementsAre(testing::Not(testing::HasSubstr("Key="))));
    }
}

TEST_F(BrokerEngine, BelievesNothingPlainWithinASession) {
    const std::string key = NewPublicKey();
    Broker.Init(TConnectionSecurity::Secure, key);
    Hear({Welcome(key, key), "slipped in early"});
    Hear({R"(<Ack Msg="M1"/>)"});
    Broker.Send("ours", "text", true, false);
    Hear({"forged", R"(<Ack Msg="M3"/>)"});

    EXPECT_EQ(Broker.HandshakeState(), THandshakeState::Session);
    EXPECT_THAT(Events, ElementsAre("ack Broker::StartSession", "handshake"));
}

TEST_F(BrokerEngine, HoldsMessagesBackUntilTheHandshakeEnds) {
    Broker.Init(TConnectionSecurity::Auto, {});
    Broker.Send("id", "ours", true, false);
    Hear({"theirs"});
    Hear({"<welcome/>"});
    EXPECT_THAT(Sent(), ElementsAre("<StartSession Status=\"OK\"/>\r\n"));
    EXPECT_THAT(Events, IsEmpty());

    Hear({R"(<Ack Msg="M2"/>)"});
    EXPECT_THAT(Events, ElementsAre("ack Broker::StartSession", "handshake", "got theirs"));
    EXPECT_THAT(Sent(), testing::Contains("ours"));
}

TEST_F(BrokerEngine, FailsMessagesOfBothSidesAfterAFailedHandshake) {
    Broker.Init(TConnectionSecurity::Secure, {});
    Broker.Send("id", "ours", false, false);
    Hear({"<Welcome/>", "theirs"});
    EXPECT_THAT(Sent(), ElementsAre("<StartSession Status=\"Failed\"/>\r\n", "<AckFail Msg=\"S2\"/>\r\n"));
    EXPECT_THAT(Events, ElementsAre("handshake", "fail id"));
}

}  // namespace
