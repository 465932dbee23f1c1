#include <gmock/gmock.h>

#include "core/UnitEncode/Encodings.h"
#include "net/UnitBroker/Frames.h"
#include "net/UnitBroker/Reassembly.h"
#include "tests/support/TScriptedPrompts.h"

using testing::ElementsAre;

namespace {

std::string Framed(std::string_view payload) {
    return std::to_string(payload.size()).append(".").append(payload);
}

std::vector<TPacket> PacketsOf(std::string_view bytes) {
    TFrameReader reader;
    reader.Append(bytes);
    std::vector<TPacket> packets;
    while (std::optional<TPacket> packet = reader.Next()) {
        packets.push_back(*packet);
    }
    return packets;
}

TEST(BrokerFrames, HaveTheirWireForm) {
    EXPECT_EQ(BuildFrame({"M7", 2, 3, TProtection::None, "<ping/>"}),
              "101.<Packet Msg=\"M7\" Part=\"2\" Total=\"3\" Security=\"None\" _enctype=\"mime64\">"
              "mime64:/PHBpbmcvPg==</Packet>\r\n");
    EXPECT_EQ(BuildFrame({"M1", 1, 1, TProtection::Session, "ab+c"}),
              "75.<Packet Msg=\"M1\" Part=\"1\" Total=\"1\" Security=\"Session\">ab&#x2B;c</Packet>\r\n");
}

TEST(BrokerFrames, WaitForTheirLastByte) {
    const TPacket packet{"M1", 1, 2, TProtection::None, std::string("a\0.b", 4)};
    TFrameReader reader;
    for (int round = 0; round < 2; ++round) {
        for (const char byte : BuildFrame(packet)) {
            EXPECT_FALSE(reader.Next());
            reader.Append({&byte, 1});
        }
        EXPECT_EQ(reader.Next(), packet);
    }
}

TEST(BrokerFrames, MayBeEncodedAndLeaveOutAllButTheName) {
    const std::string text = R"(<Packet Msg="A" Security="Other">x</Packet>)";
    const TPacket packet{"A", 0, 1, TProtection::None, "x"};
    EXPECT_THAT(PacketsOf(Framed(text) + Framed(EncodeString(text, TEncoding::Zm))), ElementsAre(packet, packet));
}

TEST(BrokerFrames, WithoutANameAreSkippedQuietly) {
    const TScriptedPrompts prompts;
    EXPECT_THAT(PacketsOf(Framed("<Packet/>") + Framed("<Packet Msg=") + Framed("zm:/broken") +
                          Framed("asn1:/<Cut Value=") + Framed(R"(<Packet Msg="A"/>)")),
                ElementsAre(TPacket{.Msg = "A"}));
    EXPECT_THAT(prompts.Messages, testing::IsEmpty());
}

TEST(BrokerFrames, ThatCanNeverBeReadAreABreach) {
    const std::string huge(MaxPacketSize + 1, 'x');
    for (const std::string& bytes : std::vector<std::string>{
             "H", "12x", ".", "0.", "-5.", "00000000000000000", "2097153.", "9999999999999999.",
             Framed(R"(<Packet Msg="A" Total="0"/>)"), Framed(R"(<Packet Msg="A" Total="1025"/>)"),
             Framed(R"(<Packet Msg="A" Total="4294967297"/>)"), Framed(R"(<Packet Msg="A" Part="-1"/>)"),
             Framed(R"(<Packet Msg="A" Part="3" Total="2"/>)"), Framed(EncodeString(huge, TEncoding::Zm)),
             BuildFrame({.Msg = std::string(257, 'M')}),
             Framed(R"(<Packet Msg="A" _enctype="zm">)" + EncodeString(huge, TEncoding::Zm) + "</Packet>")}) {
        EXPECT_THROW(PacketsOf(bytes), EBrokerProtocolError) << bytes.substr(0, 50);
    }
}

TEST(BrokerFrames, ThatPileUpUnreadAreABreach) {
    TFrameReader reader;
    const std::string frame = Framed(std::string(MaxPacketSize, ' '));
    for (std::size_t size = 0; size <= MaxBacklogSize; size += frame.size()) {
        reader.Append(frame);
    }
    EXPECT_THROW(reader.Next(), EBrokerProtocolError);
}

TEST(BrokerReassembly, JoinsPartsByTheirNumbers) {
    TConnectionBox box;
    TBrokerStatistics statistics;
    for (const int part : {3, 10, 1, 12, 2, 9, 3, 4, 5, 6, 7, 8, 11}) {
        EXPECT_FALSE(box.NextByPriority(TMessageState::Complete));
        Reassemble({.Msg = "A", .Part = part, .Total = 12, .Text = std::to_string(part) + " "}, box, statistics);
    }
    const auto message = box.NextByPriority(TMessageState::Complete);
    ASSERT_TRUE(message);
    message->JoinParts();
    EXPECT_EQ(message->Text, "1 2 3 4 5 6 7 8 9 10 11 12 ");
    EXPECT_EQ(statistics[TBrokerCounter::PartsReceived], 13);
    EXPECT_EQ(statistics[TBrokerCounter::PartsExpected], 0);
}

TEST(BrokerReassembly, BoundsWhatThePeerMakesItHold) {
    struct TCase {
        const char* Name;
        int Allowed;
        std::function<TPacket(int)> Nth;
    };
    const std::string large(MaxPacketSize - 1, 'x');
    for (const auto& [name, allowed, nth] : {
             TCase{"incomplete", MaxIncompleteMessages,
                   [](int n) {
                       return TPacket{std::to_string(n), 1, 2};
                   }},
             TCase{"complete", MaxWaitingMessages,
                   [](int n) {
                       return TPacket{std::to_string(n), 1, 1};
                   }},
             TCase{"bytes", 64,
                   [&](int n) {
                       return TPacket{"A", n, 99, TProtection::None, large};
                   }},
             TCase{"growing total", 2,
                   [](int n) {
                       return TPacket{"A", n + 1, n + 2};
                   }},
         }) {
        SCOPED_TRACE(name);
        TConnectionBox box;
        TBrokerStatistics statistics;
        for (int n = 0; n < allowed; ++n) {
            Reassemble(nth(n), box, statistics);
        }
        EXPECT_THROW(Reassemble(nth(allowed), box, statistics), EBrokerProtocolError);
    }
}

}  // namespace
