#include "signature/UnitOpenSSL/RsaBlock.h"

#include "signature/UnitLibEay32/Entries.h"

namespace {

struct TSteps {
    int (*Begin)(EVP_PKEY_CTX*);
    int (*Run)(EVP_PKEY_CTX*, unsigned char* output, std::size_t* outputSize, const unsigned char* input, std::size_t);
};

TSteps StepsOf(TRsaOperation operation) {
    const TCryptoEntries& crypto = Crypto();
    switch (operation) {
    case TRsaOperation::PublicEncrypt: return {crypto.EVP_PKEY_encrypt_init, crypto.EVP_PKEY_encrypt};
    case TRsaOperation::PrivateDecrypt: return {crypto.EVP_PKEY_decrypt_init, crypto.EVP_PKEY_decrypt};
    case TRsaOperation::PrivateEncrypt: return {crypto.EVP_PKEY_sign_init, crypto.EVP_PKEY_sign};
    default: return {crypto.EVP_PKEY_verify_recover_init, crypto.EVP_PKEY_verify_recover};
    }
}

int CodeOf(TRsaPadding padding) {
    switch (padding) {
    case TRsaPadding::Oaep: return RSA_PKCS1_OAEP_PADDING;
    case TRsaPadding::Signature: return RSA_PKCS1_PADDING;
    default: return RSA_NO_PADDING;
    }
}

}  // namespace

std::optional<std::string> RunRsa(EVP_PKEY& key, TRsaOperation operation, TRsaPadding padding, std::string_view block) {
    if (!CryptoIsBound()) {
        return std::nullopt;
    }
    if (operation != TRsaOperation::PublicDecrypt) {
        SeedCryptoRandom();  // for padding and blinding; checking a signature needs neither
    }
    const TCryptoEntries& crypto = Crypto();
    const auto [begin, run] = StepsOf(operation);
    const auto context = Own(crypto.EVP_PKEY_CTX_new(&key, nullptr), crypto.EVP_PKEY_CTX_free);
    std::size_t size = std::max(crypto.EVP_PKEY_get_size(&key), 0);
    std::string output(size, '\0');
    if (!context || begin(context.get()) != 1 ||
        crypto.EVP_PKEY_CTX_set_rsa_padding(context.get(), CodeOf(padding)) != 1 ||
        run(context.get(), AsBuffer(output), &size, AsBytes(block), block.size()) != 1 || size > output.size()) {
        return std::nullopt;
    }
    output.resize(size);
    return output;
}
