#include <filesystem>

#include <QProcess>

#include "core/UnitUtils/LocaleDateTime.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "net/UnitDownloadEngine/TBlockMap.h"
#include "platform/system/Folders.h"
#include "tests/net/UnitDownloadEngine/DownloadTest.h"
#include "tests/support/TFullDisk.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class Downloader : public DownloadTest {
protected:
    /// Starts a job whose server answers the head, and leaves the connection for the only range to the test.
    TScriptedConnection& StartByHand(std::size_t length, const TKeys& keys = {}) {
        FServer.emplace([length](const THttpRequest& request, TScriptedConnection& client) {
            client.Send(request.Method == "HEAD" ? RangeHead(length) : "HTTP/1.0 200 OK\r\n\r\n");
        });
        NewJob(FServer->Url(), keys);
        Start();
        EXPECT_TRUE(RunUntil([this] { return FServer->Requests.size() == 2; }));
        return FServer->Connections.back();
    }

    /// Has the job receive so many bytes in the four seconds of one sample.
    void Sample(TScriptedConnection& connection, int bytes) {
        const std::int64_t expected = Job->Size("Download.DownloadedSize") + bytes;
        connection.Send(std::string(bytes, 'x'));
        EXPECT_TRUE(WaitUntil([&] { return Job->Size("Download.DownloadedSize") == expected; }));
        Step(4s);
    }

    TScriptedHttpServer Hello{[](const THttpRequest&) { return HttpAnswer("hello"); }};

private:
    std::optional<TScriptedHttpServer> FServer;
};

TEST_F(Downloader, PlansRangesBetweenItsLimits) {
    for (const auto& [length, sockets, size] : {std::tuple{1'000'000, "3", 333'333},
                                                {1'000'000, "1", 512'000},
                                                {1'000'000, "0", 512'000},
                                                {60'000, "3", 51'200}}) {
        const TScriptedHttpServer server([length = length](const THttpRequest& request) {
            return request.Method == "HEAD" ? RangeHead(length) : "";
        });
        EXPECT_EQ(Fetch(server.Url(), {{"Sockets", sockets}}), std::nullopt);
        EXPECT_EQ(Job->Size("Download.RangeSize"), size);
    }
}

TEST_F(Downloader, TheMapPlansRunsOfMissingBlocksAndMarksWholeOnes) {
    TJobItem& job = NewJob("");
    ASSERT_TRUE(ReplaceFile(job.JobSideFileName("map"), "x....x"));
    TBlockMap map(job);
    map.Resume(5 * BlockSize + 1);
    EXPECT_EQ(map.RangeFromMap(120'000), (TByteSpan{51'200, 153'600}));
    map.MarkWrittenBlocks(51'200, 51'199);
    EXPECT_EQ(map.Text(), "x--..x");
    map.MarkWrittenBlocks(102'399, 1);
    EXPECT_EQ(ReadFile(job.JobSideFileName("map")), "xx-..x");
    EXPECT_FALSE(map.CheckMap());
    EXPECT_EQ(map.Text(), "xx...x");

    map.Resume(102'400);
    EXPECT_EQ(map.Text(), "...");
    map.MarkWrittenBlocks(0, 102'400);
    EXPECT_TRUE(map.CheckMap());
}

TEST_F(Downloader, ResumesOnlyWhatIsStillTheSame) {
    const std::string content = RandomBytes(1000);
    std::string date;
    bool torn = false;
    const TScriptedHttpServer server([&](const THttpRequest& request) {
        if (request.Method == "HEAD") {
            return RangeHead(1000, "Last-Modified: " + date + "\r\n");
        }
        const std::string answer = PartAnswer(content, RangeOf(request).first, 999);
        return answer.substr(0, answer.size() - (torn ? 1 : 0));
    });
    for (const auto& [reason, change] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"Normal Startup", [] {}},
             {"Modified", [&date] { date = "later"; }},
             {"Target File Not Found", [] { DeleteFile("in/target._"); }},
             {"Asked for", [this] { Job->SetValue("Download.Reset", "Asked for"); }},
         }) {
        torn = true;
        EXPECT_EQ(Fetch(server.Url()), std::nullopt);
        torn = false;
        change();
        EXPECT_EQ(Run(), content);
        EXPECT_EQ(Job->Value("Download.LastReset"), reason);
        EXPECT_EQ(server.Requests.back().Field("Range"), reason == "Normal Startup" ? "bytes=999-999" : "bytes=0-999");
    }
}

TEST_F(Downloader, AnotherProcessResumesWhatAKilledOneHasLeft) {
    const TNginx nginx("if (-f $document_root/slow) { set $limit_rate 60k; }");
    const std::string content = RandomBytes(2'000'000);
    nginx.Publish("file", content);
    nginx.Publish("slow", "");
    const std::string host = ProgramFolder() + "DownloadHost";
    TBackgroundProcess first({host, "store", "http://ana:s3cret@" + nginx.HostAndPort() + "/file"});
    ASSERT_TRUE(WaitUntil([] {
        TXmlDoc store;
        return store.LoadFromFile("store") && store.Peek("Kept\\Download.Ranges.1.Position").GetAsInt64() > BlockSize;
    }));
    first.Process().kill();
    ASSERT_TRUE(first.Process().waitForFinished());
    EXPECT_FALSE(FileExists("file"));
    EXPECT_THAT(ReadFile(ResolveDownloadFolder() + "mapKept.tmp").value(), testing::MatchesRegex("x[-x]*-[.]{10}"));
    EXPECT_THAT(ReadFile("store").value(), Not(HasSubstr("s3cret")));

    DeleteFile(nginx.Root() + "slow");
    OutputOf({host, "store"});
    EXPECT_TRUE(ReadFile("file") == content);
    EXPECT_EQ(CountOccurrences("bytes=0-", nginx.Log()), 1);
}

TEST_F(Downloader, RetriesAfterItsDelayUpToItsLimit) {
    Configure({{"MaxRetries", "2"}, {"RetryDelay", "10"}});
    Engine.ExternalInterface.GetMessageText = [](auto key) { return key == "DownloadLog.Error.0" ? "Refused" : ""; };
    int waits = 0;
    NewJob("127.0.0.1:" + std::to_string(FreePort())).OnWaitRetry = [&waits](TJobItem&) { ++waits; };
    Start();
    for (int wait = 1; wait <= 2; ++wait) {
        ASSERT_TRUE(RunUntil([&] { return waits == wait; }));
        Step(9s);
        RunPulses(20);
        EXPECT_TRUE(JobLog().ends_with("1 Error.0 \n1 Fail \n0 WaitForRetry " + std::to_string(wait) + "\n"));
        Step(1s);
    }
    EXPECT_EQ(Outcome(), std::nullopt);
    EXPECT_EQ(waits, 2);
}

TEST_F(Downloader, WaitsForItsTime) {
    for (const TKeys& keys :
         {TKeys{{"ScheduledTime", DateTimeToLocaleText(Now() + 30.0 / 86400)}}, TKeys{{"WaitBeforeStart", "30"}}}) {
        NewJob(Hello.Url(), keys);
        Start();
        RunPulses(2);
        Step(29s);
        RunPulses(20);
        EXPECT_THAT(JobLog(), Not(HasSubstr("Connect")));
        Step(1s);
        EXPECT_EQ(Outcome(), "hello");
    }
    EXPECT_EQ(Fetch(Hello.Url(), {{"WaitBeforeStart", "90"}}), "hello");
}

TEST_F(Downloader, ShowsItsProgressAndDampsItsSpeed) {
    TScriptedConnection& connection = StartByHand(400'000);
    Sample(connection, 40'000);
    for (const auto& [key, value] : TKeys{{"Ratio", "10%"},
                                          {"BPS", "10000"},
                                          {"EstimatedTime", "00:00:36"},
                                          {"ElapsedTime", "00:00:04"},
                                          {"SessionTime", "4"},
                                          {"Size", "400000"}}) {
        EXPECT_EQ(Job->Value("Download." + key), value) << key;
    }
    for (const int shown : {10'000, 10'000, 10'000, 2000}) {
        Sample(connection, 8000);
        EXPECT_EQ(Job->Size("Download.BPS"), shown);
    }
}

TEST_F(Downloader, RestartsWhenItStaysSlow) {
    Configure({{"BadBpsTimeout", "12"}});
    TScriptedConnection& connection = StartByHand(400'000);
    for (const int bytes : {9, 9, 9, 9, 9, 5000, 9, 9, 9, 9, 9}) {
        Sample(connection, bytes);
    }
    EXPECT_THAT(JobLog(), Not(HasSubstr("AutoRestart")));
    Sample(connection, 9);
    EXPECT_THAT(JobLog(), HasSubstr("AutoRestart"));
    EXPECT_EQ(Outcome(), std::nullopt);
}

TEST_F(Downloader, TheHostMayRenameOrCancelWhileTheFileIsPrepared) {
    Configure({{"AlwaysRetry", "1"}});
    NewJob(Hello.Url()).OnPrepareFile = [](TJobItem& job) { job.SetFlag("Download.Cancel", true); };
    EXPECT_EQ(Run(), std::nullopt);
    Job->OnPrepareFile = [](TJobItem& job) { job.SetValue("SaveAs", "renamed"); };
    Job->OnContentAvailable = [](TJobItem&) { throw std::runtime_error("careless"); };
    EXPECT_EQ(Run(), "hello");
    EXPECT_THAT(FileNamesIn("in"), ElementsAre("renamed", "target"));
    EXPECT_THAT(Trace, HasSubstr("OnContentAvailable Error: careless"));
}

TEST_F(Downloader, AFileThatCannotBeWrittenOrReplacedFailsTheJob) {
    Configure({{"AlwaysRetry", "1"}});
    for (const char* avoidHead : {"0", "1"}) {
        const TFullDisk disk(4);
        EXPECT_EQ(Fetch(Hello.Url(), {{"AvoidHead", avoidHead}}), std::nullopt);
    }
    OutputOf({"mkfifo", "in/pipe"});
    CreateFolders("in/folder");
    for (const char* name : {"pipe", "folder", "target/below"}) {
        EXPECT_EQ(Fetch(Hello.Url(), {{"SaveAs", name}}), std::nullopt) << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo("in/pipe"));
}

TEST_F(Downloader, OpensItsTargetWhenAskedTo) {
    ASSERT_TRUE(ReplaceFile("xdg-open", "#!/bin/sh\ncat \"$1\" > \"$HOME/opened\""));
    std::filesystem::permissions("xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", (std::filesystem::current_path().string() + ":" + std::getenv("PATH")).c_str(), 1);
    Fetch(Hello.Url(), {{"AutoExecute", "1"}});
    EXPECT_TRUE(WaitUntil([] { return ReadFile("opened") == "hello"; }));
}

TEST_F(Downloader, FetchesBlocksAgainWhoseChecksumIsWrong) {
    const std::string content = std::string(BlockSize, '\xFF') + std::string(BlockSize, '\2') + "abc";
    std::string served = content;
    served[BlockSize + 7] = 0;
    const TScriptedHttpServer server([&](const THttpRequest& request) {
        if (request.Method == "HEAD") {
            return RangeHead(content.size());
        }
        const auto [first, last] = RangeOf(request);
        return PartAnswer(first == 0 ? served : content, first, last);
    });
    Configure({{"MakeCheckSum", "1"}});
    const std::string sums = "sz:102403|dt:nodate|;13056000;102400;294;";
    ASSERT_TRUE(NewJob(server.Url()).JobInfoWrite("SiteCheckSums", sums));
    EXPECT_TRUE(Run() == content);
    EXPECT_EQ(server.Requests.back().Field("Range"), "bytes=51200-102400");
    EXPECT_EQ(Job->JobInfoRead("FileCheckSums"), sums);
    EXPECT_EQ(Job->Value("FileCheckSum"), "13158694");

    ASSERT_TRUE(NewJob(server.Url()).JobInfoWrite("SiteCheckSums", "sz:102403|dt:nodate|;1;"));
    EXPECT_EQ(Run(), std::nullopt);
}

TEST_F(Downloader, TakesTheFastestMirrorThatAnswers) {
    const std::string content = RandomBytes(20'000);
    const TScriptedHttpServer mirrors([&](const THttpRequest& request) {
        Clock.Advance(std::chrono::seconds(std::stoi(request.Target.substr(1))));
        return HttpAnswer(content);
    });
    const TKeys keys{{"MURLs.Count", "5"},
                     {"MURLs.1", mirrors.Url("/9")},
                     {"MURLs.2", mirrors.Url("/4")},
                     {"MURLs.3", "host.invalid"},
                     {"MURLs.4", "ftp://" + mirrors.HostAndPort()},
                     {"MURLs.5", mirrors.Url("/7")}};
    EXPECT_EQ(Fetch(Hello.Url(), keys), "hello");
    Configure({{"Mirrors", "1"}});
    EXPECT_TRUE(Fetch(Hello.Url(), keys) == content);

    std::vector<std::string> requests;
    requests.reserve(mirrors.Requests.size());
    for (const THttpRequest& request : mirrors.Requests) {
        requests.push_back(request.Method + request.Target + request.Field("Range"));
    }
    EXPECT_THAT(requests,
                ElementsAre("GET/9bytes=0-5119", "GET/4bytes=0-5119", "GET/7bytes=0-5119", "HEAD/4", "GET/4"));
    EXPECT_THAT(FileNamesIn("in"), ElementsAre("target"));
    EXPECT_EQ(Fetch(Hello.Url(), {{"MURLs.Count", "1"}, {"MURLs.1", "host.invalid"}}), "hello");
}

}  // namespace
