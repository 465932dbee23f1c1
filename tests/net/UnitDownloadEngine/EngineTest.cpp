#include "net/UnitDownloadEngine/TEngineStore.h"
#include "platform/system/Folders.h"
#include "tests/net/UnitDownloadEngine/DownloadTest.h"

using testing::ElementsAre;

namespace {

TEST(DownloadEngine, StartsOnceAndLeavesAHostsStoreAlone) {
    TDownloadEngine engine;
    DownloadEngineStart("Suite\\Files", "Agent 1");
    DownloadEngineStart("Other", "Agent 2");
    const std::string folder = GetSpecialSubFolder(TSpecialFolderKind::FolderUserLocalAppData, "Suite/Files", false);
    EXPECT_EQ(MainSettings().Value("DownloadDirectory"), folder);
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_EQ(engine.Agent, "Agent 1");
    EXPECT_EQ(MainSettings().Integer("PulseInterval"), 500);
    DownloadEngineStop();

    TEngineStore hostStore;
    hostStore.Install(engine.ExternalInterface);
    DownloadEngineStart();
    DownloadEngineStop();
    EXPECT_EQ(TJobManager::Current(), nullptr);
    EXPECT_EQ(MainSettings().Integer("PulseInterval", 100), 100);
}

TEST(DownloadEngine, ItsStoreReadsDefaultsAndBoundsItsLog) {
    TEngineStore store;
    TExternalInterface hooks;
    store.Install(hooks);
    hooks.WriteString("a:b\\c", "{Key}", "abc");
    EXPECT_EQ(hooks.ReadString("A.B.C", "{key}", ""), "abc");
    EXPECT_EQ(hooks.ReadInteger("a.b.c", "{Key}", 7), 0);
    EXPECT_FALSE(hooks.ReadBool("a.b.c", "{Key}", true));
    hooks.WriteString("a.b.c", "{Key}", "");
    EXPECT_EQ(hooks.ReadInteger("a.b.c", "{Key}", 7), 7);
    EXPECT_EQ(hooks.NewSection(), "DynamicSection1");
    EXPECT_EQ(hooks.NewSection(), "DynamicSection2");

    for (int line = 0; line < 2 * TEngineStore::MaxLogEntries; ++line) {
        hooks.Log(std::to_string(line) + std::string(5000, ' '));
    }
    const TXmlDoc& log = store.Document.Peek("Log");
    EXPECT_EQ(log.ChildCount(), TEngineStore::MaxLogEntries);
    EXPECT_EQ(Trim(log.Peek(-1).Text()), "1999");
    EXPECT_EQ(log.Peek(-1).Text().size(), TEngineStore::MaxLogEntrySize);
}

class Jobs : public DownloadTest {
protected:
    static TJobItem& List(const std::string& section, int priority, const std::string& url = "host.invalid") {
        TJobItem& job = JobManager().Items(JobManager().AddJob(JobManager().NewJob(section)));
        job.SetValue("URL", url);
        job.SetValue("SaveAs", section);
        job.SetInteger("Priority", priority);
        job.SetFlag("Selected", true);
        return job;
    }

    static std::vector<std::string> Statuses() {
        std::vector<std::string> statuses;
        for (int index = 0; index < JobManager().Count(); ++index) {
            const TJobItem& job = JobManager().Items(index);
            statuses.push_back(job.Section() + std::to_string(static_cast<int>(job.Status())));
        }
        return statuses;
    }
};

TEST_F(Jobs, ATargetNamedByItsAddressStaysInTheFolder) {
    TJobItem& job = NewJob("", {{"SaveAs", ""}});
    for (const auto& [url, name] : TKeys{{"http://host/a/get.php?id=1", "in/get.php"},
                                         {"http://host/a/..", "in/index.html"},
                                         {"http://host/..\\..\\x", "in/index.html"},
                                         {"http://host/%2e%2e%2fx", "in/%2e%2e%2fx"},
                                         {"http://host/a/", "in/index.html"},
                                         {"http://ana:word@host", "in/ana@host"}}) {
        EXPECT_EQ(job.GetTargetFileName(url), name);
    }
}

TEST_F(Jobs, SideFilesLieInTheWorkFolder) {
    const std::unique_ptr<TJobItem> job = JobManager().NewJob("A/../B");
    EXPECT_EQ(job->JobSideFileName("map"), ResolveDownloadFolder() + "mapA....B.tmp");
    Engine.ExternalInterface.WorkFolder = "./";
    ASSERT_TRUE(job->JobInfoWrite("One", "1") && job->JobInfoWrite("Two", "a=b") && job->JobInfoWrite("one", "3"));
    EXPECT_EQ(ReadFile("infoA....B.tmp"), "Two=a=b\r\none=3\r\n");
    EXPECT_EQ(job->JobInfoRead("TWO"), "a=b");
    EXPECT_EQ(job->JobInfoRead("Three"), "");
}

TEST_F(Jobs, TheManagerStartsThemByPriorityUpToItsLimit) {
    const TScriptedHttpServer server([](const THttpRequest&) { return HttpAnswer("hello"); });
    Configure({{"MaxDownloadingJobs", "2"}});
    List("a", 5, server.Url());
    List("b", 1, server.Url());
    List("c", 10, server.Url());
    List("d", 0, "host.invalid");
    List("e", 7, server.Url());
    std::string events;
    JobManager().OnJobSuccess = [&events](TJobItem& job) { events += "+" + job.Section(); };
    JobManager().OnJobFail = [&events](TJobItem& job) { events += "-" + job.Section(); };
    JobManager().OnIdle = [&events](TJobManager&) { events += " idle "; };

    EXPECT_TRUE(JobManager().UpdateStatus());
    EXPECT_THAT(Statuses(), ElementsAre("d2", "b2", "a1", "e1", "c0"));
    ASSERT_TRUE(RunUntil([&] { return events.find("idle") != std::string::npos; }));
    EXPECT_EQ(events, "-d+b+a idle +e");
    EXPECT_THAT(Statuses(), ElementsAre("d4", "b3", "a3", "e3", "c0"));
    EXPECT_FALSE(JobManager().UpdateStatus());
}

TEST_F(Jobs, OnlyListedOnesLeaveTheirKeysBehind) {
    std::vector<int> notices;
    Engine.ExternalInterface.NotifyJobStatus = [&](TJobStatus status, TJobItem&) {
        notices.push_back(static_cast<int>(status));
    };
    List("kept", 0);
    TJobItem& removed = List("removed", 0);
    JobManager().UpdateStatus();
    removed.SetStatus(TJobStatus::Idle);
    JobManager().RemoveJob(removed);
    JobManager().SaveJobs();
    JobManager().NewJob("unlisted")->SetValue("URL", "x");
    EXPECT_THAT(notices, ElementsAre(0, 0, 0, 99));
    EXPECT_EQ(MainSettings().Value("Job.2") + TSettingsSection("removed").Value("URL") +
                  TSettingsSection("unlisted").Value("URL"),
              "");

    TJobManager later;
    later.LoadJobs();
    ASSERT_EQ(later.Count(), 1);
    EXPECT_EQ(later.Items(0).Value("URL"), "http://host.invalid");
    EXPECT_EQ(later.Items(0).Integer("LogCount"), 0);
}

/// The first try is refused and the second is redirected, so that all events come but that of a reset.
TEST_F(Jobs, AnyHandlerMayDestroyOrStopTheJob) {
    int requests = 0;
    const TScriptedHttpServer server([&requests](const THttpRequest& request) {
        const bool fails = ++requests == 1 || requests == 4;
        return request.Target == "/" && !fails ? HttpAnswer("", "302 Found", "Location: /moved\r\n")
                                               : HttpAnswer("hello", fails ? "500 No" : "200 OK");
    });
    Configure({{"MaxRetries", "2"}});
    for (const bool destroys : {true, false}) {
        bool ended = false;
        for (int fatal = 1; !ended; ++fatal) {
            int count = requests = 0;
            TJobItem& job = NewJob(server.Url());
            DeleteFile("in/target._");
            job.OnWaitRetry = job.OnChange = job.OnLog = job.OnContentAvailable = job.OnStatusChange =
                job.OnPrepareFile = [&](TJobItem&) {
                    if (++count == fatal) {
                        destroys ? Job.reset() : Job->SetStatus(TJobStatus::Idle);
                    }
                };
            job.OnSuccess = [&](TJobItem&) { Job.reset(), ended = true; };
            job.SetStatus(TJobStatus::Downloading);
            ASSERT_TRUE(RunUntil([&] { return ended || count >= fatal; }));
            RunPulses(3);
            EXPECT_TRUE(!Job || Job->Status() == TJobStatus::Idle);
        }
        EXPECT_EQ(ReadFile(Target), "hello");
    }
}

TEST_F(Jobs, AListedJobMayBeRemovedFromItsOwnEvent) {
    List("a", 0);
    List("b", 0);
    JobManager().OnJobStatusChange = [](TJobItem& job) {
        if (job.Status() == TJobStatus::Failed) {
            JobManager().RemoveJob(job);
        }
    };
    JobManager().OnJobFail = [](TJobItem&) { FAIL() << "told of a job that is gone"; };
    JobManager().UpdateStatus();
    EXPECT_TRUE(RunUntil([] { return JobManager().Count() == 0; }));
}

}  // namespace
