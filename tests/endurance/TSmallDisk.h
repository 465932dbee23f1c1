#pragma once

#include <cstdint>
#include <string>

#include "tests/support/Commands.h"

/// Puts a folder on a disk of its own that is full but for a little room: a tmpfs in a private mount namespace, which
/// only the programs started through `Command` see, so that their writes there fail with ENOSPC. Raises, with the
/// system's reason, when no such namespace can be made.
class TSmallDisk {
public:
    /// The files that the folder holds go onto the disk too.
    TSmallDisk(const std::string& folder, std::int64_t room);

    /// Runs the program as the user who runs the test. When it ends, the files that the folder holds then, but for the
    /// filling, are copied to `Remains()`.
    TCommand Command(const TCommand& program) const;

    std::string Remains() const { return FRemains; }

private:
    std::string FFolder;
    std::string FRemains;
    std::int64_t FRoom;
};
