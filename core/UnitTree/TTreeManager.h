#pragma once

#include <cstdint>
#include <map>

class TTree;

/// The list of all live trees.
class TTreeManager {
public:
    TTreeManager() = default;
    TTreeManager(const TTreeManager&) = delete;
    TTreeManager& operator=(const TTreeManager&) = delete;
    ~TTreeManager() { FreeAll(); }

    /// Answers the tree's serial.
    std::int64_t Register(TTree& tree);
    void Unregister(const TTree& tree);
    int Count() const { return static_cast<int>(FTrees.size()); }

    /// Ends every auto-free tree, the oldest first. That includes those which own each other in a ring, and which so
    /// would never be let go.
    void FreeAll();

private:
    std::map<std::int64_t, TTree*> FTrees;
    std::int64_t FLastSerial = 0;
};

/// Made with the first tree, so that trees need no set-up, and ended with the process.
TTreeManager& TreeManager();

int LiveTreeCount();
