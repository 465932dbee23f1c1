#include "signature/UnitAsn1/TDerWriter.h"

#include <algorithm>

#include "signature/UnitAsn1/Numbers.h"

namespace {

/// Below this many digits, copying twice costs less than keeping track.
constexpr std::size_t WorthBorrowing = 4096;

std::string_view WholeOctets(std::string_view hex) {
    return hex.substr(0, hex.size() / 2 * 2);
}

}  // namespace

/// The draft keeps room for one length octet, which is all that most elements need.
void TDerWriter::Open(std::uint8_t tag) {
    Add(EncodeOctet(tag) + "00");
    FOpen.push_back({FDraft.size() - 2, FSize});
}

std::uint64_t TDerWriter::ContentSize() const {
    return FSize - FOpen.back().ContentStart;
}

void TDerWriter::Close() {
    Close(EncodeDerLength(ContentSize()));
}

void TDerWriter::Close(std::string_view lengthOctets) {
    const std::size_t position = FOpen.back().LengthPosition;
    FOpen.pop_back();
    const std::size_t surplus = lengthOctets.size() - 2;
    std::ranges::copy(lengthOctets.substr(surplus), &FDraft[position]);
    if (surplus > 0) {
        FInsertions.push_back({.Position = position, .Owned = std::string(lengthOctets.substr(0, surplus))});
        FSize += surplus / 2;
    }
}

void TDerWriter::Add(std::string_view hex) {
    if (!hex.empty()) {
        FDraft += WholeOctets(hex);
        FSize += hex.size() / 2;
    }
}

void TDerWriter::Borrow(std::string_view hex) {
    if (hex.size() < WorthBorrowing) {
        Add(hex);
        return;
    }
    FInsertions.push_back({.Position = FDraft.size(), .Borrowed = WholeOctets(hex)});
    FSize += hex.size() / 2;
}

std::string TDerWriter::Finish() && {
    std::ranges::stable_sort(FInsertions, {}, &TInsertion::Position);
    std::string der;
    der.reserve(2 * FSize);
    std::size_t done = 0;
    for (const auto& [position, owned, borrowed] : FInsertions) {
        der.append(FDraft, done, position - done).append(owned).append(borrowed);
        done = position;
    }
    der.append(FDraft, done);
    return der;
}
