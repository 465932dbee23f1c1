#include "net/UnitBroker/THandshake.h"

#include <vector>

#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Random.h"
#include "signature/UnitLibEay32/TCryptoLibrary.h"

namespace {

std::string KeyAsHex(std::string_view keyText) {
    return RecodeText(keyText, TEncoding::Base64, TEncoding::Hex);
}

void LoadKey(std::optional<TCryptKeyRSA>& key, std::string_view keyText) {
    if (keyText.empty() || !CryptoLibraryReady() || !key.emplace().SetKeyText(keyText)) {
        key.reset();
    }
}

}  // namespace

void THandshake::Begin(TConnectionSecurity mode, std::string_view serverKey) {
    const bool canEncrypt = CryptoLibraryReady();
    if (!canEncrypt && mode == TConnectionSecurity::Secure) {
        FState = THandshakeState::Failed;
        return;
    }
    FMode = canEncrypt ? mode : TConnectionSecurity::None;
    FExpectedIdentity = serverKey.empty() ? std::nullopt : std::optional(KeyAsHex(serverKey));
    FState = THandshakeState::AwaitingWelcome;
}

std::string THandshake::AnswerWelcome(std::string_view welcome) {
    TXmlDoc offer;
    offer.TryLoadFromString(welcome);
    LoadServerKeys(offer.Peek("Server"));
    const TXmlDoc& encryption = offer.Peek("Encryption");

    TXmlDoc answer("StartSession");
    answer.SetAttributeText("Status", "OK");
    FSessionKey.reset();
    if (const std::optional<TCipherId> cipher = ChooseCipher(encryption)) {
        FSessionKey.emplace().SetCipher(*cipher);
        answer.SetAttributeText("Encryption", std::string(CipherName(*cipher)));
        answer.SetAttributeText("Key", FSessionKey->GetKeyText());
    } else if (FMode == TConnectionSecurity::Secure || encryption.PeekAttributeText("Mode") == "Required") {
        answer.SetAttributeText("Status", "Failed");
        FState = THandshakeState::Failed;
    }
    return answer.SaveToString();
}

void THandshake::LoadServerKeys(const TXmlDoc& server) {
    const std::string_view identity = server.PeekAttributeText("ID");
    const bool isExpected = !FExpectedIdentity || *FExpectedIdentity == KeyAsHex(identity);
    LoadKey(FIdentityKey, isExpected ? identity : "");
    LoadKey(FConnectionKey, server.PeekAttributeText("Key"));
}

/// None without the service's keys, as the session key would then travel in the clear.
std::optional<TCipherId> THandshake::ChooseCipher(const TXmlDoc& encryption) const {
    if (!HasServerKeys() || FMode == TConnectionSecurity::None || encryption.PeekAttributeText("Mode") == "None") {
        return std::nullopt;
    }
    std::vector<TCipherId> known;
    for (const TXmlDoc& offered : encryption.Children()) {
        if (const std::optional<TCipherId> cipher = CipherIdByName(offered.Name())) {
            known.push_back(*cipher);
        }
    }
    return known.empty() ? std::nullopt : std::optional(known[RandomBelow(static_cast<int>(known.size()))]);
}

void THandshake::Conclude(bool accepted) {
    if (!accepted) {
        FState = THandshakeState::Failed;
    } else {
        FState = FSessionKey ? THandshakeState::Session : THandshakeState::Plain;
    }
}

TProtection THandshake::ProtectionFor(bool secure) const {
    if (FState == THandshakeState::Session) {
        return TProtection::Session;
    }
    const bool wanted = FState == THandshakeState::AwaitingWelcome || (FState == THandshakeState::Plain && secure);
    return wanted && HasServerKeys() ? TProtection::Server : TProtection::None;
}

std::optional<std::string> THandshake::Protect(std::string_view text, TProtection protection) const {
    if (protection == TProtection::None) {
        return std::string(text);
    }
    if (protection == TProtection::Session) {
        return FSessionKey ? FSessionKey->EncryptText(text) : std::nullopt;
    }
    const std::optional<std::string> inner = FConnectionKey ? FConnectionKey->EncryptText(text) : std::nullopt;
    return inner && FIdentityKey ? FIdentityKey->EncryptText(*inner) : std::nullopt;
}

/// Only the service can undo its own keys.
std::optional<std::string> THandshake::Unprotect(std::string_view text, TProtection protection) const {
    if (protection == TProtection::None) {
        return std::string(text);
    }
    return protection == TProtection::Session && FSessionKey ? FSessionKey->DecryptText(text) : std::nullopt;
}
