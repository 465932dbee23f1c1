#pragma once

#include <memory>
#include <string_view>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

// Every function of libcrypto that we call, in binding order.
#define CRYPTO_ENTRY_POINTS(ENTRY)      \
    /* set-up */                        \
    ENTRY(OpenSSL_version)              \
    ENTRY(OSSL_PROVIDER_try_load)       \
    ENTRY(OSSL_PROVIDER_unload)         \
    ENTRY(RAND_seed)                    \
    ENTRY(CRYPTO_free)                  \
    /* RSA */                           \
    ENTRY(d2i_PublicKey)                \
    ENTRY(d2i_PrivateKey)               \
    ENTRY(EVP_PKEY_free)                \
    ENTRY(EVP_PKEY_is_a)                \
    ENTRY(EVP_PKEY_get_size)            \
    ENTRY(EVP_PKEY_get_bn_param)        \
    ENTRY(BN_bn2binpad)                 \
    ENTRY(BN_free)                      \
    ENTRY(EVP_PKEY_CTX_new)             \
    ENTRY(EVP_PKEY_CTX_free)            \
    ENTRY(EVP_PKEY_CTX_set_rsa_padding) \
    ENTRY(EVP_PKEY_encrypt_init)        \
    ENTRY(EVP_PKEY_encrypt)             \
    ENTRY(EVP_PKEY_decrypt_init)        \
    ENTRY(EVP_PKEY_decrypt)             \
    ENTRY(EVP_PKEY_sign_init)           \
    ENTRY(EVP_PKEY_sign)                \
    ENTRY(EVP_PKEY_verify_recover_init) \
    ENTRY(EVP_PKEY_verify_recover)      \
    /* ciphers */                       \
    ENTRY(EVP_CIPHER_fetch)             \
    ENTRY(EVP_CIPHER_free)              \
    ENTRY(EVP_CIPHER_CTX_new)           \
    ENTRY(EVP_CIPHER_CTX_free)          \
    ENTRY(EVP_CipherInit_ex)            \
    ENTRY(EVP_CipherUpdate)             \
    ENTRY(EVP_CipherFinal_ex)           \
    /* digests */                       \
    ENTRY(EVP_MD_fetch)                 \
    ENTRY(EVP_MD_free)                  \
    ENTRY(EVP_MD_CTX_new)               \
    ENTRY(EVP_MD_CTX_free)              \
    ENTRY(EVP_DigestInit_ex)            \
    ENTRY(EVP_DigestUpdate)             \
    ENTRY(EVP_DigestFinal_ex)           \
    /* certificates */                  \
    ENTRY(d2i_X509)                     \
    ENTRY(i2d_X509)                     \
    ENTRY(X509_free)                    \
    ENTRY(X509_get_subject_name)        \
    ENTRY(X509_get_issuer_name)         \
    ENTRY(X509_get0_pubkey)             \
    ENTRY(X509_get_extension_flags)     \
    ENTRY(X509_check_issued)            \
    ENTRY(X509_verify)                  \
    ENTRY(X509_get_default_cert_file)   \
    ENTRY(X509_get_default_cert_dir)    \
    ENTRY(X509_NAME_get0_der)           \
    ENTRY(X509_NAME_get_index_by_NID)   \
    ENTRY(X509_NAME_get_entry)          \
    ENTRY(X509_NAME_ENTRY_get_data)     \
    ENTRY(ASN1_STRING_to_UTF8)          \
    /* key files */                     \
    ENTRY(BIO_new_mem_buf)              \
    ENTRY(BIO_free_all)                 \
    ENTRY(PEM_read_bio_PrivateKey)      \
    ENTRY(d2i_PKCS12)                   \
    ENTRY(PKCS12_free)                  \
    ENTRY(PKCS12_parse)                 \
    ENTRY(OPENSSL_sk_shift)             \
    ENTRY(OPENSSL_sk_free)

/// The entry points under their own names, typed from the installed headers; all empty while unbound.
struct TCryptoEntries {
#define DECLARE_ENTRY(name) std::add_pointer_t<decltype(::name)> name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    CRYPTO_ENTRY_POINTS(DECLARE_ENTRY)
#undef DECLARE_ENTRY
};

/// True while every entry point is bound. Unlike `CryptoLibraryReady` it loads nothing.
bool CryptoIsBound();

/// The entry points. Calling one while `CryptoIsBound` is false is a programming error.
const TCryptoEntries& Crypto();

/// Makes the old algorithms available: MD4, Blowfish, single DES, DESX, CAST5 and RC2. False when they cannot be had.
bool LoadLegacyProvider();

/// Stirs bytes of the system's secure generator into the library's. Once for each loading; later calls do nothing.
void SeedCryptoRandom();

/// Owns an object of the library. It carries its own way to be freed, so it may outlive the binding.
template <class T>
using TOwned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
TOwned<T> Own(T* object, void (*release)(T*)) {
    return {object, release};
}

/// A cipher or digest by its name. Only an algorithm that the default provider lacks costs loading the legacy one.
template <class T>
TOwned<T> FetchAlgorithm(T* (*fetch)(OSSL_LIB_CTX*, const char*, const char*), void (*release)(T*), const char* name) {
    T* algorithm = fetch(nullptr, name, nullptr);
    return Own(algorithm || !LoadLegacyProvider() ? algorithm : fetch(nullptr, name, nullptr), release);
}

/// Our text as the unsigned bytes that C libraries take.
inline const unsigned char* AsBytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

inline unsigned char* AsBuffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

inline std::string_view AsText(const unsigned char* bytes, std::size_t count) {
    return {reinterpret_cast<const char*>(bytes), count};
}
