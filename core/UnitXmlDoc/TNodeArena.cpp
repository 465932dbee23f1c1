#include "core/UnitXmlDoc/TNodeArena.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/HugePages.h"

namespace {

constexpr std::size_t FewNodes = 20'000;

// The heap gives only multiples of its alignment. The nodes of a block lie half-way between those, which tells the two
// apart without a member in every node.
constexpr std::size_t HeapAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

struct alignas(HeapAlignment) TSlot {
    std::array<std::byte, HeapAlignment / 2> Gap;
    std::array<std::byte, sizeof(TXmlDoc)> Node;
};

static_assert(alignof(TXmlDoc) <= HeapAlignment / 2);

constinit thread_local TNodeArena* CurrentArena = nullptr;

}  // namespace

struct TNodeArena::TBlock {
    std::size_t Users = 1;  ///< its nodes, and the arena while that cuts from it
    std::size_t UsedSlots = 0;
    std::array<TSlot, HugePageSize / sizeof(TSlot) - 1> Slots;

    static void Release(TBlock* block) {
        if (block && --block->Users == 0) {
            FreeHugePage(block);
        }
    }
};

TNodeArena::TNodeArena() : FOuter(std::exchange(CurrentArena, this)) {}

TNodeArena::~TNodeArena() {
    CurrentArena = FOuter;
    TBlock::Release(FBlock);
}

void* TNodeArena::Cut() {
    if (++FNodeCount <= FewNodes) {
        return nullptr;
    }
    if (!FBlock || FBlock->UsedSlots == FBlock->Slots.size()) {
        TBlock::Release(std::exchange(FBlock, new (AllocateHugePage()) TBlock));
    }
    ++FBlock->Users;
    return FBlock->Slots[FBlock->UsedSlots++].Node.data();
}

void* TXmlDoc::operator new(std::size_t size) {
    void* node = CurrentArena && size == sizeof(TXmlDoc) ? CurrentArena->Cut() : nullptr;
    return node ? node : ::operator new(size);
}

void TXmlDoc::operator delete(void* node) {
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(node) % HugePageSize;
    if (offset % HeapAlignment == 0) {
        ::operator delete(node);
    } else {
        TNodeArena::TBlock::Release(reinterpret_cast<TNodeArena::TBlock*>(static_cast<std::byte*>(node) - offset));
    }
}
