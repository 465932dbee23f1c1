#include "updater/TReply.h"

#include <tuple>

#include "core/UnitEncode/Base64.h"
#include "core/UnitParser.h"
#include "core/UnitXmlDoc/TextForm.h"
#include "platform/system/Files.h"
#include "platform/system/Prompts.h"
#include "platform/system/TAtomicFile.h"
#include "updater/TChannels.h"

namespace updater {

namespace {

bool IsMarked(const TXmlDoc& item, std::string_view flag) {
    return item.PeekAttribute(flag).GetAsBoolean();
}

std::optional<std::string> PathOf(const TXmlDoc& item, const TChannels& channels) {
    const std::string& name = item.PeekAttributeText("Name");
    const auto folder = IsPlainName(name) ? channels.DataFolder(item.PeekAttributeText("Channel")) : std::nullopt;
    return folder ? std::optional(*folder + name) : std::nullopt;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    TAtomicFile file(path, TAtomicFile::Foreign);
    file.Write(bytes);
    std::ignore = file.Commit();
}

/// An update takes the old file's place in one step. Deleting that first would only lose it when writing fails.
void ChangeFile(const std::string& path, const TXmlDoc& item) {
    if (IsMarked(item, "Update")) {
        IsMarked(item, "Binary") ? WriteFile(path, DecodeBase64(item.Text())) : WriteFile(path, item.Text());
    } else if (IsMarked(item, "Delete")) {
        DeleteFile(path);
    }
}

}  // namespace

TReply::TReply(std::string_view text) {
    TStringParser scanner;
    scanner.Attach(text);
    std::vector<const TXmlDoc*> unfinished;
    try {
        ReadElement(FDocument, scanner, unfinished, MaxReplyNodes);
    } catch (const EXmlReadError& error) {
        ShowMessageBox(error.what());
    }
    // Half an item would put half a file in the place of a whole one, or delete what it was to replace.
    for (const TXmlDoc* element : unfinished) {
        FDocument.Item("Files").DeleteNode(element);
    }
}

std::vector<std::string> TReply::ApplyFiles(const TChannels& channels) const {
    std::vector<std::string> runList;
    for (const TXmlDoc& item : FDocument.Peek("Files").Children()) {
        if (const std::optional<std::string> path = PathOf(item, channels)) {
            ChangeFile(*path, item);
            if (IsMarked(item, "Shell") && FileExists(*path)) {
                runList.push_back(*path);
            }
        }
    }
    return runList;
}

}  // namespace updater
