#pragma once

#include <memory>
#include <string>

#include "platform/system/TLibrary.h"
#include "platform/system/TProcessWide.h"

/// OpenSSL's libcrypto, loaded at run time. A program starts without it, and all that needs it then fails softly.
///
/// Making the object loads the file and binds its entry points, and no more. The legacy provider, the seed, nettle and
/// libgcrypt wait until an algorithm asks for them.
class TCryptoLibrary : public TProcessWide<TCryptoLibrary> {
public:
    explicit TCryptoLibrary(std::string defaultFileName = "libcrypto.so.3");
    ~TCryptoLibrary();

    /// Unloads first. An empty name means the default one.
    void LoadCryptoLibrary(const std::string& fileName = {});
    void UnloadCryptoLibrary();

    TLibraryState CryptoLibraryState() const;

    /// What the library says of itself; empty when it did not load.
    const std::string& CryptoLibraryVersion() const { return FVersion; }

    /// The names that a loaded library lacks, in binding order, joined by commas.
    const std::string& CryptoMissingEntries() const;

    /// The entry points, for the crypto and store layers alone (Entries.h).
    struct TBinding;
    TBinding& Binding() { return *FBinding; }

private:
    std::string FDefaultFileName;
    std::string FVersion;
    std::unique_ptr<TBinding> FBinding;
};

/// True when every entry point is bound. Otherwise the default file is tried again first, so that a library installed
/// while the program runs is picked up. False without a `TCryptoLibrary`.
bool CryptoLibraryReady();
