// The program on a real bus, and without a display.

#include <QProcess>

#include "platform/system/TAutomationObject.h"
#include "tests/updater/TUpdaterTest.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr const char* ProgId = "mvORBEX.Manager";
constexpr const char* ServiceFolder = ".local/share/dbus-1/services";

/// Clients that create, call and release as fast as they can, with pauses of about the time that the server takes to
/// leave. Every other call awaits no reply. Prints how many servers have answered.
constexpr const char* Hammer = R"py(
import concurrent.futures, dbus, os, random, time
NAME, PATH = "mvORBEX.Manager", "/mvORBEX/Manager"

def client(name):
    servers = set()
    for turn in range(150):
        time.sleep(random.uniform(0, 0.004) * random.choice((0, 1, 1, 8)))
        bus = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
        for awaited in False, True:
            call = dbus.lowlevel.MethodCallMessage(NAME, PATH, NAME, "GetDirectory")
            call.append(f"{name}-{turn}-{awaited}", "", signature="ss")
            if awaited:
                servers.add(bus.send_message_with_reply_and_block(call, 60).get_sender())
            else:
                call.set_no_reply(True)
                bus.send_message(call)
        bus.close()
    return servers

with concurrent.futures.ProcessPoolExecutor(2) as pool:
    print(len(client("alone").union(*pool.map(client, "ab"))))
)py";

class UpdaterProgram : public TUpdaterTest {
protected:
    UpdaterProgram() { OutputOf({Orbex, "/RegServer"}); }

    static TCommandResult Send(const std::string& method, const TCommand& arguments = {}) {
        TCommand command = {"dbus-send", "--print-reply", "--dest=mvORBEX.Manager", "/mvORBEX/Manager", method};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunCommand(command);
    }

    static std::string ServerProcessId() {
        return std::to_string(
            std::stoi(OutputOf({"dbus-send", "--print-reply=literal", "--dest=org.freedesktop.DBus", "/",
                                "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:mvORBEX.Manager"})
                          .substr(10)));
    }
};

TEST_F(UpdaterProgram, ServesItsClientsFromOneLeanProcessThatEndsAfterTheLast) {
    auto manager = TAutomationObject::Create(ProgId);
    ASSERT_TRUE(manager);
    std::string directory = "unread";
    EXPECT_EQ(manager->Call("GetDirectory", {"Sign", &directory}), "1");
    EXPECT_EQ(directory, Data);
    EXPECT_TRUE(FolderExists(Data));
    const std::string server = ServerProcessId();
    EXPECT_THAT(OutputOf({"cat", "/proc/" + server + "/maps"}), Not(testing::ContainsRegex("libQt6Gui|libcrypto")));

    EXPECT_EQ(Send("mvORBEX.Manager.AddChannel", {"string:Ação", "string:first"}).Status, 0);
    EXPECT_EQ(manager->Call("AddChannel", {"Ação", "<no document ç\r\n"}), "");
    EXPECT_EQ(ReadFile(Folder + "Channels/Ação.xml"), "<no document ç\r\n");
    EXPECT_EQ(manager->Call("RemoveChannel", {"Ação"}), "");
    EXPECT_EQ(manager->Call("RemoveChannel", {"Ação"}), "");
    EXPECT_THAT(FileNamesIn(Folder + "Channels"), IsEmpty());
    EXPECT_EQ(ServerProcessId(), server);

    manager.reset();
    EXPECT_TRUE(UpdaterEnds());
    EXPECT_FALSE(FileExists(ScheduleFile));
}

TEST_F(UpdaterProgram, RefusesIdsThatAreNotPlainAndCallsThatDoNotFit) {
    const auto manager = TAutomationObject::Create(ProgId);
    ASSERT_TRUE(manager);
    for (const char* id : {"", ".", "..", "../Servers", "../Channels", "a\\b", "a,b", "a\nb"}) {
        SCOPED_TRACE(id);
        std::string directory = "old";
        EXPECT_EQ(manager->Call("AddChannel", {id, "<Channel/>"}), "");
        EXPECT_EQ(manager->Call("GetDirectory", {id, &directory}), "0");
        EXPECT_EQ(directory, "");
    }
    EXPECT_EQ(manager->Call("RemoveChannel", {"../Servers"}), "");
    EXPECT_THAT(FileNamesIn(Folder), ElementsAre("Servers.xml"));
    EXPECT_TRUE(fs::is_empty(Folder + "Channels") && fs::is_empty(Folder + "Data"));

    EXPECT_THAT(Send("mvORBEX.Manager.AddChannel", {"string:Sign"}).Errors, HasSubstr("InvalidArgs"));
    EXPECT_THAT(Send("mvORBEX.Manager.CheckUpdates", {"int32:1"}).Errors, HasSubstr("InvalidArgs"));
    EXPECT_THAT(Send("mvORBEX.Manager.Unknown").Errors, HasSubstr("Unknown"));
    EXPECT_THAT(Send("Other.Interface.RemoveChannel", {"string:Sign"}).Errors, HasSubstr("Unknown"));
}

TEST_F(UpdaterProgram, TellsALateBoundClientItsMethods) {
    const char* script = R"py(
import dbus
manager = dbus.Interface(dbus.SessionBus().get_object("mvORBEX.Manager", "/mvORBEX/Manager"), "mvORBEX.Manager")
manager.CheckUpdates(0)  # a number, which only the introspection data makes a flag
print(*manager.GetDirectory("Sign", "")))py";
    EXPECT_EQ(OutputOf({"/usr/bin/python3", "-c", script}), "1 " + Data + "\n");
    EXPECT_TRUE(UpdaterEnds());
}

TEST_F(UpdaterProgram, LosesNoCallThatArrivesAsItLeaves) {
    EXPECT_GT(std::stoi(OutputOf({"/usr/bin/python3", "-c", Hammer})), 5);
    EXPECT_TRUE(UpdaterEnds());
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder + "Data"), {}), 3 * 150 * 2);
}

TEST_F(UpdaterProgram, EndsWhenNobodyCallsAndComesBackForALateCall) {
    const auto manager = TAutomationObject::Create(ProgId);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(UpdaterEnds());
    EXPECT_EQ(manager->Call("RemoveChannel", {"Sign"}), "");

    EXPECT_EQ(RunCommand({Orbex, "-automation"}).Status, 0);  // the name is taken
    EXPECT_EQ(RunCommand({"env", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nowhere", Orbex, "/EMBEDDING"}).Status, 1);
    EXPECT_FALSE(FileExists(ScheduleFile));
}

TEST_F(UpdaterProgram, EndsWithItsBus) {
    auto bus = std::make_unique<TBackgroundProcess>(TCommand{"dbus-daemon", "--session", "--print-address"});
    setenv("DBUS_SESSION_BUS_ADDRESS", bus->ReadLine().c_str(), 1);
    const auto manager = TAutomationObject::Create(ProgId);
    ASSERT_TRUE(manager && manager->Call("RemoveChannel", {"Sign"}));
    bus->Process().kill();
    EXPECT_TRUE(UpdaterEnds());
}

TEST_F(UpdaterProgram, RegistersItselfAtEveryStartUntilToldOtherwise) {
    EXPECT_EQ(RunCommand({Orbex, "-UnregServer"}).Status, 0);
    EXPECT_FALSE(TAutomationObject::Create(ProgId));
    EXPECT_FALSE(FolderExists(Folder + "Channels"));

    const std::string moved = fs::absolute("it's \"my\" \\ $x #ç");
    fs::rename(FolderOf(CopyOfProgram("ORBEX")), moved);
    EXPECT_EQ(RunCommand({moved + "/ORBEX"}).Status, 0);
    const auto manager = TAutomationObject::Create(ProgId);
    ASSERT_TRUE(manager && manager->Call("RemoveChannel", {"Sign"}));
    EXPECT_EQ(fs::read_symlink("/proc/" + ServerProcessId() + "/exe"), moved + "/ORBEX");
}

TEST_F(UpdaterProgram, ARegistrationThatFailsCountsOnlyWhenItWasAskedFor) {
    fs::remove_all(ServiceFolder);
    Put(ServiceFolder, "a file in the way");
    const TCommandResult asked = RunCommand({Orbex, "/regserver"});
    EXPECT_EQ(asked.Status, 1);
    EXPECT_THAT(asked.Errors, HasSubstr("cannot be registered"));

    EXPECT_EQ(RunCommand({Orbex}).Status, 0);
    EXPECT_NE(Scheduled(), "");
}

TEST_F(UpdaterProgram, UpdatesBeforeItsTimeOnlyWhenForced) {
    AddSignChannel();
    std::size_t requests = 0;
    for (const auto& [force, updates] : {std::pair{false, true}, {false, false}, {true, true}}) {
        EXPECT_EQ(TAutomationObject::Create(ProgId)->Call("CheckUpdates", {force}), "");
        ASSERT_TRUE(UpdaterEnds());
        EXPECT_THAT(Server.Requests, SizeIs(requests += updates));
    }
    for (const auto& [parameter, updates] : {std::pair{"-force", false}, {"force", false}, {" /FoRcE ", true}}) {
        EXPECT_EQ(RunCommand({Orbex, "other", parameter}).Status, 0);
        EXPECT_THAT(Server.Requests, SizeIs(requests += updates)) << parameter;
    }
}

TEST_F(UpdaterProgram, RunsOneCycleAtATimeAndServesClientsMeanwhile) {
    AddSignChannel();
    TScriptedHttpServer silent([](const THttpRequest&, TScriptedConnection&) {});
    UseServers(silent.Url());
    TBackgroundProcess first({Orbex});
    ASSERT_TRUE(WaitUntil([&] { return !silent.Requests.empty(); }));

    UseServers(Server.Url());
    EXPECT_EQ(RunCommand({Orbex, "/force"}).Status, 0);
    EXPECT_THAT(Server.Requests, IsEmpty());
    EXPECT_EQ(Send("mvORBEX.Manager.RemoveChannel", {"string:Other"}).Status, 0);

    first.Process().kill();
    first.Process().waitForFinished();
    EXPECT_EQ(RunCommand({Orbex}).Status, 0);
    EXPECT_THAT(Server.Requests, SizeIs(1));
}

TEST_F(UpdaterProgram, AMessageNeedsNoDisplay) {
    AddSignChannel();
    Answer = HttpAnswer("<Reply><Files>" + Delivery("file", "new") + "<File _length='9'>");
    const TCommandResult run = RunCommand({"env", "DISPLAY=:0.nowhere", Orbex});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Errors, "Morvanta ORBEX: A text of the document runs past its end.\n");
    EXPECT_EQ(ReadFile(Data + "file"), "new");
    EXPECT_NE(Scheduled(), "");
}

}  // namespace
