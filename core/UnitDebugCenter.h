#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/UnitTree/TTree.h"
#include "platform/system/TProcessWide.h"

/// Stands for the writer of a trace line.
class TLogger : public TTree {
public:
    TLogger() : TTree("Logger") {}
};

/// Receives the trace of the scheduler, the download engine and the broker. The programs set no output, so they write
/// no log, and a line costs them next to nothing.
class TDebugCenter : public TTree, public TProcessWide<TDebugCenter> {
public:
    std::function<void(const std::string& line)> Output;

    int Indent() const { return FIndent; }
    void IncIndent() { ++FIndent; }
    void DecIndent() { --FIndent; }

private:
    int FIndent = 0;
};

inline TDebugCenter& DebugCenter() {
    return TDebugCenter::Instance();
}

/// A line in pieces, which are joined only when there is an output.
using TTraceLine = std::initializer_list<std::string_view>;

// These do nothing without a debug centre.

void DebugLog(const TLogger& logger, std::string_view text);
void DebugLog(const TLogger& logger, TTraceLine line);

/// The lines between these two are indented by one more level.
void DebugLogBegin(const TLogger& logger, TTraceLine line);
void DebugLogEnd(const TLogger& logger, TTraceLine line);

/// Marks the end of a burst of lines. As none is ever held back, there is nothing to write.
inline void DebugFlush() {}
