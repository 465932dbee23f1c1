#include "core/UnitParser.h"

#include <algorithm>

#include "platform/system/Files.h"
#include "platform/system/TAtomicFile.h"

namespace {

constexpr std::uint64_t WriteBufferSize = 256 * 1024;

}  // namespace

void TGenericParser::SkipWhile(const TCharSet& set) {
    while (CurrentIn(set)) {
        ++FCursor;
    }
}

void TGenericParser::SkipUntil(const TCharSet& set) {
    while (HasMore() && !set.Contains(FInput[FCursor])) {
        ++FCursor;
    }
}

void TGenericParser::Advance(std::int64_t count) {
    if (HasMore()) {
        const auto behind = static_cast<std::int64_t>(FCursor);
        const auto ahead = static_cast<std::int64_t>(FInput.size() - FCursor);
        FCursor = static_cast<std::size_t>(behind + std::clamp(count, -behind, ahead));
    }
}

std::string_view TGenericParser::GetToken() const {
    return HasMore() && FCursor > FMark ? FInput.substr(FMark, FCursor - FMark) : std::string_view();
}

std::optional<std::string_view> TGenericParser::Take(std::uint64_t count) {
    if (count > FInput.size() - FCursor) {
        return std::nullopt;
    }
    const std::string_view bytes = FInput.substr(FCursor, count);
    FCursor += count;
    return bytes;
}

void TGenericParser::SetInput(std::string_view input) {
    FInput = input;
    FMark = FCursor = 0;
    FReserved = 0;
}

void TStringParser::Attach(std::string_view text) {
    FTarget = nullptr;
    SetInput(text);
}

void TStringParser::Attach(std::string* variable) {
    FTarget = variable;
    SetInput(*variable);
}

void TStringParser::BeginWrite() {
    FTarget->clear();
    FTarget->reserve(Reserved());
    SetInput({});
}

bool TStreamParser::Attach(const std::string& fileName) {
    std::optional<std::string> bytes = ReadFile(fileName);
    const bool wasRead = bytes.has_value();
    FBuffer = std::move(bytes).value_or("");
    SetInput(FBuffer);
    return wasRead;
}

void TStreamParser::BeginWrite() {
    FBuffer.clear();
    FBuffer.reserve(std::min(Reserved(), WriteBufferSize));
    SetInput({});
}

void TStreamParser::Write(std::string_view text) {
    if (FBuffer.size() + text.size() <= WriteBufferSize) {
        FBuffer.append(text);
        return;
    }
    Flush();
    FTarget->Write(text);
}

void TStreamParser::Flush() {
    FTarget->Write(FBuffer);
    FBuffer.clear();
}
