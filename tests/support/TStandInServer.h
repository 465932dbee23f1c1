#pragma once

#include <string>
#include <string_view>

/// An automation server in Python, which the test's bus starts when it is first called:
///
///     const TStandInServer server("Some.Server", R"(
///         @method("ss", "bs")
///         def GetDirectory(self, channel, directory): return True, "/data/" + channel
///     )");
///
/// `method` takes the signatures of the arguments and of the reply.
class TStandInServer {
public:
    TStandInServer(const std::string& progId, std::string_view methods);

    /// A line such as `GetDirectory("Sign", "")` for each call so far, with the arguments as JSON.
    std::string Calls() const;

private:
    std::string FScript;
};
