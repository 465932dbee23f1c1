#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "platform/system/Files.h"
#include "platform/system/TAutomationObject.h"
#include "platform/system/TMessageListener.h"
#include "tests/support/Commands.h"
#include "tests/support/TStandInServer.h"
#include "tests/support/Waiting.h"

namespace {

constexpr std::string_view Methods = R"(
    @method("ssbs", "bss")
    def Swap(self, first, fixed, flag, second): return not flag, second + fixed, first

    @method("s", "s")
    def Shout(self, text): return text.upper()

    @method()
    def Rest(self): pass

    @method("s")
    def Refuse(self, text): raise ValueError(text)

    @method(async_callbacks=("reply", "fail"))
    def KeepSilent(self, reply, fail): pass

    @method("", "s", sender_keyword="caller")
    def Caller(self, caller): return caller
)";

void Post(const std::string& message) {
    OutputOf({"dbus-send", "--session", "--type=signal", "/Morvanta", "Morvanta.Messages.Post", "string:" + message});
}

TEST(Automation, TheBusStartsTheServerAndReferencesComeBackAfterTheResult) {
    const TStandInServer server("Test.Server", Methods);
    const auto object = TAutomationObject::Create("Test.Server");
    ASSERT_TRUE(object);

    std::string first = "maçã";
    std::string second = "b";
    EXPECT_EQ(object->Call("Swap", {&first, "!", false, &second}), "1");
    EXPECT_EQ(first, "b!");
    EXPECT_EQ(second, "maçã");

    EXPECT_EQ(object->Call("Shout", {"a"}), "A");
    EXPECT_EQ(object->Call("Shout", {&first}), "");
    EXPECT_EQ(first, "B!");
    EXPECT_EQ(object->Call("Rest"), "");
}

TEST(Automation, AFailedCallLeavesItsArgumentsAlone) {
    const TStandInServer server("Test.Server", Methods);
    const auto object = TAutomationObject::Create("Test.Server");
    ASSERT_TRUE(object);
    std::string text = "kept";
    for (const char* method : {"Refuse", "Unknown", "not a name", ""}) {
        EXPECT_EQ(object->Call(method, {&text}), std::nullopt) << method;
    }
    EXPECT_EQ(text, "kept");

    const auto impatient = TAutomationObject::Create("Test.Server", std::chrono::seconds(2));
    ASSERT_TRUE(impatient);
    EXPECT_EQ(impatient->Call("KeepSilent"), std::nullopt);
}

TEST(Automation, AReleasedObjectLeavesTheBus) {
    const TStandInServer server("Test.Server", Methods);
    auto object = TAutomationObject::Create("Test.Server");
    ASSERT_TRUE(object);
    const QString caller = QString::fromStdString(object->Call("Caller").value());
    const TBusConnection observer;
    EXPECT_TRUE(observer.Bus().interface()->isServiceRegistered(caller));
    object.reset();
    EXPECT_TRUE(WaitUntil([&] { return !observer.Bus().interface()->isServiceRegistered(caller); }));
}

TEST(Automation, OnlyAWellFormedProgIdWithAWorkingServerIsCreated) {
    const TStandInServer broken("Test.Broken", "    raise SystemExit(1)");
    for (const char* progId : {"Test.Broken", "Not.Registered", "", "Word", "A..B", "A.8", ":1.0", "A.B/c", "Ç.A"}) {
        EXPECT_FALSE(TAutomationObject::Create(progId)) << progId;
    }
}

TEST(SessionBus, IsFoundInTheRuntimeFolderButNeverLaunched) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_TRUE(TBusConnection());

    // The bus library would run this to launch one.
    ASSERT_TRUE(ReplaceFile("dbus-launch", "#!/bin/sh\n: > \"$HOME/launched\""));
    std::filesystem::permissions("dbus-launch", std::filesystem::perms::owner_all);
    const char* const home = std::getenv("HOME");
    ASSERT_NE(home, nullptr) << "the sandbox's home";
    setenv("PATH", home, 1);
    setenv("DISPLAY", ":0", 1);
    setenv("XDG_RUNTIME_DIR", home, 1);
    for (const char* address : {"", "autolaunch:", "unix:path=/nowhere;autolaunch:", "nonsense"}) {
        SCOPED_TRACE(address);
        setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        EXPECT_FALSE(TBusConnection());
        EXPECT_FALSE(TAutomationObject::Create("Test.Server"));
        const TMessageListener deaf("MorvantaSign.Quit", [] {});
    }
    EXPECT_FALSE(FileExists("launched"));
}

TEST(RegisteredMessages, ReachOnlyTheLivingListenersOfThatName) {
    std::string heard;
    auto sign = std::make_unique<TMessageListener>("MorvantaSign.Quit", [&] { heard += "sign "; });
    const TMessageListener verify("MorvantaVerify.Quit", [&] { heard += "verify "; });
    Post("MorvantaSign.Quit");
    ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }));

    sign.reset();
    Post("MorvantaSign.Quit");
    Post("MorvantaVerify.Quit");
    ASSERT_TRUE(WaitUntil([&] { return heard.ends_with("verify "); }));
    EXPECT_EQ(heard, "sign verify ");
}

}  // namespace
