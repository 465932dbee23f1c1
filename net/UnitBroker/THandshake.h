#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/UnitBroker/Frames.h"
#include "net/UnitBroker/States.h"
#include "signature/UnitOpenSSL/TCryptKeyPassword.h"
#include "signature/UnitOpenSSL/TCryptKeyRSA.h"

class TXmlDoc;

enum class THandshakeState {
    Plain = 0,
    AwaitingWelcome = 1,  ///< and then the acknowledgement of our answer to it
    Session = 2,
    Failed = 3,
};

/// The client's side of a connection's security: what has been agreed, and the keys that protect its packets.
class THandshake {
public:
    /// With a key, which is base64, only a service of that identity gets a session.
    void Begin(TConnectionSecurity mode, std::string_view serverKey);

    THandshakeState State() const { return FState; }

    /// Takes the service's keys, chooses a cipher, and answers the text of the "StartSession" message, which holds the
    /// session key. The handshake fails here when either side insists on a cipher and there is none.
    std::string AnswerWelcome(std::string_view welcome);

    /// Ends the handshake by the service's answer to "StartSession".
    void Conclude(bool accepted);

    /// What the next packet gets. Without a session, a message that asks to be secure gets the service's keys.
    TProtection ProtectionFor(bool secure) const;

    // None when a key is missing or refuses the text.
    std::optional<std::string> Protect(std::string_view text, TProtection protection) const;
    std::optional<std::string> Unprotect(std::string_view text, TProtection protection) const;

private:
    void LoadServerKeys(const TXmlDoc& server);
    bool HasServerKeys() const { return FIdentityKey && FConnectionKey; }
    std::optional<TCipherId> ChooseCipher(const TXmlDoc& encryption) const;

    THandshakeState FState = THandshakeState::Plain;
    TConnectionSecurity FMode = TConnectionSecurity::None;
    std::optional<std::string> FExpectedIdentity;  ///< hexadecimal
    std::optional<TCryptKeyRSA> FIdentityKey;
    std::optional<TCryptKeyRSA> FConnectionKey;
    std::optional<TCryptKeyPassword> FSessionKey;
};
