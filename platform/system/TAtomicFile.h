#pragma once

#include <string>
#include <string_view>

#include "platform/system/TFileHandle.h"

/// Writes a file that takes the place of its target in one step, after all of it has reached the disk. A reader, a
/// crash or a full disk therefore meets the old file or the whole new one, and never a part.
///
/// The first failure sticks: later writes do nothing, and `Commit` reports it.
class TAtomicFile {
public:
    enum TOrigin {
        Own,      ///< a symbolic link is followed, and the permissions of an existing target are kept
        Foreign,  ///< a symbolic link is itself replaced, and the file does not inherit the right to be run
    };

    /// Fails for a target that is read-only or is not a regular file.
    explicit TAtomicFile(const std::string& target, TOrigin origin = Own);
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    /// Discards whatever was not committed.
    ~TAtomicFile();

    TFileResult Result() const { return FResult; }
    void Write(std::string_view bytes);
    [[nodiscard]] TFileResult Commit();

private:
    TFileResult Begin(TOrigin origin);
    TFileResult CreateDraft(unsigned mode);
    TFileResult NameDraft();
    TFileResult Publish();

    std::string FTarget;
    std::string FDraftName;  ///< empty while the draft has no name on the disk
    TFileHandle FDraft;
    TFileResult FResult;
};
