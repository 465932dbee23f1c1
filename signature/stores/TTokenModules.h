#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "signature/stores/TCertificate.h"
#include "signature/stores/TTokenSession.h"

/// The PKCS#11 modules that are registered with p11-kit. Starting a card's module can take seconds, so they are loaded
/// on first use and then kept; no session and no login outlasts a call. Without p11-kit there are no tokens.
class TTokenModules {
public:
    TTokenModules();
    ~TTokenModules();

    std::optional<TToken> FindToken(const TTokenName& name);

    /// The end-entity certificates of every token. Each counts as having a key, since keys are hidden before the login.
    TStoreContent ReadCertificates();

    /// The label of the token on which the certificate was last seen, when that token is no longer present.
    std::optional<std::string> RemovedTokenOf(const std::string& thumbprint);

    /// Makes the next use start the modules afresh: some notice a new reader or token in no other way.
    void Release();

private:
    class TLoadedModules;

    std::vector<TToken> PresentTokens();
    void AddCertificates(TStoreContent& content, const TToken& token);

    std::unique_ptr<TLoadedModules> FModules;
    std::map<std::string, TTokenName> FLastSeenOn;
};
