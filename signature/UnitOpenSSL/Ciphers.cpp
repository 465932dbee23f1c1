#include "signature/UnitOpenSSL/Ciphers.h"

#include <algorithm>
#include <array>
#include <climits>

#include "signature/UnitLibEay32/Entries.h"
#include "signature/UnitLibEay32/ExtraLibraries.h"

namespace {

struct TCipherRow {
    std::string_view Name;
    const char* OpenSslName = nullptr;
    int IdeaMode = GCRY_CIPHER_MODE_NONE;  ///< for the rows without an OpenSSL name
};

/// In the order of the ids.
constexpr std::array<TCipherRow, CipherCount> CipherTable{{
    {"BlowfishCBC", "BF-CBC"},
    {"BlowfishECB", "BF-ECB"},
    {"BlowfishOFB", "BF-OFB"},
    {"DESCBC", "DES-CBC"},
    {"DESECB", "DES-ECB"},
    {"DESOFB", "DES-OFB"},
    {"DES2CBC", "DES-EDE-CBC"},
    {"DES2ECB", "DES-EDE-ECB"},
    {"DES2OFB", "DES-EDE-OFB"},
    {"DES3CBC", "DES-EDE3-CBC"},
    {"DES3ECB", "DES-EDE3-ECB"},
    {"DES3OFB", "DES-EDE3-OFB"},
    {"DESXCBC", "DESX-CBC"},
    {"IDEACBC", nullptr, GCRY_CIPHER_MODE_CBC},
    {"IDEAECB", nullptr, GCRY_CIPHER_MODE_ECB},
    {"IDEAOFB", nullptr, GCRY_CIPHER_MODE_OFB},
    {"CAST5CBC", "CAST5-CBC"},
    {"CAST5ECB", "CAST5-ECB"},
    {"CAST5OFB", "CAST5-OFB"},
    {"AES128CBC", "AES-128-CBC"},
    {"AES128ECB", "AES-128-ECB"},
    {"AES128OFB", "AES-128-OFB"},
    {"AES192CBC", "AES-192-CBC"},
    {"AES192ECB", "AES-192-ECB"},
    {"AES192OFB", "AES-192-OFB"},
    {"AES256CBC", "AES-256-CBC"},
    {"AES256ECB", "AES-256-ECB"},
    {"AES256OFB", "AES-256-OFB"},
}};

constexpr std::size_t IdeaKeySize = 16;
constexpr std::size_t IdeaBlockSize = 8;

const TCipherRow* RowOf(TCipherId id) {
    const std::size_t position = static_cast<std::size_t>(id) & 0x7F;
    return position < CipherTable.size() ? &CipherTable[position] : nullptr;
}

std::optional<std::string> ProcessWithOpenSsl(const EVP_CIPHER* cipher, std::string_view key, std::string_view message,
                                              TCipherDirection direction) {
    if (!CryptoIsBound() || key.size() < CipherKeySize || message.size() > INT_MAX - EVP_MAX_BLOCK_LENGTH) {
        return std::nullopt;
    }
    const TCryptoEntries& crypto = Crypto();
    const auto context = Own(crypto.EVP_CIPHER_CTX_new(), crypto.EVP_CIPHER_CTX_free);
    const std::array<unsigned char, EVP_MAX_IV_LENGTH> zeroVector{};
    std::string output(message.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int body = 0;
    int tail = 0;
    const bool done =
        context &&
        crypto.EVP_CipherInit_ex(context.get(), cipher, nullptr, AsBytes(key), zeroVector.data(), int(direction)) ==
            1 &&
        crypto.EVP_CipherUpdate(context.get(), AsBuffer(output), &body, AsBytes(message), int(message.size())) == 1 &&
        crypto.EVP_CipherFinal_ex(context.get(), AsBuffer(output) + body, &tail) == 1;
    output.resize(body + tail);
    return done ? std::optional(std::move(output)) : std::nullopt;
}

// libgcrypt leaves the padding (RFC 5652, 6.3) to its caller.

std::string WithPadding(std::string_view message) {
    const std::size_t count = IdeaBlockSize - message.size() % IdeaBlockSize;
    return std::string(message).append(count, static_cast<char>(count));
}

std::optional<std::string> WithoutPadding(std::string message) {
    const std::size_t count = message.empty() ? 0 : static_cast<unsigned char>(message.back());
    if (count == 0 || count > IdeaBlockSize || !message.ends_with(std::string(count, message.back()))) {
        return std::nullopt;
    }
    message.resize(message.size() - count);
    return message;
}

/// Works in place, from the vector of zeros that a new handle has.
bool RunIdea(int mode, std::string_view key, std::string& blocks, TCipherDirection direction) {
    const TGcryptEntries* gcrypt = CryptoIsBound() ? Gcrypt() : nullptr;
    gcry_cipher_hd_t opened = nullptr;
    if (!gcrypt || key.size() < CipherKeySize || gcrypt->Open(&opened, GCRY_CIPHER_IDEA, mode, 0) != 0) {
        return false;
    }
    const auto handle = Own(opened, gcrypt->Close);
    const auto run = direction == TCipherDirection::Encrypt ? gcrypt->Encrypt : gcrypt->Decrypt;
    return gcrypt->SetKey(handle.get(), key.data(), IdeaKeySize) == 0 &&
           run(handle.get(), blocks.data(), blocks.size(), nullptr, 0) == 0;
}

std::optional<std::string> ProcessWithIdea(int mode, std::string_view key, std::string_view message,
                                           TCipherDirection direction) {
    const bool isPadded = mode != GCRY_CIPHER_MODE_OFB;
    const bool encrypts = direction == TCipherDirection::Encrypt;
    std::string blocks = isPadded && encrypts ? WithPadding(message) : std::string(message);
    if (!RunIdea(mode, key, blocks, direction)) {
        return std::nullopt;
    }
    return isPadded && !encrypts ? WithoutPadding(std::move(blocks)) : std::move(blocks);
}

TCipher OpenSslCipher(const char* name) {
    const std::shared_ptr cipher = FetchAlgorithm(Crypto().EVP_CIPHER_fetch, Crypto().EVP_CIPHER_free, name);
    if (!cipher) {
        return {};
    }
    return [cipher](auto... arguments) { return ProcessWithOpenSsl(cipher.get(), arguments...); };
}

TCipher IdeaCipher(int mode) {
    if (!Gcrypt()) {
        return {};
    }
    return [mode](auto... arguments) { return ProcessWithIdea(mode, arguments...); };
}

}  // namespace

std::optional<TCipherId> CipherIdByName(std::string_view name) {
    const auto* found = std::ranges::find(CipherTable, name, &TCipherRow::Name);
    return found == CipherTable.end() ? std::nullopt : std::optional(TCipherId(found - CipherTable.begin()));
}

std::string_view CipherName(TCipherId id) {
    const TCipherRow* row = RowOf(id);
    return row ? row->Name : "";
}

TCipher CipherById(TCipherId id) {
    const TCipherRow* row = RowOf(id);
    if (!row || !CryptoIsBound()) {
        return {};
    }
    if (row->OpenSslName) {
        return OpenSslCipher(row->OpenSslName);
    }
    return IdeaCipher(row->IdeaMode);
}
