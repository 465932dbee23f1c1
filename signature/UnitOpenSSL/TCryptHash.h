#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/UnitEncode/Encodings.h"
#include "signature/UnitOID.h"

/// Makes digests, as upper-case hexadecimal. None for an unknown kind, and when the algorithm cannot be had.
class TCryptHash {
public:
    TDigestKind Kind = TDigestKind::Md5;

    std::optional<std::string> DigestStream(std::string_view bytes) const;
    std::optional<std::string> DigestText(std::string_view text) const { return DigestStream(text); }

    /// The digest of the bytes that the hexadecimal stands for, which are never held all at once.
    std::optional<std::string> DigestHex(std::string_view hex) const { return DigestHex(std::span(&hex, 1)); }
    std::optional<std::string> DigestHex(std::span<const std::string_view> pieces) const;
};

/// Empty when hashing fails. The empty text has a digest like any other.
std::string HashText(std::string_view text, TDigestKind kind);

/// The digest of what the text decodes to; empty when that is nothing, or hashing fails. Hexadecimal of any size is
/// digested without a decoded copy.
std::string HashEncodedText(std::string_view text, TDigestKind kind, TEncoding encoding);
