#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Writes hexadecimal DER from front to back in linear time, although each length precedes what it measures. Large
/// contents are copied once, straight into the result.
class TDerWriter {
public:
    /// Begins an element, whose content is all that is added until it is closed.
    void Open(std::uint8_t tag);

    /// The octets of content that the innermost open element has so far.
    std::uint64_t ContentSize() const;

    void Close();

    /// Closes with length octets other than those of DER.
    void Close(std::string_view lengthOctets);

    /// Opens an element, lets the function add its content, and closes it.
    template <class TFunction>
    void Element(std::uint8_t tag, TFunction writeContent) {
        Open(tag);
        writeContent();
        Close();
    }

    /// An odd last digit is dropped.
    void Add(std::string_view hex);

    /// As `Add`, for a text that lives until `Finish`.
    void Borrow(std::string_view hex);

    /// All that was written. Every element must be closed.
    std::string Finish() &&;

private:
    /// What did not fit into the draft, and belongs before one of its positions.
    struct TInsertion {
        std::size_t Position;
        std::string Owned;
        std::string_view Borrowed;
    };

    struct TOpenElement {
        std::size_t LengthPosition;
        std::uint64_t ContentStart;
    };

    std::string FDraft;
    std::vector<TInsertion> FInsertions;
    std::vector<TOpenElement> FOpen;
    std::uint64_t FSize = 0;  ///< in octets, with the insertions
};
