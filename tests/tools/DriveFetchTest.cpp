#include <gmock/gmock.h>

#include "platform/system/Files.h"
#include "tests/support/Servers.h"
#include "tests/support/TSandbox.h"

using testing::HasSubstr;

namespace {

TCommandResult Fetch(const std::string& url, const std::string& key) {
    return RunCommand({BuiltProgram("drive"), "fetch", url, "in/copy", "Main.PulseInterval=1", key});
}

TEST(DriveFetch, RunsOneJobWithTheGivenKeys) {
    const TFtpServer ftp;
    const TNginx nginx("location = /ftp { return 302 " + ftp.Url("/file") +
                       "; } location = /private { auth_basic Files; auth_basic_user_file /dev/null; }");
    ftp.Publish("file", "hello");
    EXPECT_EQ(Fetch(nginx.Url("/ftp"), "Sockets=2").Status, 0);

    const TCommandResult missing = Fetch(nginx.Url("/missing"), "AvoidRetry=1");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Errors, "drive: the download failed: HTTP/1.1 404 Not Found\n");
    const TCommandResult refused = Fetch(nginx.Url("/private"), "Main.AlwaysRetry=1");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_THAT(refused.Errors, HasSubstr("\"Files\""));
    EXPECT_EQ(Fetch(nginx.Url(), "NoValue").Status, 2);
    EXPECT_EQ(ReadFile("in/copy"), "hello");
}

}  // namespace
