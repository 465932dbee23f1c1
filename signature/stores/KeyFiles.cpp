#include "signature/stores/KeyFiles.h"

#include "platform/system/Files.h"
#include "signature/UnitLibEay32/Entries.h"
#include "signature/UnitOpenSSL/RsaBlock.h"
#include "signature/stores/TKeyContainer.h"

namespace {

using enum TStoreText;

std::string SignWith(EVP_PKEY* key, std::string_view digestInfo, const std::string& fileName) {
    const auto signature =
        key ? RunRsa(*key, TRsaOperation::PrivateEncrypt, TRsaPadding::Signature, digestInfo) : std::nullopt;
    if (!signature) {
        throw EStoreError(KeyFailed, fileName);
    }
    return *signature;
}

/// The callback is always given: without one the library would ask on the terminal.
TOwned<EVP_PKEY> DecodeKey(std::string_view pem, std::string_view passphrase) {
    const auto supply = [](char* buffer, int size, int, void* text) {
        return static_cast<int>(static_cast<std::string_view*>(text)->copy(buffer, size));
    };
    const TCryptoEntries& crypto = Crypto();
    const auto input = Own(crypto.BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), crypto.BIO_free_all);
    return Own(input ? crypto.PEM_read_bio_PrivateKey(input.get(), nullptr, supply, &passphrase) : nullptr,
               crypto.EVP_PKEY_free);
}

class TPemKey final : public TKeyContainer {
public:
    TPemKey(std::string fileName, const TPemContent& content)
        : FFileName(std::move(fileName)), FBlock(content.KeyBlock), FIsEncrypted(content.KeyIsEncrypted) {}

    std::string Sign(const TCertificate& certificate, std::string_view digestInfo) const override {
        const TOwned<EVP_PKEY> key = FIsEncrypted ? Unlock(certificate.SimpleName()) : DecodeKey(FBlock, {});
        return SignWith(key.get(), digestInfo, FFileName);
    }

private:
    TOwned<EVP_PKEY> Unlock(const std::string& owner) const {
        const TSecret passphrase(PassphraseQuestion, PassphraseDeclined, owner);
        LoadLegacyProvider();
        TOwned<EVP_PKEY> key = DecodeKey(FBlock, passphrase.Text());
        if (!key) {
            throw EStoreError(PassphraseWrong, owner);
        }
        return key;
    }

    std::string FFileName;
    std::string FBlock;
    bool FIsEncrypted;
};

/// A key that the password of its file has already opened.
class TPkcs12Key final : public TKeyContainer {
public:
    TPkcs12Key(std::string fileName, TOwned<EVP_PKEY> key) : FFileName(std::move(fileName)), FKey(std::move(key)) {}

    std::string Sign(const TCertificate&, std::string_view digestInfo) const override {
        return SignWith(FKey.get(), digestInfo, FFileName);
    }

private:
    std::string FFileName;
    TOwned<EVP_PKEY> FKey;
};

/// Takes the object over.
TCertificate ToCertificate(X509* object) {
    const auto owned = Own(object, Crypto().X509_free);
    std::string der(std::max(Crypto().i2d_X509(object, nullptr), 0), '\0');
    unsigned char* cursor = AsBuffer(der);
    Crypto().i2d_X509(object, &cursor);
    return TCertificate(std::move(der));
}

/// Takes both over; either may be missing.
std::vector<TCertificate> ToCertificates(X509* first, STACK_OF(X509) * others) {
    const auto stack = Own(reinterpret_cast<OPENSSL_STACK*>(others), Crypto().OPENSSL_sk_free);
    std::vector<TCertificate> certificates;
    if (first) {
        certificates.push_back(ToCertificate(first));
    }
    while (void* next = stack ? Crypto().OPENSSL_sk_shift(stack.get()) : nullptr) {
        certificates.push_back(ToCertificate(static_cast<X509*>(next)));
    }
    return certificates;
}

TOwned<PKCS12> DecodePkcs12(std::string_view der) {
    const unsigned char* cursor = AsBytes(der);
    return Own(Crypto().d2i_PKCS12(nullptr, &cursor, static_cast<long>(der.size())), Crypto().PKCS12_free);
}

}  // namespace

std::shared_ptr<const TKeyContainer> NewPemKey(const std::string& fileName, const TPemContent& content) {
    return std::make_shared<TPemKey>(fileName, content);
}

TStoredCertificate ReadPkcs12File(const std::string& fileName, const std::string& password) {
    const TOwned<PKCS12> bundle = DecodePkcs12(ReadStoreFile(fileName));
    EVP_PKEY* opened = nullptr;
    X509* owner = nullptr;
    STACK_OF(X509)* others = nullptr;
    LoadLegacyProvider();
    const bool parsed = bundle && Crypto().PKCS12_parse(bundle.get(), password.c_str(), &opened, &owner, &others) == 1;
    TOwned<EVP_PKEY> key = Own(opened, Crypto().EVP_PKEY_free);
    const bool hasKey = key && owner;
    const std::vector<TCertificate> certificates = ToCertificates(owner, others);
    if (!parsed || certificates.empty()) {
        throw EStoreError(Pkcs12Refused, fileName);
    }
    return {certificates.front(), certificates,
            hasKey ? std::make_shared<TPkcs12Key>(fileName, std::move(key)) : nullptr};
}

std::string ReadStoreFile(const std::string& fileName) {
    std::optional<std::string> bytes = ReadFile(fileName);
    if (!bytes) {
        throw EStoreError(FileUnreadable, fileName);
    }
    return std::move(*bytes);
}
