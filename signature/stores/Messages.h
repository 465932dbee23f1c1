#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// What the stores say to the user: in Portuguese when that is the resource centre's language, and else in English.
// The subject of a text is a file, a certificate or a token.

enum class TStoreText {
    FileUnreadable,
    FileDamaged,
    DataDamaged,
    KeyExposed,
    Pkcs12Refused,
    KeyNotRsa,
    KeyMismatch,
    KeyFailed,
    PassphraseQuestion,
    PassphraseDeclined,
    PassphraseWrong,
    PinQuestion,
    PinDeclined,
    PinWrong,
    PinLocked,
    TokenRemoved,
    TokenHasNoKey,
    TokenFailed,  ///< with the token's reason as the detail
};

std::string StoreText(TStoreText text, std::string_view subject, std::string_view detail = {});

/// A failure that the user should hear of. It never leaves the store layer.
class EStoreError : public std::runtime_error {
public:
    EStoreError(TStoreText text, std::string_view subject, std::string_view detail = {})
        : std::runtime_error(StoreText(text, subject, detail)) {}
};
