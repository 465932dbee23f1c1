#pragma once

#include <string>
#include <string_view>

#include "signature/stores/Messages.h"

class TCertificate;

/// The place of a certificate's private key. It is locked, except during `Sign`.
class TKeyContainer {
public:
    virtual ~TKeyContainer() = default;

    /// Pads and signs a DigestInfo (RFC 8017, 9.2), asking the user at most once. Raises EStoreError.
    virtual std::string Sign(const TCertificate& certificate, std::string_view digestInfo) const = 0;
};

/// A passphrase or PIN from the user, which is wiped when it goes out of scope.
class TSecret {
public:
    /// Raises EStoreError with the second text when the user declines.
    TSecret(TStoreText question, TStoreText declined, std::string_view subject);
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;
    ~TSecret();

    std::string_view Text() const { return FText; }

private:
    std::string FText;
};
