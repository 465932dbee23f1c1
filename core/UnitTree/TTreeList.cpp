#include "core/UnitTree/TTreeList.h"

#include <algorithm>

#include "core/UnitTree/TTree.h"
#include "core/UnitUtils/Unicode.h"

TTree* TTreeList::Find(std::string_view name) const {
    const std::string key = AnsiLowerCase(name);
    if (FOrder == Sorted) {
        const auto namesakes = FIndex.find(key);
        return namesakes == FIndex.end() ? nullptr : namesakes->second.back();
    }
    const auto found = std::ranges::find(FEntries, key, &TEntry::Key);
    return found == FEntries.end() ? nullptr : found->Node;
}

int TTreeList::Add(TTree& node) {
    if (const int position = PositionOf(node); position >= 0) {
        return position;
    }
    FEntries.push_back({&node, AnsiLowerCase(node.Name())});
    Enter(FEntries.back());
    return Count() - 1;
}

void TTreeList::Remove(const TTree& node) {
    if (const int position = PositionOf(node); position >= 0) {
        Forget(FEntries[position]);
        FEntries.erase(FEntries.begin() + position);
    }
}

void TTreeList::Clear() {
    FEntries.clear();
    FIndex.clear();
}

void TTreeList::Rename(TTree& node, std::string_view name) {
    if (const int position = PositionOf(node); position >= 0 && FOrder == Sorted) {
        TEntry& entry = FEntries[position];
        Forget(entry);
        entry.Key = AnsiLowerCase(name);
        Enter(entry);
    }
}

/// Searches from the end, from where a tree lets go of its children; -1 for a stranger.
int TTreeList::PositionOf(const TTree& node) const {
    int position = Count() - 1;
    while (position >= 0 && FEntries[position].Node != &node) {
        --position;
    }
    return position;
}

void TTreeList::Enter(const TEntry& entry) {
    if (FOrder == Sorted) {
        FIndex[entry.Key].push_back(entry.Node);
    }
}

void TTreeList::Forget(const TEntry& entry) {
    const auto namesakes = FIndex.find(entry.Key);
    if (namesakes == FIndex.end()) {
        return;
    }
    std::erase(namesakes->second, entry.Node);
    if (namesakes->second.empty()) {
        FIndex.erase(namesakes);
    }
}
