#include "signature/stores/TTokenModules.h"

#include <algorithm>

#include <p11-kit/p11-kit.h>

#include "core/UnitUtils/Strings.h"
#include "platform/system/TLibrary.h"
#include "signature/stores/TTokenKey.h"

namespace {

struct TP11KitEntries {
    decltype(&p11_kit_modules_load) LoadAll = nullptr;
    decltype(&p11_kit_modules_release) ReleaseAll = nullptr;
    decltype(&p11_kit_module_get_flags) GetFlags = nullptr;
    decltype(&p11_kit_module_initialize) Initialize = nullptr;
    decltype(&p11_kit_module_finalize) Finalize = nullptr;
};

/// PKCS#11 pads its texts with blanks.
template <std::size_t Size>
std::string Unpadded(const unsigned char (&field)[Size]) {
    return std::string(Trim({reinterpret_cast<const char*>(field), Size}));
}

std::vector<CK_SLOT_ID> OccupiedSlotsOf(CK_FUNCTION_LIST& module) {
    CK_ULONG count = 0;
    if (module.C_GetSlotList(CK_TRUE, nullptr, &count) != CKR_OK || count == 0) {
        return {};
    }
    std::vector<CK_SLOT_ID> slots(count);
    const bool listed = module.C_GetSlotList(CK_TRUE, slots.data(), &count) == CKR_OK;
    slots.resize(listed ? std::min(count, slots.size()) : 0);
    return slots;
}

void AddTokensOf(CK_FUNCTION_LIST& module, std::vector<TToken>& tokens) {
    for (const CK_SLOT_ID slot : OccupiedSlotsOf(module)) {
        CK_TOKEN_INFO info{};
        if (module.C_GetTokenInfo(slot, &info) == CKR_OK && (info.flags & CKF_TOKEN_INITIALIZED) != 0) {
            tokens.push_back({&module, slot, info.flags, {Unpadded(info.label), Unpadded(info.serialNumber)}});
        }
    }
}

}  // namespace

class TTokenModules::TLoadedModules {
public:
    TLoadedModules() {
        FAll = Bind() ? FKit.LoadAll(nullptr, 0) : nullptr;
        for (CK_FUNCTION_LIST** module = FAll; module && *module; ++module) {
            // The trust module only mirrors the machine's roots. A module that fails to start has no tokens for us.
            if ((FKit.GetFlags(*module) & P11_KIT_MODULE_TRUSTED) == 0 && FKit.Initialize(*module) == CKR_OK) {
                FStarted.push_back(*module);
            }
        }
    }

    ~TLoadedModules() {
        std::ranges::for_each(FStarted, FKit.Finalize);
        if (FAll) {
            FKit.ReleaseAll(FAll);
        }
    }

    const std::vector<CK_FUNCTION_LIST*>& Started() const { return FStarted; }

private:
    bool Bind() {
        FLibrary.Load("libp11-kit.so.0");
        FLibrary.Bind(FKit.LoadAll, "p11_kit_modules_load");
        FLibrary.Bind(FKit.ReleaseAll, "p11_kit_modules_release");
        FLibrary.Bind(FKit.GetFlags, "p11_kit_module_get_flags");
        FLibrary.Bind(FKit.Initialize, "p11_kit_module_initialize");
        FLibrary.Bind(FKit.Finalize, "p11_kit_module_finalize");
        return FLibrary.State() == TLibraryState::Ready;
    }

    TLibrary FLibrary;
    TP11KitEntries FKit;
    CK_FUNCTION_LIST** FAll = nullptr;
    std::vector<CK_FUNCTION_LIST*> FStarted;
};

TTokenModules::TTokenModules() = default;
TTokenModules::~TTokenModules() = default;

std::vector<TToken> TTokenModules::PresentTokens() {
    if (!FModules) {
        FModules = std::make_unique<TLoadedModules>();
    }
    std::vector<TToken> tokens;
    for (CK_FUNCTION_LIST* module : FModules->Started()) {
        AddTokensOf(*module, tokens);
    }
    return tokens;
}

std::optional<TToken> TTokenModules::FindToken(const TTokenName& name) {
    const std::vector<TToken> tokens = PresentTokens();
    const auto found = std::ranges::find(tokens, name, &TToken::Name);
    return found == tokens.end() ? std::nullopt : std::optional(*found);
}

TStoreContent TTokenModules::ReadCertificates() {
    TStoreContent content;
    for (const TToken& token : PresentTokens()) {
        AddCertificates(content, token);
    }
    return content;
}

std::optional<std::string> TTokenModules::RemovedTokenOf(const std::string& thumbprint) {
    const auto seen = FLastSeenOn.find(thumbprint);
    return seen == FLastSeenOn.end() || FindToken(seen->second) ? std::nullopt : std::optional(seen->second.Label);
}

void TTokenModules::Release() {
    FModules.reset();
}

void TTokenModules::AddCertificates(TStoreContent& content, const TToken& token) try {
    const TTokenSession session(token);
    const std::vector<CK_OBJECT_HANDLE> objects = session.Find(CKO_CERTIFICATE);
    std::vector<TCertificate> all;
    std::ranges::transform(objects, std::back_inserter(all),
                           [&](CK_OBJECT_HANDLE object) { return TCertificate(session.Attribute(object, CKA_VALUE)); });
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].IsWellFormed() && !all[i].IsCa()) {
            const auto key = std::make_shared<TTokenKey>(token.Name, session.Attribute(objects[i], CKA_ID));
            content.Certificates.push_back({all[i], all, key});
            FLastSeenOn[all[i].Thumbprint()] = token.Name;
        }
    }
} catch (const EStoreError& error) {
    content.Problems.emplace_back(error.what());
}
