#include "signature/UnitOpenSSL/TCryptKeyPassword.h"

#include <cstring>

#include "core/UnitEncode/Base64.h"
#include "platform/system/Random.h"

TCryptKeyPassword::~TCryptKeyPassword() {
    explicit_bzero(FKey.data(), FKey.size());
}

void TCryptKeyPassword::SetCipher(TCipherId cipher) {
    FCipher = cipher;
    NewKey();
}

void TCryptKeyPassword::NewKey() {
    FKey = RandomBytes(CipherKeySize);
}

std::optional<std::string> TCryptKeyPassword::Encrypt(std::string_view bytes) const {
    return Process(bytes, TCipherDirection::Encrypt);
}

std::optional<std::string> TCryptKeyPassword::Decrypt(std::string_view bytes) const {
    return Process(bytes, TCipherDirection::Decrypt);
}

std::string TCryptKeyPassword::GetKeyText() const {
    return EncodeBase64Lines(FKey);
}

bool TCryptKeyPassword::SetKeyText(std::string_view text) {
    return DecodeBase64(text).copy(FKey.data(), FKey.size()) > 0;
}

std::optional<std::string> TCryptKeyPassword::Process(std::string_view bytes, TCipherDirection direction) const {
    const TCipher cipher = CipherById(FCipher);
    return cipher ? cipher(FKey, bytes, direction) : std::nullopt;
}
