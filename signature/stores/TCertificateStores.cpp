#include "signature/stores/TCertificateStores.h"

#include "signature/stores/TMachineRoots.h"
#include "signature/stores/TTokenModules.h"

TCertificateStores::TCertificateStores()
    : FMachineRoots(std::make_unique<TMachineRoots>()), FTokens(std::make_unique<TTokenModules>()) {}

TCertificateStores::~TCertificateStores() = default;
