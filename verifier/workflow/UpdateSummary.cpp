#include "verifier/workflow/UpdateSummary.h"

#include <algorithm>
#include <set>

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace verifier {

namespace {

TText TextOf(std::string_view action) {
    if (action == "AddCertificate") {
        return TText::AddedCertificates;
    }
    if (action == "AddCRL") {
        return TText::AddedCrls;
    }
    return action == "UpdateCRL" ? TText::UpdatedCrls : TText::OtherResources;
}

/// A line for each kind of action, in the order in which the kinds first occurred.
std::string ListActions(const std::vector<std::string>& actions, const TMainTexts& texts) {
    std::string list;
    std::set<std::string_view> listed;
    for (const std::string& action : actions) {
        if (listed.insert(action).second) {
            const std::string count = std::to_string(std::ranges::count(actions, action));
            list += texts.Format(TText::SummaryItem, {texts.Format(TextOf(action), {count})});
        }
    }
    return list;
}

}  // namespace

std::string BuildUpdateMessage(const TUpdateSummary& update, const TXmlDoc& report, const TMainTexts& texts) {
    const bool hasExceptions = report.Peek("Header\\Exceptions").HasChildren();
    if (update.Download == update.FailDownload) {
        return texts[TText::CannotDownload];
    }
    if (!update.Actions.empty()) {
        return texts[TText::Updated] + ListActions(update.Actions, texts) +
               texts[hasExceptions ? TText::UpdatedInPart : TText::UpdatedInFull];
    }
    if (!hasExceptions) {
        return texts[TText::NothingToUpdate];
    }
    return texts[update.FailDownload > 0 ? TText::SomeInaccessible : TText::SeemsUpToDate];
}

}  // namespace verifier
