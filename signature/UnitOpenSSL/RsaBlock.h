#pragma once

#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

enum class TRsaOperation { PublicEncrypt, PrivateDecrypt, PrivateEncrypt, PublicDecrypt };

enum class TRsaPadding {
    None,
    Oaep,       ///< with SHA-1 (RFC 8017, 7.1)
    Signature,  ///< block type 1 (RFC 8017, 9.2)
};

/// One operation on one block. None when the library refuses it, or is not bound.
std::optional<std::string> RunRsa(evp_pkey_st& key, TRsaOperation operation, TRsaPadding padding,
                                  std::string_view block);
