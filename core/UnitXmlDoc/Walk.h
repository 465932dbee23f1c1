#pragma once

#include <vector>

/// Visits a node and its subtree in document order, without recursion, so that no depth can exhaust the stack.
///
/// `enter(node, depth)` is called before a node's children, which it may still change, and ends the walk by answering
/// false. `leave(node, depth)` is called after them.
template <class TNode, class TEnter, class TLeave>
void Walk(TNode& root, TEnter enter, TLeave leave) {
    struct TLevel {
        TNode* Node;
        decltype(root.Children().begin()) NextChild;
    };
    std::vector<TLevel> path;
    TNode* next = &root;
    while (enter(*next, path.size())) {
        path.push_back({next, next->Children().begin()});
        while (path.back().NextChild == path.back().Node->Children().end()) {
            leave(*path.back().Node, path.size() - 1);
            path.pop_back();
            if (path.empty()) {
                return;
            }
        }
        next = &*path.back().NextChild++;
    }
}

template <class TNode, class TEnter>
void Walk(TNode& root, TEnter enter) {
    Walk(root, enter, [](TNode&, std::size_t) {});
}
