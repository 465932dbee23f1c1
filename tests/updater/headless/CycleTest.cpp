// One update cycle in this process, on a clock that stands at 2024-03-05 17:07:09.045.

#include <QTimer>

#include "core/UnitVersion.h"
#include "tests/support/TFakeClock.h"
#include "tests/support/TFullDisk.h"
#include "tests/support/TScriptedPrompts.h"
#include "tests/updater/TUpdaterTest.h"
#include "updater/FormMain.h"
#include "updater/Request.h"
#include "updater/TReply.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* InThreeDays = "2024-03-08 17:07:09.045";

class UpdateCycle : public TUpdaterTest {
protected:
    /// The date stands still, but the download engine needs the ticks to pass.
    UpdateCycle() {
        Ticker.callOnTimeout([this] { Clock.Ticks += 500; });
        Ticker.start(20ms);
    }

    static void RunWhenDue() { updater::TFrmMain().RunStandalone(false); }
    static void RunForced() { updater::TFrmMain().RunStandalone(true); }

    void Apply(std::string_view reply) const {
        updater::TReply(reply).ApplyFiles({Folder + "Channels/", Folder + "Data/"});
    }

    TFakeClock Clock;
    QTimer Ticker;
    TScriptedPrompts Prompts;
};

TEST_F(UpdateCycle, PostsEveryValidChannelWithItsFilesAndCookies) {
    Put(Folder + "Channels/A.xml", "<Channel Language='sp' ID='forged'><Extra>kept</Extra></Channel>");
    Put(Folder + "Channels/B.xml", "<Foreign Language='pt'/>");
    Put(Folder + "Channels/C.xml", "<Channel Language='pt'><Cut _length='99'>");
    Put(Folder + "Channels/D,E.xml", "<Channel Language='pt'/>");
    Put(Folder + "Channels/Sign.xml", "<Channel Language='eg'/>");
    for (const char* name : {"a.txt", "b.DAT", "c.dat", "C.dat", "{0}.dat", ".hidden", "x,y", "folder/inner"}) {
        Put(Data + name, "<"s + name);
    }
    RunWhenDue();

    ASSERT_THAT(Server.Requests, SizeIs(1));
    const THttpRequest& request = Server.Requests.front();
    EXPECT_EQ(request.Method + request.Target, "POST/eg");
    EXPECT_EQ(request.Field("Content-Type"), "text/plain");
    EXPECT_THAT(request.Field("User-Agent"), testing::HasSubstr("Morvanta ORBEX"));
    EXPECT_EQ(request.Body,
              "<Bag Version=\"" + ProgramVersionText("%i%i%d%i") +
                  "\">\r\n"
                  "\t<Channels>\r\n"
                  "\t\t<Channel Language=\"sp\" ID=\"A\">\r\n"
                  "\t\t\t<Extra>kept</Extra>\r\n"
                  "\t\t\t<Resources/>\r\n"
                  "\t\t</Channel>\r\n"
                  "\t\t<Channel Language=\"eg\" ID=\"Sign\">\r\n"
                  "\t\t\t<Resources>C.dat&#x2C;a.txt&#x2C;b.DAT&#x2C;c.dat&#x2C;&#x7B;0&#x7D;.dat</Resources>\r\n"
                  "\t\t\t<Cookies>\r\n"
                  "\t\t\t\t<C.dat>&#x3C;C.dat</C.dat>\r\n"
                  "\t\t\t\t<c.dat>&#x3C;c.dat</c.dat>\r\n"
                  "\t\t\t\t<&#x7B;0&#x7D;.dat>&#x3C;&#x7B;0&#x7D;.dat</&#x7B;0&#x7D;.dat>\r\n"
                  "\t\t\t</Cookies>\r\n"
                  "\t\t</Channel>\r\n"
                  "\t</Channels>\r\n"
                  "</Bag>\r\n");
    EXPECT_THAT(FileNamesIn(Folder + "Channels"), SizeIs(5));
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(UpdateCycle, ChoosesTheServerByTheFirstLanguageThatHasOne) {
    UseServers("http://pt/");
    for (const auto& [channels, server] :
         {std::pair{"<C/>", "http://pt/"},
          {"<C Language='EG'/><C Language='pt'/><C Language='eg'/>", "http://pt/"},
          {"<C Language='sp'/><C Language='eg'/>", "http://eg.update.morvanta.invalid/"}}) {
        TXmlDoc bag;
        bag.Item("Channels").LoadChildrenFromString(channels);
        EXPECT_EQ(updater::ChooseServer(bag, Folder + "Servers.xml"), server) << channels;
    }
}

TEST_F(UpdateCycle, WithoutAChannelOnlyTheScheduleAdvances) {
    for (const auto& [schedule, next] : {
             std::pair{"", InThreeDays},
             {"\xFF<<<", InThreeDays},
             {"<Other NextTime='2999-01-01' Delay='0000-00-09'/>", InThreeDays},
             {"<Configuration NextTime='soon' Delay='often'/>", InThreeDays},
             {"<Configuration Delay='0000-00-00 00:00:00.000'/>", InThreeDays},
             {"<Configuration Delay='0000-00--1'/>", InThreeDays},
             {"<Configuration Delay='9999-12-31'/>", InThreeDays},
             {"<Configuration Delay='0000-01-02 01:00:00.000'/>", "2024-04-06 18:07:09.045"},
             {"<Configuration NextTime='2024-03-05 17:07:09.045'/>", InThreeDays},
             {"<Configuration NextTime='2024-03-05 17:07:09.046'/>", "2024-03-05 17:07:09.046"},
         }) {
        Put(ScheduleFile, schedule);
        RunWhenDue();
        EXPECT_EQ(Scheduled(), next) << schedule;
    }
    EXPECT_THAT(Server.Requests, IsEmpty());
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(UpdateCycle, KeepsTheDelayOfTheLastReplyThatHadOne) {
    AddSignChannel();
    Clock.Bias = 180;
    Answer = HttpAnswer("<Reply Delay='0000-00-07 00:00:00.000'/>");
    RunWhenDue();
    EXPECT_EQ(Scheduled(), "2024-03-12 14:07:09.045");

    Answer = HttpAnswer("<Reply/>");
    Clock.Utc += std::chrono::days(6);
    RunWhenDue();
    EXPECT_THAT(Server.Requests, SizeIs(1));
    RunForced();
    EXPECT_THAT(Server.Requests, SizeIs(2));
    EXPECT_EQ(Scheduled(), "2024-03-18 14:07:09.045");
    EXPECT_EQ(Scheduled("Delay"), "0000-00-07 00:00:00.000");
}

TEST_F(UpdateCycle, AppliesTheItemsInOrder) {
    AddSignChannel();
    for (const char* name : {"deleted", "replaced", "kept", "folder/inner"}) {
        Put(Data + name, "old");
    }
    ReplyWith("<Any Channel='Sign' Name='deleted' Delete='1'/>"
              "<File Channel='Sign' Name='folder' Delete='1' Update='1'>fails</File>"
              "<File Channel='Sign' Name='replaced' Delete='1' Update='1'>new&#x0A;&#xE7;</File>"
              "<File Channel='Sign' Name='kept' Delete='true' Update='yes'>new</File>"
              "<File Channel='New' Name='text' Update='1'>zip:/QUJD</File>" +
              Delivery("binary", "first") + Delivery("binary", "\0\x1A\xFF"s));
    RunWhenDue();

    EXPECT_THAT(FileNamesIn(Data), ElementsAre("binary", "kept", "replaced"));
    EXPECT_EQ(ReadFile(Data + "binary"), "\0\x1A\xFF"s);
    EXPECT_EQ(ReadFile(Data + "kept"), "old");
    EXPECT_EQ(ReadFile(Data + "replaced"), "new\n\xE7");
    EXPECT_EQ(ReadFile(Folder + "Data/New/text"), "zip:/QUJD");
}

TEST_F(UpdateCycle, WritesNothingOutsideTheDataFolders) {
    const std::string outside = fs::absolute("outside");
    Put(outside, "mine");
    CreateFolders(Data);
    fs::create_symlink(outside, Data + "link");
    std::string items = Delivery("link", "theirs");
    for (const std::string& name : {""s, "."s, ".."s, "../Servers.xml"s, "../../Servers.xml"s, "..\\x"s, "a,b"s,
                                    "a&#x00;b"s, "a&#x0A;"s, outside}) {
        items += Delivery(name, "theirs") + "<File Channel='Sign' Name='" + name + "' Delete='1'/>";
        items += "<File Channel='" + name + "' Name='Publisher.pem' Update='1'>theirs</File>";
    }
    Apply("<Reply><Files>" + items + "</Files></Reply>");

    EXPECT_EQ(ReadFile(outside), "mine");
    EXPECT_EQ(ReadFile(Data + "link"), "theirs");
    EXPECT_THAT(
        std::vector<fs::path>(fs::recursive_directory_iterator(Folder), {}),
        testing::UnorderedElementsAre(Folder + "Servers.xml", Folder + "Data", Folder + "Data/Sign", Data + "link"));
}

TEST_F(UpdateCycle, TheOldFileStaysWhenTheNewOneCannotBeWritten) {
    Put(Data + "big", "old");
    {
        const TFullDisk disk(100);
        Apply("<Reply><Files>" + Delivery("big", std::string(200, 'x'), "Delete='1'") + Delivery("small", "new") +
              "</Files></Reply>");
    }
    EXPECT_THAT(FileNamesIn(Data), ElementsAre("big", "small"));
    EXPECT_EQ(ReadFile(Data + "big"), "old");
}

TEST_F(UpdateCycle, OfAReplyThatBreaksOffOnlyTheWholeItemsCount) {
    const std::string first = "<Reply><Files><File Channel='Sign' Name='a' Delete='1' Update='1'>new</File>";
    const std::string both = first + "<File Channel='Sign' Name='b' Delete='1' Update='1' _length='3'>new</File>";
    const std::string reply = both + "</Files></Reply>";
    for (std::size_t size = 0; size <= reply.size(); ++size) {
        SCOPED_TRACE(reply.substr(0, size));
        Put(Data + "a", "old");
        Put(Data + "b", "old");
        Apply(reply.substr(0, size));
        EXPECT_EQ(ReadFile(Data + "a"), size >= first.size() ? "new" : "old");
        EXPECT_EQ(ReadFile(Data + "b"), size >= both.size() ? "new" : "old");
    }
    EXPECT_THAT(Prompts.Messages, testing::Contains("A text of the document runs past its end."));
}

TEST_F(UpdateCycle, StopsReadingAFloodOfElementsOrAttributes) {
    for (const auto& [opening, node] : {std::pair{"<Flood>", "<a/>"}, {"<Flood ", "a='' "}}) {
        std::string flood = opening;
        for (std::size_t count = 0; count < updater::MaxReplyNodes; ++count) {
            flood += node;
        }
        Apply("<Reply><Files>" + Delivery("before", "new") + flood + "></Flood>" + Delivery("after", "new"));
        EXPECT_THAT(FileNamesIn(Data), ElementsAre("before")) << node;
    }
    EXPECT_THAT(Prompts.Messages, SizeIs(2));
}

TEST_F(UpdateCycle, AFailedRequestTouchesNoFileAndAdvancesTheSchedule) {
    AddSignChannel();
    const std::string reply = "<Reply Delay='0000-00-09'><Files>" + Delivery("file", "new") + "</Files></Reply>";
    const std::string whole = HttpAnswer(reply);
    for (const auto& [url, answer] : {
             std::pair{""s, whole},
             {"http://127.0.0.1:" + std::to_string(FreePort()) + "/", whole},
             {"nonsense://", whole},
             {Server.Url(), ""},
             {Server.Url(), HttpAnswer("")},
             {Server.Url(), whole.substr(0, whole.size() - 1)},
             {Server.Url(), HttpAnswer(reply, "500 Broken")},
             {Server.Url(), HttpAnswer(reply, "302 Found", "Location: /elsewhere\r\n")},
             {Server.Url(), HttpAnswer(reply, "401 Unauthorized", "WWW-Authenticate: Basic realm=\"x\"\r\n")},
             {Server.Url(), "HTTP/1.0 200 OK\r\nContent-Length: 9000000000\r\n\r\n" + reply},
         }) {
        SCOPED_TRACE(url + " " + answer);
        DeleteFile(ScheduleFile);
        UseServers(url);
        Answer = answer;
        RunWhenDue();
        EXPECT_EQ(Scheduled(), InThreeDays);
        EXPECT_THAT(FileNamesIn(Data), IsEmpty());
    }
    EXPECT_THAT(Prompts.Messages, IsEmpty());
}

TEST_F(UpdateCycle, GivesUpOnAServerThatKeepsSilentOrNeverFinishes) {
    AddSignChannel();
    for (const bool drips : {false, true}) {
        SCOPED_TRACE(drips);
        QTimer timer;
        const TScriptedHttpServer slow([&](const THttpRequest&, TScriptedConnection& connection) {
            connection.Send(drips ? "HTTP/1.0 200 OK\r\n\r\n" : "");
            timer.callOnTimeout([&] {
                connection.Send(drips ? " " : "");
                Clock.Ticks += 10'000;
            });
            timer.start(10ms);
        });
        UseServers(slow.Url());
        DeleteFile(ScheduleFile);
        const std::uint32_t start = Clock.Ticks;
        RunWhenDue();
        EXPECT_EQ(Scheduled(), InThreeDays);
        EXPECT_EQ(std::chrono::milliseconds(TicksSince(start)) >= updater::AnswerTimeLimit, drips);
    }
}

}  // namespace
