#include "verifier/report/Lines.h"

#include "core/UnitUtils/Strings.h"

namespace verifier {

namespace {

void MakeAlert(TXmlDoc& branch) {
    branch.SetName(ReplaceFirst(branch.Name(), "Valid", "Alert"));
}

}  // namespace

std::unique_ptr<TXmlDoc> NewBranch(std::string word) {
    auto branch = std::make_unique<TXmlDoc>(std::move(word));
    branch->Attribute(ConfigAttribute).Item("Closed").SetAsBoolean(true);
    return branch;
}

bool HasRoom(const TXmlDoc& branch) {
    return branch.ChildCount() < 64;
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
