#include "signature/UnitOpenSSL/TCryptHash.h"

#include <array>
#include <functional>

#include "core/UnitEncode/Hex.h"
#include "signature/UnitLibEay32/Entries.h"
#include "signature/UnitLibEay32/ExtraLibraries.h"

namespace {

/// OpenSSL's names, in the order of `TDigestKind`.
constexpr std::array DigestNames{"MD5", "SHA1", "MD2", "MD4", "SHA224", "SHA256", "SHA384", "SHA512", "RIPEMD160"};

/// Hands a message over, in as many pieces as it likes.
using TMessage = std::function<void(const std::function<void(std::string_view piece)>& take)>;

std::optional<std::string> DigestWithOpenSsl(const char* name, const TMessage& message) {
    const TCryptoEntries& crypto = Crypto();
    const auto algorithm = FetchAlgorithm(crypto.EVP_MD_fetch, crypto.EVP_MD_free, name);
    const auto context = Own(crypto.EVP_MD_CTX_new(), crypto.EVP_MD_CTX_free);
    if (!algorithm || !context || crypto.EVP_DigestInit_ex(context.get(), algorithm.get(), nullptr) != 1) {
        return std::nullopt;
    }
    bool tookAll = true;
    message([&](std::string_view piece) {
        tookAll = tookAll && crypto.EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
    });
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    if (!tookAll || crypto.EVP_DigestFinal_ex(context.get(), digest.data(), &size) != 1) {
        return std::nullopt;
    }
    return BytesToHex(AsText(digest.data(), size));
}

std::optional<std::string> DigestWithMd2(const TMessage& message) {
    const TNettleEntries* nettle = Nettle();
    if (!nettle) {
        return std::nullopt;
    }
    md2_ctx context{};
    nettle->Md2Init(&context);
    message([&](std::string_view piece) { nettle->Md2Update(&context, piece.size(), AsBytes(piece)); });
    std::string digest(MD2_DIGEST_SIZE, '\0');
    nettle->Md2Digest(&context, digest.size(), AsBuffer(digest));
    return BytesToHex(digest);
}

std::optional<std::string> Digest(TDigestKind kind, const TMessage& message) {
    const auto position = static_cast<std::size_t>(kind);
    if (position >= DigestNames.size() || !CryptoIsBound()) {
        return std::nullopt;
    }
    return kind == TDigestKind::Md2 ? DigestWithMd2(message) : DigestWithOpenSsl(DigestNames[position], message);
}

}  // namespace

std::optional<std::string> TCryptHash::DigestStream(std::string_view bytes) const {
    return Digest(Kind, [bytes](const auto& take) { take(bytes); });
}

std::optional<std::string> TCryptHash::DigestHex(std::span<const std::string_view> pieces) const {
    return Digest(Kind, [pieces](const auto& take) {
        for (const std::string_view hex : pieces) {
            DecodeHexInPieces(hex, take);
        }
    });
}

std::string HashText(std::string_view text, TDigestKind kind) {
    return TCryptHash{kind}.DigestText(text).value_or("");
}

std::string HashEncodedText(std::string_view text, TDigestKind kind, TEncoding encoding) {
    if (encoding == TEncoding::Hex) {
        return text.size() < 2 ? "" : TCryptHash{kind}.DigestHex(text).value_or("");
    }
    const std::string bytes = TryDecodeText(text, encoding).value_or("");
    return bytes.empty() ? "" : HashText(bytes, kind);
}
