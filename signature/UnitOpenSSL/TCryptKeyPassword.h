#pragma once

#include "signature/UnitOpenSSL/Ciphers.h"
#include "signature/UnitOpenSSL/TCryptKey.h"

/// A random key of 32 bytes for one of the symmetric ciphers; at first for the cipher with id 0.
class TCryptKeyPassword final : public TCryptKey {
public:
    TCryptKeyPassword() { SetCipher(TCipherId{0}); }
    ~TCryptKeyPassword() override;

    TCipherId Cipher() const { return FCipher; }

    /// Also draws a new key.
    void SetCipher(TCipherId cipher);
    void NewKey();

    std::optional<std::string> Encrypt(std::string_view bytes) const override;
    std::optional<std::string> Decrypt(std::string_view bytes) const override;

    /// The cipher is no part of the text.
    std::string GetKeyText() const override;

    /// A text of fewer than 32 bytes leaves the rest of the key as it was.
    bool SetKeyText(std::string_view text) override;

private:
    std::optional<std::string> Process(std::string_view bytes, TCipherDirection direction) const;

    TCipherId FCipher{};
    std::string FKey;
};
