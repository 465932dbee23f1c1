#include "verifier/report/Lines.h"

#include "core/UnitUtils/Strings.h"

namespace verifier {

namespace {

void MakeAlert(TXmlDoc& branch) {
    branch.SetName(ReplaceFirst(branch.Name(), "Valid", "Alert"));
}

}  // namespace

TXmlDoc& AddBranch(TXmlDoc& parent, std::string word) {
    TXmlDoc& branch = parent.AddChild(std::move(word));
    branch.Attribute(ConfigAttribute).Item("Closed").SetAsBoolean(true);
    return branch;
}

void SetValueAsName(TXmlDoc& line, std::string text) {
    if (!text.empty()) {
        line.Attribute(ConfigAttribute).AddChild("ValueAsName");
        line.SetText(std::move(text));
    }
}

bool IsAlert(const TXmlDoc& branch) {
    return branch.Name().ends_with("Alert");
}

TXmlDoc& AddReason(TXmlDoc& branch, std::string word) {
    MakeAlert(branch);
    return branch.AddChild(std::move(word));
}

void Escalate(const TXmlDoc& branch) {
    if (IsAlert(branch)) {
        MakeAlert(*branch.Parent());
    }
}

}  // namespace verifier
