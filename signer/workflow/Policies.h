#pragma once

#include <string>
#include <string_view>

class TXmlDoc;

// The policy catalogue (docs/formats.md) has a child for each policy, and that has one for each commitment type. All
// lists here are comma lists.

namespace signer {

/// The position of the policy that a co-signature has to follow: the one that a file's signatures name, when they name
/// a policy once in all. Otherwise, or when the catalogue lacks it, -1.
int FindCosignPolicy(const TXmlDoc& catalogue, std::string_view usedPolicyIds);

/// The policy as a signing request names it: its identifier and, when known, the digest of its terms.
std::string PolicyReference(const TXmlDoc& policy);

/// The captions of the commitment types, without those that a file's signatures carry as often as is allowed.
std::string OfferedCommitments(const TXmlDoc& policy, std::string_view usedIds = {});

struct TCommitmentChoice {
    std::string Ids;
    std::string Unknown;  ///< the first caption that is not on offer; empty when all are
};

/// Looks up what the user has chosen or typed, in their order and in any letter case.
TCommitmentChoice ResolveCommitments(const TXmlDoc& policy, std::string_view offered, std::string_view chosen);

}  // namespace signer
