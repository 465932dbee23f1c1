#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/UnitXmlDoc/TXmlDoc.h"

// The nodes of a report list. A branch is one that has a verdict: its name ends in "Valid" or "Alert".

namespace verifier {

/// The attribute whose children say how a line is shown: `Closed`, `ValueAsName`, `ValueMacros` and `Image`.
inline constexpr std::string_view ConfigAttribute = "_config";

/// A branch that is shown collapsed.
std::unique_ptr<TXmlDoc> NewBranch(std::string word);

/// False once a branch has far more lines than a real signature or certificate gives. What a file can repeat without
/// end is left out from then on; reasons never are.
bool HasRoom(const TXmlDoc& branch);

/// Has the line show that text, unless it is empty, in place of its caption.
void SetValueAsName(TXmlDoc& line, std::string text);

bool IsAlert(const TXmlDoc& branch);

/// Makes the branch an alert, and adds the line that says why.
TXmlDoc& AddReason(TXmlDoc& branch, std::string word);

/// When the branch is an alert, its parent becomes one too.
void Escalate(const TXmlDoc& branch);

}  // namespace verifier
