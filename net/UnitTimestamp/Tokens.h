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

/// What a token for the signer at that position has to stamp: the digest of its signature value. -1 is the last signer.
/// Empty when there is no such signer or digest, or the SignedData is malformed.
std::string SignatureImprint(std::string_view signedData, int signer, std::string_view hashOid);
