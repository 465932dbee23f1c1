#pragma once

#include <cstdint>
#include <memory>

#include "signature/UnitOpenSSL/TCryptKey.h"

struct evp_pkey_st;

enum class TRsaPaddingMode : std::uint8_t {
    Oaep = 0,  ///< encrypts with the public key, decrypts with the private one
    None = 1,  ///< encrypts with the private key, decrypts with the public one
};

/// An RSA key that works through a message block by block. One refused block fails the whole message.
class TCryptKeyRSA final : public TCryptKey {
public:
    bool IsPrivate = false;  ///< says how `SetKeyText` reads, so set it first
    TRsaPaddingMode PaddingMode = TRsaPaddingMode::Oaep;

    std::optional<std::string> Encrypt(std::string_view bytes) const override;
    std::optional<std::string> Decrypt(std::string_view bytes) const override;
    std::string GetKeyText() const override { return FKeyText; }

    /// Takes the base64 of an RSAPublicKey or RSAPrivateKey (RFC 8017, A.1) of at most 4096 bytes. After a failure the
    /// object has no key.
    bool SetKeyText(std::string_view text) override;

    /// The size of the modulus in bytes; 0 without a key.
    std::size_t Size() const;

private:
    std::string FKeyText;
    std::shared_ptr<evp_pkey_st> FHandle;
};

/// The size of the modulus in bytes; 0 when the key cannot be read.
std::size_t RsaKeySize(std::string_view publicKeyText);

struct TRsaDecryption {
    bool Succeeded = false;
    std::string Text;  ///< the block as upper-case hexadecimal; or "SignatureUnrecognized" or "CryptError"
};

/// Undoes a hexadecimal signature with the public key, and leaves the padding in place for the caller to compare.
TRsaDecryption RsaPublicDecryptText(std::string_view publicKeyText, std::string_view signature);
