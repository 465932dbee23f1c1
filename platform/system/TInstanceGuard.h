#pragma once

#include <string>

#include "platform/system/TFileHandle.h"

/// A name that one of the user's processes holds at a time. It is free again when the guard ends or its process dies;
/// programs that the holder starts do not inherit it.
class TInstanceGuard {
public:
    /// Takes the name, unless it is held. Does not wait.
    explicit TInstanceGuard(const std::string& name);

    /// False also when the guard cannot be made at all.
    bool IsHeldByAnother() const { return FHeldByAnother; }

private:
    TFileHandle FFile;
    bool FHeldByAnother = false;
};
