#pragma once

#include <list>
#include <string>

#include "tests/support/Commands.h"

/// Gives this process, and all that it starts, a small world of its own: a home folder, which is also the current one,
/// XDG and temporary folders, a session bus, UTC and the C locale, and on request Xvfb with a window manager. Where the
/// system allows, it also gets a network that has nothing but loopback. Work is isolated in the programs of this build.
///
/// Make it before the application object, which reads all of these.
class TSandbox {
public:
    enum TDisplay { NoDisplay, WithDisplay };

    explicit TSandbox(TDisplay display);
    ~TSandbox();

private:
    void MakeFolders();
    void StartBus();
    void StartDisplay();

    std::string FRoot;
    std::list<TBackgroundProcess> FServices;
};

/// One of our programs, in the bin folder of this build.
std::string BuiltProgram(const std::string& name);

/// A copy of that program in the folder "programs" of the sandbox's home, where a test may put files beside it.
std::string CopyOfProgram(const std::string& name);

/// A file of the source tree, by its path from the top.
std::string SourceFile(const std::string& path);
