#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class TXmlDoc;

// The question to the update server (docs/formats.md).

namespace updater {

class TChannels;

/// A server that never stops answering, however slowly, would hold the instance guard for good.
inline constexpr std::chrono::minutes AnswerTimeLimit(30);

/// Makes an empty node the request, which describes every channel whose document is valid.
void BuildBag(const TChannels& channels, TXmlDoc& bag);

/// The server for the first language of the request's channels that has one, and otherwise that for "pt". An address in
/// the file wins over the built-in one.
std::string ChooseServer(const TXmlDoc& bag, const std::string& serversFile);

/// Runs the download engine until the answer is there. None when the request fails, or the answer is too slow or large.
std::optional<std::string> PostBag(const TXmlDoc& bag, const std::string& url, std::string_view agent);

}  // namespace updater
