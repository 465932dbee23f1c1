#include <gmock/gmock.h>

#include "core/TCoreRuntime.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitVersion.h"
#include "net/UnitBrokerNET.h"
#include "platform/system/Files.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"
#include "signature/UnitOpenSSL/TCryptKeyRSA.h"
#include "tests/support/TSandbox.h"
#include "tests/support/TimestampServices.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;

namespace {

/// Notes each outcome as the name of the request's data, and the response's status or "lost".
struct TTerminal {
    explicit TTerminal(bool fullTime = false) {
        Client.OnStatus = [this](TConnectionClientNET& sender) { Statuses.push_back(sender.Status()); };
        Client.OnResponse = [this](auto&, const TXmlDoc* data, bool success, const TXmlDoc* response) {
            EXPECT_EQ(success, response != nullptr);
            Outcomes.push_back((data ? data->Name() : "?") + " " +
                               (response ? response->PeekAttributeText("Status") : "lost"));
        };
        Client.SetService("SignerNET", fullTime);
    }

    /// Answers the request's id. An empty name sends no data.
    std::string Ask(const std::string& name) {
        TXmlDoc request("Request");
        const TXmlDoc data(name);
        Client.Request(request, name.empty() ? nullptr : &data);
        return request.PeekAttributeText("ID");
    }

    bool Reaches(std::string_view status) const {
        return WaitUntil([&] { return Client.Status() == status; });
    }

    std::vector<std::string> Statuses;
    std::vector<std::string> Outcomes;
    TConnectionClientNET Client;
};

struct TerminalClient : testing::Test {
    TerminalClient() { ResourceCenter().SetLanguage("pt"); }

    const TBrokerService& Serve(const TBrokerServiceOptions& options = {}) {
        Service.emplace(options).WriteOverride(".");
        return *Service;
    }

    TCoreRuntime Runtime;
    TCryptoLibrary Library;
    std::optional<TBrokerService> Service;
};

TEST_F(TerminalClient, IdentifiesItselfSendsItsRequestsInOrderAndHangsUp) {
    const TBrokerService& service = Serve();
    TTerminal terminal;
    const std::string first = terminal.Ask("first");
    const std::string second = terminal.Ask("");
    ASSERT_TRUE(terminal.Reaches("Disconnected") && WaitUntil([&] { return service.Log().back() == "closed"; }));

    EXPECT_EQ(first.size(), 12U);
    EXPECT_THAT(terminal.Outcomes, ElementsAre("first OK", "? OK"));
    EXPECT_THAT(terminal.Statuses, ElementsAre("Connecting", "Handshaking", "Connected", "Active", "Disconnected"));
    std::vector<std::string> log = service.Log();
    EXPECT_EQ(std::erase_if(log, [](const std::string& line) { return line.starts_with("Session <Ack "); }), 3U);
    EXPECT_THAT(
        log, ElementsAre(
                 "connected", testing::StartsWith("Server <StartSession "),
                 R"(Session <Identify><Terminal Type="VizuRezadovIdiredu" Version=")" + ProgramVersionText("%i%i%d%i") +
                     R"("/><Protocol Family="NortapTerminalNET" )"
                     R"(ID="Nortap&#x20;TerminalNET&#x20;v1&#x20;Protocol"/></Identify>)",
                 "Session <Request ID=\"" + first + "\"/>", "Session <Request ID=\"" + second + "\"/>", "closed"));
}

TEST_F(TerminalClient, StaysWithAFullTimeService) {
    const TBrokerService& service = Serve();
    TTerminal terminal(true);
    ASSERT_TRUE(terminal.Reaches("Active"));
    terminal.Ask("only");
    ASSERT_TRUE(WaitUntil([&] { return terminal.Client.IsIdle(); }));
    EXPECT_FALSE(WaitUntil([&] { return !terminal.Client.IsActive(); }, 200ms));

    terminal.Ask("cut off");
    terminal.Client.Open(true);
    terminal.Ask("anew");
    ASSERT_TRUE(WaitUntil([&] { return terminal.Client.IsIdle(); }));
    terminal.Ask("given up");
    terminal.Client.Close(false);
    EXPECT_THAT(terminal.Outcomes, ElementsAre("only OK", "cut off lost", "anew OK", "given up lost"));
    EXPECT_EQ(terminal.Client.Status(), "Disconnected");
    EXPECT_THAT(service.Log(), Contains("connected").Times(2));
}

TEST_F(TerminalClient, FailsItsRequestsOnceWhateverGoesWrong) {
    for (const char* fault : {"garbage", "other-identity", "refuse-handshake", "refuse-session",
                              "message-before-session", "hang-up-at-once", "hang-up-in-handshake",
                              "hang-up-on-identify", "hang-up-on-request", "hang-up-in-response"}) {
        SCOPED_TRACE(fault);
        Serve({.Fault = fault});
        TTerminal terminal;
        for (const char* name : {"first", "", "last"}) {
            terminal.Ask(name);
        }
        ASSERT_TRUE(terminal.Reaches("Disconnected"));
        EXPECT_THAT(terminal.Outcomes, ElementsAre("first lost", "last lost"));
        EXPECT_TRUE(terminal.Client.IsIdle());
    }
}

TEST_F(TerminalClient, TakesAResponseThatTheServiceHangsUpBehind) {
    Serve({.Fault = "hang-up-behind-response", .Status = "Busy"});
    TTerminal terminal;
    terminal.Ask("only");
    ASSERT_TRUE(terminal.Reaches("Disconnected"));
    EXPECT_THAT(terminal.Outcomes, ElementsAre("only Busy"));
}

TEST_F(TerminalClient, TakesANewRequestFromTheHandlerOfAFailure) {
    const TBrokerService& service = Serve({.Fault = "refuse-session"});
    TTerminal terminal;
    int failures = 0;
    terminal.Client.OnResponse = [&](auto&, auto, bool, auto) {
        ++failures < 3 ? void(terminal.Ask("again")) : void();
    };
    terminal.Ask("first");
    ASSERT_TRUE(WaitUntil([&] { return failures == 3; }));
    EXPECT_THAT(service.Log(), Contains("connected").Times(3));
}

TEST_F(TerminalClient, MayBeFreedInAnyEvent) {
    // Five statuses and two outcomes.
    for (const char* fault : {"", "hang-up-on-request"}) {
        Serve({.Fault = fault});
        for (int fatal = 1; fatal <= 7; ++fatal) {
            auto terminal = std::make_unique<TTerminal>();
            int events = 0;
            const auto count = [&] { ++events == fatal ? terminal.reset() : void(); };
            terminal->Client.OnStatus = [&](auto&) { count(); };
            terminal->Client.OnResponse = [&](auto&, auto, bool, auto) { count(); };
            for (int request = 0; request < 2 && terminal; ++request) {
                terminal->Ask("data");
            }
            ASSERT_TRUE(WaitUntil([&] { return !terminal; })) << fault << fatal;
            EXPECT_EQ(events, fatal);
        }
    }
}

TEST_F(TerminalClient, IsShippedWithAServiceKeyAndNoHost) {
    for (const auto& [language, port] : {std::pair{"eg", 26005}, {"pt", 26004}}) {
        const std::string text =
            ReadFile(SourceFile(FormatText("resources/signer/%s/NortapNET.txt", {language}))).value();
        TXmlDoc shipped;
        shipped.LoadFromString(text);
        const TXmlDoc& signer = shipped.Peek("Services\\SignerNET");
        EXPECT_EQ(signer.PeekAttribute("Port").GetAsInteger(), port);
        EXPECT_EQ(RsaKeySize(signer.PeekAttributeText("Key")), 128U);
        ASSERT_TRUE(IsPlaceholderHost(signer.PeekAttributeText("Host")));

        ASSERT_TRUE(ReplaceFile("PT_TXT_NORTAPNET.res", text));
        TTerminal terminal;
        terminal.Ask("only");
        EXPECT_THAT(terminal.Outcomes, ElementsAre("only lost"));
    }
}

}  // namespace
