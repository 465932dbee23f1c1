#include "signature/UnitOpenSSL/TCryptKey.h"

#include "core/UnitEncode/Base64.h"

std::optional<std::string> TCryptKey::EncryptText(std::string_view text) const {
    const std::optional<std::string> bytes = Encrypt(text);
    return bytes ? std::optional(EncodeBase64Lines(*bytes)) : std::nullopt;
}

std::optional<std::string> TCryptKey::DecryptText(std::string_view base64) const {
    const std::string bytes = DecodeBase64(base64);
    return bytes.empty() && !base64.empty() ? std::nullopt : Decrypt(bytes);
}
