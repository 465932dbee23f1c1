#pragma once

#include <memory>
#include <string>

#include "platform/system/TProcessWide.h"

class TMachineRoots;
class TTokenModules;

/// What the operations of UnitCAPICOM.h share between calls: the error text, and what is slow to load. It never holds
/// a key, a passphrase or a PIN. Making it loads nothing; make it after the `TCryptoLibrary`.
class TCertificateStores : public TProcessWide<TCertificateStores> {
public:
    TCertificateStores();
    ~TCertificateStores();

    /// The messages of the current operation, joined by ", ".
    std::string CapicomLastError;

    TMachineRoots& MachineRoots() { return *FMachineRoots; }
    TTokenModules& Tokens() { return *FTokens; }

private:
    std::unique_ptr<TMachineRoots> FMachineRoots;
    std::unique_ptr<TTokenModules> FTokens;
};
