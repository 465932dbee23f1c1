#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The test that a timestamp token passes before it is added to a signature, whoever has sent it. DER is hexadecimal.

/// What a token was asked to stamp.
struct TTimestampQuery {
    std::string HashOid;
    std::string HashHex;
    std::optional<std::int64_t> Nonce;
};

/// True for a whole, unaltered token with this imprint and, when there is one, this nonce (RFC 3161, 2.2). Whether its
/// authority deserves trust is left to verification, which has the revocation lists.
bool TokenAnswers(std::string_view token, const TTimestampQuery& query);

/// As `TokenAnswers`, for a token over the last signature of a SignedData, made with a digest of the sender's choice.
/// That is the signature to which `AddTimestampTokenToDer` adds it.
bool TokenStampsSignedData(std::string_view token, std::string_view signedData);

/// The signature value of the signer at that position, where -1 is the last. Empty when there is no such signer, or the
/// SignedData is malformed.
std::string SignatureValueOf(std::string_view signedData, int signer);
