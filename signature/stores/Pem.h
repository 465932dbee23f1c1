#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "signature/stores/TCertificate.h"

/// What a PEM text holds (RFC 7468). Text between the blocks, and blocks of other kinds, are passed over.
struct TPemContent {
    std::vector<TCertificate> Certificates;
    std::string KeyBlock;  ///< the first private key, with its boundary lines
    bool KeyIsEncrypted = false;
    bool HasPlainKey = false;  ///< the first or any other
    bool IsCutShort = false;   ///< a block does not end
};

TPemContent ReadPem(std::string_view text);
