#pragma once

#include <optional>
#include <string>
#include <vector>

/// A started program. Letting go of the handle leaves the program running.
class TProcess {
public:
    explicit TProcess(int id) : FId(id) {}
    TProcess(TProcess&& other) noexcept;
    TProcess& operator=(TProcess&& other) noexcept;
    ~TProcess();

    /// Answers without waiting.
    bool IsRunning() const;

private:
    mutable int FId;  ///< 0 once the program has ended
};

/// Starts a program in its own folder; a bare name is looked for along PATH. The arguments reach it as they are, as no
/// shell is involved. With an output file, its standard output replaces that file. None when it cannot be started.
std::optional<TProcess> StartProcess(const std::string& program, const std::vector<std::string>& arguments = {},
                                     const std::string& outputFile = {});

bool IsProcessRunning(const std::optional<TProcess>& process);

/// Hands a file, folder or URL to the desktop's opener. False when there is no such file or the opener does not start.
bool ShellOpenDocument(const std::string& fileOrUrl, const std::string& workingFolder = {});

/// Hands an "http" or "https" address to the desktop's opener, and refuses all else. For an address that comes from
/// outside, such as a text of the resources: the opener may run a file that it is given.
bool ShellOpenWebPage(const std::string& url);
