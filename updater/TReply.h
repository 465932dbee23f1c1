#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/UnitXmlDoc/TXmlDoc.h"

namespace updater {

class TChannels;

/// An element or an attribute takes forty times the memory of its shortest text, so the answer's size is no bound.
inline constexpr std::size_t MaxReplyNodes = 200'000;

/// The answer of the update server (docs/formats.md). Anybody on the way may have written it.
class TReply {
public:
    /// A read error is shown in a message. Of a text that is malformed or breaks off, the whole items count.
    explicit TReply(std::string_view text);

    /// Empty when the reply names none.
    const std::string& Delay() const { return FDocument.PeekAttributeText("Delay"); }

    /// Deletes and writes files in the channels' data folders, passing over each item that fails or would lead
    /// elsewhere. Answers the files that are marked to be run. No file that it writes is executable.
    std::vector<std::string> ApplyFiles(const TChannels& channels) const;

private:
    TXmlDoc FDocument;
};

}  // namespace updater
