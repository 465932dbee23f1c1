#include "core/UnitTree/TTreeManager.h"

#include "core/UnitTree/TTree.h"

std::int64_t TTreeManager::Register(TTree& tree) {
    FTrees.emplace_hint(FTrees.end(), ++FLastSerial, &tree);
    return FLastSerial;
}

void TTreeManager::Unregister(const TTree& tree) {
    FTrees.erase(tree.Serial());
}

/// A tree takes others with it, so the next one is found by serial and not by iterator.
void TTreeManager::FreeAll() {
    for (auto next = FTrees.begin(); next != FTrees.end();) {
        const auto [serial, tree] = *next;
        if (tree->IsAutoFree()) {
            tree->DetachFromOwners();
        }
        next = FTrees.upper_bound(serial);
    }
}

TTreeManager& TreeManager() {
    static TTreeManager manager;
    return manager;
}

int LiveTreeCount() {
    return TreeManager().Count();
}
