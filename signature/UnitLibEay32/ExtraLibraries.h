#pragma once

#include <gcrypt.h>
#include <nettle/md2.h>

// Debian's OpenSSL is built without MD2 and IDEA. Two other libraries supply them, each loaded when first asked for.

struct TNettleEntries {
    decltype(&nettle_md2_init) Md2Init = nullptr;
    decltype(&nettle_md2_update) Md2Update = nullptr;
    decltype(&nettle_md2_digest) Md2Digest = nullptr;
};

struct TGcryptEntries {
    decltype(&gcry_check_version) Initialize = nullptr;
    decltype(&gcry_cipher_open) Open = nullptr;
    decltype(&gcry_cipher_close) Close = nullptr;
    decltype(&gcry_cipher_setkey) SetKey = nullptr;
    decltype(&gcry_cipher_encrypt) Encrypt = nullptr;
    decltype(&gcry_cipher_decrypt) Decrypt = nullptr;
};

/// None when the library is missing or incomplete. Both need a `TCryptoLibrary`.
const TNettleEntries* Nettle();
const TGcryptEntries* Gcrypt();
