#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A key that enciphers and deciphers. Every operation answers none, or false, when it fails; none raises.
class TCryptKey {
public:
    TCryptKey() = default;
    TCryptKey(const TCryptKey&) = delete;
    TCryptKey& operator=(const TCryptKey&) = delete;
    virtual ~TCryptKey() = default;

    virtual std::optional<std::string> Encrypt(std::string_view bytes) const = 0;
    virtual std::optional<std::string> Decrypt(std::string_view bytes) const = 0;

    /// The key as base64.
    virtual std::string GetKeyText() const = 0;

    /// False when the text holds no key.
    virtual bool SetKeyText(std::string_view text) = 0;

    /// `Encrypt`, with the result as base64 in lines; and the way back.
    std::optional<std::string> EncryptText(std::string_view text) const;
    std::optional<std::string> DecryptText(std::string_view base64) const;
};
