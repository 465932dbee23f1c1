#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TTree;

/// Nodes in the order in which they were added, each at most once. The list owns none of them.
///
/// Names match in any letter case. A sorted list finds the newest node of a name, through an index. An unsorted one
/// finds the first, by the name that it had when it was added.
class TTreeList {
public:
    enum TOrder { Unsorted, Sorted };

    explicit TTreeList(TOrder order) : FOrder(order) {}

    int Count() const { return static_cast<int>(FEntries.size()); }
    bool Contains(const TTree& node) const { return PositionOf(node) >= 0; }

    /// Raises std::out_of_range.
    TTree& Items(int position) const { return *FEntries.at(position).Node; }
    TTree* Find(std::string_view name) const;

    /// Answers the node's position. One that is a member already keeps its place.
    int Add(TTree& node);
    void Remove(const TTree& node);
    void Clear();

    /// Enters a member of a sorted list anew, as the newest of that name.
    void Rename(TTree& node, std::string_view name);

private:
    struct TEntry {
        TTree* Node;
        std::string Key;  ///< the lower-case name under which the node is found
    };

    int PositionOf(const TTree& node) const;
    void Enter(const TEntry& entry);
    void Forget(const TEntry& entry);

    TOrder FOrder;
    std::vector<TEntry> FEntries;
    std::unordered_map<std::string, std::vector<TTree*>> FIndex;  ///< namesakes, the oldest first
};
