#include "signature/UnitLibEay32/TCryptoLibrary.h"

#include "platform/system/Random.h"
#include "signature/UnitLibEay32/Entries.h"
#include "signature/UnitLibEay32/ExtraLibraries.h"

namespace {

constexpr int SeedSize = 5000;

void BindCryptoEntries(TLibrary& library, TCryptoEntries& entries) {
#define BIND_ENTRY(name) library.Bind(entries.name, #name);
    CRYPTO_ENTRY_POINTS(BIND_ENTRY)
#undef BIND_ENTRY
}

bool IsReady(const TLibrary& library) {
    return library.State() == TLibraryState::Ready;
}

/// True when this call has loaded the file. A library that was missing once is not looked for again.
bool LoadOnce(TLibrary& library, const std::string& fileName) {
    return library.State() == TLibraryState::Unloaded && library.Load(fileName);
}

}  // namespace

struct TCryptoLibrary::TBinding {
    TLibrary Library;
    TCryptoEntries Entries;
    OSSL_PROVIDER* LegacyProvider = nullptr;
    bool IsSeeded = false;

    TLibrary NettleLibrary;
    TNettleEntries Nettle;
    TLibrary GcryptLibrary;
    TGcryptEntries Gcrypt;
};

TCryptoLibrary::TCryptoLibrary(std::string defaultFileName)
    : FDefaultFileName(std::move(defaultFileName)), FBinding(std::make_unique<TBinding>()) {
    LoadCryptoLibrary();
}

TCryptoLibrary::~TCryptoLibrary() {
    UnloadCryptoLibrary();
}

void TCryptoLibrary::LoadCryptoLibrary(const std::string& fileName) {
    UnloadCryptoLibrary();
    FBinding->Library.Load(fileName.empty() ? FDefaultFileName : fileName);
    BindCryptoEntries(FBinding->Library, FBinding->Entries);
    if (FBinding->Entries.OpenSSL_version) {
        FVersion = FBinding->Entries.OpenSSL_version(OPENSSL_VERSION);
    }
}

void TCryptoLibrary::UnloadCryptoLibrary() {
    if (FBinding->LegacyProvider) {
        FBinding->Entries.OSSL_PROVIDER_unload(FBinding->LegacyProvider);
    }
    FBinding = std::make_unique<TBinding>();
    FVersion.clear();
}

TLibraryState TCryptoLibrary::CryptoLibraryState() const {
    return FBinding->Library.State();
}

const std::string& TCryptoLibrary::CryptoMissingEntries() const {
    return FBinding->Library.MissingEntries();
}

bool CryptoLibraryReady() {
    if (TCryptoLibrary::Current() && !CryptoIsBound()) {
        TCryptoLibrary::Instance().LoadCryptoLibrary();
    }
    return CryptoIsBound();
}

bool CryptoIsBound() {
    TCryptoLibrary* library = TCryptoLibrary::Current();
    return library && IsReady(library->Binding().Library);
}

const TCryptoEntries& Crypto() {
    return TCryptoLibrary::Instance().Binding().Entries;
}

bool LoadLegacyProvider() {
    OSSL_PROVIDER*& provider = TCryptoLibrary::Instance().Binding().LegacyProvider;
    if (!provider) {
        constexpr int KeepDefaultProvider = 1;
        provider = Crypto().OSSL_PROVIDER_try_load(nullptr, "legacy", KeepDefaultProvider);
    }
    return provider != nullptr;
}

void SeedCryptoRandom() {
    if (!std::exchange(TCryptoLibrary::Instance().Binding().IsSeeded, true)) {
        Crypto().RAND_seed(RandomBytes(SeedSize).data(), SeedSize);
    }
}

const TNettleEntries* Nettle() {
    TLibrary& library = TCryptoLibrary::Instance().Binding().NettleLibrary;
    TNettleEntries& entries = TCryptoLibrary::Instance().Binding().Nettle;
    if (LoadOnce(library, "libnettle.so.8")) {
        library.Bind(entries.Md2Init, "nettle_md2_init");
        library.Bind(entries.Md2Update, "nettle_md2_update");
        library.Bind(entries.Md2Digest, "nettle_md2_digest");
    }
    return IsReady(library) ? &entries : nullptr;
}

const TGcryptEntries* Gcrypt() {
    TLibrary& library = TCryptoLibrary::Instance().Binding().GcryptLibrary;
    TGcryptEntries& entries = TCryptoLibrary::Instance().Binding().Gcrypt;
    if (LoadOnce(library, "libgcrypt.so.20")) {
        library.Bind(entries.Initialize, "gcry_check_version");
        library.Bind(entries.Open, "gcry_cipher_open");
        library.Bind(entries.Close, "gcry_cipher_close");
        library.Bind(entries.SetKey, "gcry_cipher_setkey");
        library.Bind(entries.Encrypt, "gcry_cipher_encrypt");
        library.Bind(entries.Decrypt, "gcry_cipher_decrypt");
    }
    return IsReady(library) && entries.Initialize(nullptr) ? &entries : nullptr;
}
