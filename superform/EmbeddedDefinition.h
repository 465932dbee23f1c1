#pragma once

#include <string>
#include <string_view>

#include "core/UnitEncode/Encodings.h"

/// The document text in the "Definition" of a record grid or a holder, which may be encoded or stand as it is.
inline std::string DecodeDefinition(std::string_view attribute) {
    std::string decoded = TryDecodeText(attribute, TEncoding::Detect).value_or("");
    return decoded.empty() ? std::string(attribute) : decoded;
}
