#include <algorithm>
#include <limits>

#include "core/UnitXmlDoc/TNodeArena.h"
#include "core/UnitXmlDoc/Walk.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Kinds.h"
#include "signature/UnitAsn1/Nodes.h"
#include "signature/UnitAsn1/Numbers.h"

namespace {

constexpr std::uint8_t ConstructedBit = 0x20;
constexpr std::uint8_t IndefiniteForm = 0x80;
constexpr std::uint64_t SmallestElement = 2;
constexpr std::uint64_t Endless = std::numeric_limits<std::uint64_t>::max();

/// Two octets of input cost a hundred times as much in memory, so the nodes and attributes of a tree are bounded too. A
/// CRL of a million entries fits.
constexpr std::int64_t MaxNodes = 16'000'000;

bool AtEndOfContents(TDerCursor input) {
    return input.Size() >= SmallestElement && input.Peek(0) == 0 && input.Peek(1) == 0;
}

struct TLength {
    TDerCursor Octets;
    std::uint64_t Count;

    bool IsIndefinite() const { return Octets.Peek() == IndefiniteForm; }
    bool IsLongForm() const { return Octets.Peek() >> 4 == 8 && !IsIndefinite(); }
    bool IsMinimal() const { return Count < IndefiniteForm ? Octets.Size() == 1 : Octets.Peek(1) != 0; }
};

/// `Endless` when it is too large, or its octets are cut short.
std::uint64_t LongFormCount(TDerCursor octets) {
    const std::uint64_t promised = octets.TakeOctet() & 0x0F;
    std::uint64_t count = octets.Size() == promised ? 0 : Endless;
    while (!octets.Empty()) {
        const std::uint8_t octet = octets.TakeOctet();
        count = count > Endless >> 8 ? Endless : count << 8 | octet;
    }
    return count;
}

TLength TakeLength(TDerCursor& input) {
    const std::uint8_t first = input.Peek();
    if (first >> 4 != 8) {
        return {input.Take(1), first};
    }
    const TDerCursor octets = input.Take(1 + (first & 0x0F));
    return {octets, first == IndefiniteForm ? Endless : LongFormCount(octets)};
}

/// How an element was framed: its length octets, the octets that became its value or children, and those after them.
struct TFrame {
    TLength Length;
    std::uint64_t Size;
    TDerCursor Tail;

    bool IsBer() const {
        if (Length.IsIndefinite()) {
            return Tail.Size() == SmallestElement && AtEndOfContents(Tail);
        }
        return Length.Count == Size && (Length.IsLongForm() || Size < IndefiniteForm);
    }

    bool IsDer() const { return IsBer() && Length.IsMinimal(); }
};

void RememberFrame(TXmlDoc& node, const TFrame& frame) {
    node.AddAttribute(std::string(ReadLengthAttribute), frame.Length.Octets.Hex());
    node.AddAttribute(std::string(ReadSizeAttribute), std::to_string(frame.Size));
    if (!frame.Tail.Empty()) {
        node.AddAttribute(std::string(ReadTailAttribute), frame.Tail.Hex());
    }
    if (!frame.IsBer()) {
        node.AddAttribute(std::string(DamagedAttribute), "1");
    }
}

TFrame ReadPrimitive(TXmlDoc& node, std::uint8_t tag, const TLength& length, TDerCursor content) {
    const TKind kind = KindOfElement(tag, content);
    node.SetName(std::string(kind.Name));
    ReadValue(node, kind, content);
    if (!EncodesBackTo(node, kind.Form, content)) {
        node.AddAttribute(std::string(ReadContentAttribute), EncodeOctet(tag) + content.Hex());
    }
    return {length, content.Size(), {}};
}

class TTreeReader {
public:
    std::int64_t ElementCount() const { return FElementCount; }

    void ReadElement(TXmlDoc& node, TDerCursor& input, int depth) {
        const std::uint8_t tag = input.TakeOctet();
        const TLength length = TakeLength(input);
        const TDerCursor content = TDerCursor(input).Take(length.Count);
        const TFrame frame = (tag & ConstructedBit) != 0 ? ReadConstructed(node, tag, length, content, depth)
                                                         : ReadPrimitive(node, tag, length, content);
        input.Take(frame.Size + frame.Tail.Size());
        if (!frame.IsDer()) {
            RememberFrame(node, frame);
        }
        FElementCount += 1;
        FNodeCount += 1 + node.AttributeCount();
    }

private:
    TFrame ReadConstructed(TXmlDoc& node, std::uint8_t tag, const TLength& length, TDerCursor content, int depth) {
        node.SetName(NameOfConstructed(tag));
        TDerCursor rest = content;
        while (rest.Size() >= SmallestElement && !AtEndOfContents(rest) && HasRoom(depth)) {
            auto child = std::make_unique<TXmlDoc>();
            ReadElement(*child, rest, depth + 1);
            node.AddChild(std::move(child));
        }
        const std::uint64_t size = content.Size() - rest.Size();
        return {length, size, length.IsIndefinite() && AtEndOfContents(rest) ? rest.Take(SmallestElement) : rest};
    }

    bool HasRoom(int depth) const { return depth < MaxDerDepth && FNodeCount < MaxNodes; }

    std::int64_t FElementCount = 0;
    std::int64_t FNodeCount = 0;
};

std::int64_t ReadTree(TXmlDoc& node, TDerCursor& input) {
    TNodeArena arena;
    TTreeReader reader;
    if (input.Size() >= SmallestElement) {
        reader.ReadElement(node, input, 1);
    }
    return reader.ElementCount();
}

TDerNode NewTree(TDerCursor input) {
    auto tree = std::make_unique<TXmlDoc>();
    ReadTree(*tree, input);
    return tree;
}

}  // namespace

std::int64_t DerToTree(TXmlDoc& node, std::string_view& der) {
    auto input = TDerCursor::OverHex(der);
    const std::uint64_t size = input.Size();
    const std::int64_t count = ReadTree(node, input);
    der.remove_prefix(2 * (size - input.Size()));
    return count;
}

std::unique_ptr<TXmlDoc> ReadDer(std::string_view der) {
    return NewTree(TDerCursor::OverHex(der));
}

std::unique_ptr<TXmlDoc> ReadDerBytes(std::string_view bytes) {
    return NewTree(TDerCursor::OverBytes(bytes));
}

bool IsIntact(const TXmlDoc& tree, int levelsAbove) {
    bool intact = true;
    Walk(tree, [&intact, levelsAbove](const TXmlDoc& node, std::size_t depth) {
        intact = !node.FindAttribute(DamagedAttribute) && levelsAbove + static_cast<int>(depth) < MaxDerDepth;
        return intact;
    });
    return intact;
}

void BitStringToFlags(std::string_view der, TXmlDoc& target, std::span<const std::string_view> names) {
    const TDerNode bitString = ReadDer(der);
    const auto octets = TDerCursor::OverHex(DerValue(*bitString));
    const auto bitCount =
        static_cast<std::int64_t>(8 * octets.Size()) - bitString->PeekAttribute("Unused").GetAsInt64();
    for (std::int64_t bit = 0; bit < std::min<std::int64_t>(bitCount, std::ssize(names)); ++bit) {
        if ((octets.Peek(bit / 8) & 0x80 >> bit % 8) != 0) {
            target.AddChild(std::string(names[bit]));
        }
    }
}
