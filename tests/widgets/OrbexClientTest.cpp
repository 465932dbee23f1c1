#include <gmock/gmock.h>

#include "tests/support/TStandInServer.h"
#include "widgets/UnitOrbexClient.h"

namespace {

void ExpectAllToFail() {
    EXPECT_FALSE(UpdaterAddChannel("Sign", "pt"));
    EXPECT_FALSE(UpdaterGetDirectory("Sign"));
    EXPECT_FALSE(UpdaterCheckUpdates(false));
    EXPECT_FALSE(UpdaterRemoveChannel("Sign"));
}

TEST(UpdaterClient, MakesOneCallForEachRoutine) {
    const TStandInServer updater("mvORBEX.Manager", R"(
        @method("ss")
        def AddChannel(self, channel, data): pass
        @method("s")
        def RemoveChannel(self, channel): pass
        @method("b")
        def CheckUpdates(self, force): pass
        @method("ss", "bs")
        def GetDirectory(self, channel, directory): return (False, "/home/joão/") if channel else (True, "")
    )");
    EXPECT_TRUE(UpdaterAddChannel("Sign", "pt"));
    EXPECT_EQ(UpdaterGetDirectory("Sign"), "/home/joão/");
    EXPECT_EQ(UpdaterGetDirectory(""), std::nullopt);
    EXPECT_TRUE(UpdaterCheckUpdates(true));
    EXPECT_TRUE(UpdaterRemoveChannel("A\xE7\xE3o"));
    EXPECT_EQ(updater.Calls(), R"(AddChannel("Sign", "<Channel Language=\"pt\"/>\r\n")
GetDirectory("Sign", "")
GetDirectory("", "")
CheckUpdates(true)
RemoveChannel("Ação")
)");
}

TEST(UpdaterClient, AnswersFalseWithoutAnUpdaterThatTakesTheCall) {
    ExpectAllToFail();
    const TStandInServer refusing("mvORBEX.Manager", "    pass");
    EXPECT_TRUE(CreateUpdaterManager());
    ExpectAllToFail();
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere", 1);
    ExpectAllToFail();
}

}  // namespace
