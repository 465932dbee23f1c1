#include "signature/UnitOpenSSL/TCryptKeyRSA.h"

#include <algorithm>

#include "core/TCharSet.h"
#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Hex.h"
#include "signature/UnitLibEay32/Entries.h"
#include "signature/UnitOpenSSL/RsaBlock.h"

namespace {

using enum TRsaOperation;
using TKeyHandle = std::shared_ptr<EVP_PKEY>;

constexpr std::size_t MaxKeyBytes = 4096;
constexpr std::size_t OaepOverhead = 42;

TKeyHandle ReadRsaKeyText(std::string_view text, decltype(TCryptoEntries::d2i_PublicKey) decoder) {
    const std::string der = DecodeBase64(text);
    if (der.empty() || der.size() > MaxKeyBytes) {
        return {};
    }
    const unsigned char* cursor = AsBytes(der);
    TKeyHandle key = Own(decoder(EVP_PKEY_RSA, nullptr, &cursor, long(der.size())), Crypto().EVP_PKEY_free);
    return key && Crypto().EVP_PKEY_is_a(key.get(), "RSA") ? key : nullptr;
}

TKeyHandle ReadRsaPublicKey(std::string_view text) {
    return CryptoIsBound() ? ReadRsaKeyText(text, Crypto().d2i_PublicKey) : nullptr;
}

TKeyHandle ReadRsaPrivateKey(std::string_view text) {
    return CryptoIsBound() ? ReadRsaKeyText(text, Crypto().d2i_PrivateKey) : nullptr;
}

std::size_t SizeOf(const TKeyHandle& key) {
    return key && CryptoIsBound() ? std::max(Crypto().EVP_PKEY_get_size(key.get()), 0) : 0;
}

std::optional<std::string> RunBlocks(const TKeyHandle& key, TRsaOperation operation, TRsaPadding padding,
                                     std::string_view input, std::size_t blockSize) {
    std::string output;
    for (std::size_t start = 0; start < input.size(); start += blockSize) {
        const std::optional<std::string> block = RunRsa(*key, operation, padding, input.substr(start, blockSize));
        if (!block) {
            return std::nullopt;
        }
        output += *block;
    }
    return output;
}

bool IsWholeHex(std::string_view text) {
    return !text.empty() && text.size() % 2 == 0 &&
           std::ranges::all_of(text, [](char c) { return HexDigits.Contains(c); });
}

}  // namespace

std::optional<std::string> TCryptKeyRSA::Encrypt(std::string_view bytes) const {
    if (PaddingMode == TRsaPaddingMode::Oaep && Size() > OaepOverhead) {
        return RunBlocks(FHandle, PublicEncrypt, TRsaPadding::Oaep, bytes, Size() - OaepOverhead);
    }
    if (PaddingMode == TRsaPaddingMode::None && Size() > 0 && IsPrivate) {
        return RunBlocks(FHandle, PrivateEncrypt, TRsaPadding::None, bytes, Size());
    }
    return std::nullopt;
}

std::optional<std::string> TCryptKeyRSA::Decrypt(std::string_view bytes) const {
    const std::size_t size = Size();
    if (size == 0 || bytes.size() % size != 0) {
        return std::nullopt;
    }
    switch (PaddingMode) {
    case TRsaPaddingMode::Oaep: return RunBlocks(FHandle, PrivateDecrypt, TRsaPadding::Oaep, bytes, size);
    case TRsaPaddingMode::None: return RunBlocks(FHandle, PublicDecrypt, TRsaPadding::None, bytes, size);
    default: return std::nullopt;
    }
}

bool TCryptKeyRSA::SetKeyText(std::string_view text) {
    FKeyText = text;
    FHandle = IsPrivate ? ReadRsaPrivateKey(FKeyText) : ReadRsaPublicKey(FKeyText);
    return FHandle != nullptr;
}

std::size_t TCryptKeyRSA::Size() const {
    return SizeOf(FHandle);
}

std::size_t RsaKeySize(std::string_view publicKeyText) {
    return SizeOf(ReadRsaPublicKey(publicKeyText));
}

TRsaDecryption RsaPublicDecryptText(std::string_view publicKeyText, std::string_view signature) {
    if (!IsWholeHex(signature)) {
        return {false, "SignatureUnrecognized"};
    }
    const TKeyHandle key = ReadRsaPublicKey(publicKeyText);
    const auto block = key ? RunRsa(*key, PublicDecrypt, TRsaPadding::None, HexToBytes(signature)) : std::nullopt;
    return block ? TRsaDecryption{true, BytesToHex(*block)} : TRsaDecryption{false, "CryptError"};
}
