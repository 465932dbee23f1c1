#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/TProcessWide.h"

class TXmlDoc;

/// What the core needs from the signature engine, which stands above it and therefore registers itself here. Without
/// one, documents do not convert to or from DER and override files are not found by their digest.
class TSignatureHooks : public TProcessWide<TSignatureHooks> {
public:
    virtual ~TSignatureHooks() = default;

    /// The DER of a tree, as hexadecimal; none when the tree does not convert.
    virtual std::optional<std::string> TreeToDer(const TXmlDoc& tree) const = 0;

    /// Reads the first element of the hexadecimal DER into an empty node, and answers how many elements that made.
    virtual std::int64_t DerToTree(TXmlDoc& node, std::string_view der) const = 0;

    /// The MD5 digest of a text, as upper-case hexadecimal; empty when it cannot be had.
    virtual std::string Md5Text(std::string_view text) const = 0;
};
