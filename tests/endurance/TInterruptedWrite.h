#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Commands.h"

/// A program that has been brought to the step before its write.
struct TReadyWriter {
    std::unique_ptr<TBackgroundProcess> Program;
    std::string Window;                ///< none for a program without one
    std::function<void()> Go = [] {};  ///< sets the write going
};

/// Where a kill landed: before the program's draft of the file was open, while it was, or once the file was replaced.
enum class TLanding { Before, During, After };

using TLandings = std::array<int, 3>;

/// Kills a program again and again at a random moment of its write of one file, which it writes over an old one.
///
/// A first run lets the write end, to learn when it starts after the program is set going and how long it takes. Each
/// later run is killed by SIGKILL at a moment spread evenly from half that time before the write starts to half of it
/// after the write ends: one before it is timed from the start, one after the draft opens from that opening. A thread
/// of its own watches the program meanwhile, so that neither the test's servers nor its work on the windows hold it up.
/// A draft counts as open while the program holds a file of the target's folder that has no name there, or a name that
/// the folder did not have before.
class TInterruptedWrite {
public:
    using TStart = std::function<TReadyWriter()>;
    using TCheck = std::function<void()>;

    /// `start` brings the program to its write; `check` judges a target that was replaced.
    TInterruptedWrite(std::string target, TStart start, TCheck check);

    /// How many of `kills` landed before, during and after the write.
    TLandings Repeat(int kills);

private:
    struct TSpan;

    /// The program is killed `Latest` seconds after it was set going, or `SinceDraft` seconds after its draft was seen
    /// open, whichever comes first.
    struct TAim {
        double Latest;
        double SinceDraft;
    };

    TSpan Run(TAim aim) const;
    TSpan Watch(long long process, unsigned long long identity, TAim aim, const std::atomic<bool>& stop) const;
    bool HoldsDraft(long long process) const;
    unsigned long long TargetIdentity() const;

    std::string FTarget;
    std::string FFolder;
    TStart FStart;
    TCheck FCheck;
    std::vector<std::string> FNames;  ///< of the folder, sorted
};

/// The number of kills for each program: MORVANTA_KILLS, or a few.
int KillCount();
