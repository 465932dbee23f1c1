#include "signer/workflow/Policies.h"

#include <algorithm>

#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/Unicode.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace signer {
namespace {

bool IsExhausted(const TXmlDoc& commitment, std::string_view usedIds) {
    const int max = commitment.PeekAttribute("Max").GetAsInteger();
    return max != 0 && CountListItems(usedIds, commitment.PeekAttributeText("ID"), ",") >= max;
}

bool IsListed(std::string_view caption, std::string_view list) {
    return std::ranges::any_of(SplitList(list, ","),
                               [caption](std::string_view item) { return AnsiSameText(item, caption); });
}

const TXmlDoc* FindCommitment(const TXmlDoc& policy, std::string_view caption) {
    for (const TXmlDoc& commitment : policy.Children()) {
        if (AnsiSameText(commitment.PeekAttributeText("Caption"), caption)) {
            return &commitment;
        }
    }
    return nullptr;
}

}  // namespace

int FindCosignPolicy(const TXmlDoc& catalogue, std::string_view usedPolicyIds) {
    if (CountListItems(usedPolicyIds, "", ",") != 1) {
        return -1;
    }
    for (int position = 0; position < catalogue.ChildCount(); ++position) {
        if (catalogue.Peek(position).PeekAttributeText("ID") == usedPolicyIds) {
            return position;
        }
    }
    return -1;
}

std::string PolicyReference(const TXmlDoc& policy) {
    std::string reference = policy.PeekAttributeText("ID");
    AppendWithSeparator(reference, policy.PeekAttributeText("HashInfo"), ",");
    return reference;
}

std::string OfferedCommitments(const TXmlDoc& policy, std::string_view usedIds) {
    std::string captions;
    for (const TXmlDoc& commitment : policy.Children()) {
        if (!IsExhausted(commitment, usedIds)) {
            AppendWithSeparator(captions, commitment.PeekAttributeText("Caption"), ",");
        }
    }
    return captions;
}

TCommitmentChoice ResolveCommitments(const TXmlDoc& policy, std::string_view offered, std::string_view chosen) {
    std::string ids;
    for (const std::string_view item : SplitList(chosen, ",")) {
        const std::string_view caption = Trim(item);
        if (caption.empty()) {
            continue;
        }
        const TXmlDoc* commitment = FindCommitment(policy, caption);
        if (!commitment || !IsListed(caption, offered)) {
            return {.Unknown = std::string(caption)};
        }
        AppendWithSeparator(ids, commitment->PeekAttributeText("ID"), ",");
    }
    return {.Ids = ids};
}

}  // namespace signer
