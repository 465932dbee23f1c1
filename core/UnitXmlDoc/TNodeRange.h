#pragma once

#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

/// Shows a list of owned nodes as a range of references. Adding or removing a node ends its use.
template <class TNode>
class TNodeRange {
    using TList = std::vector<std::unique_ptr<std::remove_const_t<TNode>>>;

public:
    class TIterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::remove_const_t<TNode>;
        using difference_type = std::ptrdiff_t;
        using pointer = TNode*;
        using reference = TNode&;

        TIterator() = default;
        explicit TIterator(typename TList::const_iterator position) : FPosition(position) {}

        TNode& operator*() const { return **FPosition; }
        TNode* operator->() const { return FPosition->get(); }
        TIterator& operator++() { return *this = TIterator(FPosition + 1); }
        TIterator& operator--() { return *this = TIterator(FPosition - 1); }
        TIterator operator++(int) { return TIterator(FPosition++); }
        TIterator operator--(int) { return TIterator(FPosition--); }
        bool operator==(const TIterator&) const = default;

    private:
        typename TList::const_iterator FPosition;
    };

    explicit TNodeRange(const TList& list) : FList(&list) {}

    TIterator begin() const { return TIterator(FList->begin()); }
    TIterator end() const { return TIterator(FList->end()); }

private:
    const TList* FList;
};

/// The iterators point into the list, and so outlive the range.
template <class TNode>
inline constexpr bool std::ranges::enable_borrowed_range<TNodeRange<TNode>> = true;
