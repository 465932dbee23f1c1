#pragma once

#include <cstddef>

/// Speeds up the making and freeing of one tree of very many nodes. While an arena lives, the nodes that its thread
/// makes beyond the first thousands are cut from large blocks.
///
/// They remain ordinary nodes, which outlive the arena and may be deleted one by one. A block is freed with its last.
class TNodeArena {
public:
    TNodeArena();
    TNodeArena(const TNodeArena&) = delete;
    TNodeArena& operator=(const TNodeArena&) = delete;
    ~TNodeArena();

private:
    friend class TXmlDoc;
    struct TBlock;

    /// Null while the heap is still the better place.
    void* Cut();

    TNodeArena* FOuter;
    TBlock* FBlock = nullptr;
    std::size_t FNodeCount = 0;
};
