#include "net/UnitBroker/Frames.h"

#include <algorithm>
#include <array>

#include "core/UnitEncode/Encodings.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Prompts.h"

namespace {

constexpr std::array<std::string_view, 3> ProtectionNames{"None", "Server", "Session"};
constexpr std::size_t MaxLengthDigits = 16;

/// A name is held, compared and sent back, and needs no more than a letter and a number.
constexpr std::size_t MaxNameSize = 256;

void Expect(bool holds, const char* breach) {
    if (!holds) {
        throw EBrokerProtocolError(breach);
    }
}

/// Decoding a damaged "asn1:/" text shows a message box, which no peer shall be able to cause.
class TNoPrompts final : public TPrompts {
    TMessageButton ShowMessage(const std::string&, TMessageKind, const TMessageOptions&) override {
        return TMessageButton::Ok;
    }
    std::optional<std::string> AskSecret(const std::string&) override { return std::nullopt; }
};

std::optional<std::string> DecodeByPrefix(std::string_view payload) {
    const TNoPrompts silence;
    return TryDecodeText(payload, TEncoding::Detect);
}

int ReadNumber(const std::string& text, int fallback, int least, int most) {
    const int number = text.empty() ? fallback : ParseInteger(text).value_or(-1);
    Expect(number >= least && number <= most, "A packet's part number or total is out of range.");
    return number;
}

TProtection ProtectionNamed(std::string_view name) {
    const auto* const found = std::ranges::find(ProtectionNames, name);
    return found == ProtectionNames.end() ? TProtection::None : TProtection(found - ProtectionNames.begin());
}

std::optional<TPacket> ReadPacket(std::string_view text) {
    Expect(text.size() <= MaxPacketSize, "A packet inflates to too much.");
    TXmlDoc element;
    if (!element.TryLoadFromString(text) || element.PeekAttributeText("Msg").empty()) {
        return std::nullopt;
    }
    Expect(element.PeekAttributeText("Msg").size() <= MaxNameSize, "A message's name is too long.");
    Expect(element.Text().size() <= MaxPacketSize, "A packet's text inflates to too much.");
    const int total = ReadNumber(element.PeekAttributeText("Total"), 1, 1, MaxPartsPerMessage);
    return TPacket{.Msg = element.PeekAttributeText("Msg"),
                   .Part = ReadNumber(element.PeekAttributeText("Part"), 0, 0, total),
                   .Total = total,
                   .Security = ProtectionNamed(element.PeekAttributeText("Security")),
                   .Text = element.Text()};
}

/// The length that leads a frame; none while its full stop has yet to arrive.
std::optional<std::size_t> CutLength(std::string_view& bytes) {
    const std::size_t digits = std::min(bytes.find_first_not_of("0123456789"), bytes.size());
    Expect(digits <= MaxLengthDigits, "A frame's length has no end.");
    if (digits == bytes.size()) {
        return std::nullopt;
    }
    const std::size_t length = ParseInt64(bytes.substr(0, digits)).value_or(0);
    Expect(bytes[digits] == '.' && length > 0, "A frame does not begin with its length.");
    Expect(length <= MaxPacketSize, "A frame is too long.");
    bytes.remove_prefix(digits + 1);
    return length;
}

}  // namespace

std::string BuildFrame(TPacket packet) {
    TXmlDoc element("Packet");
    element.SetAttributeText("Msg", std::move(packet.Msg));
    element.Attribute("Part").SetAsInteger(packet.Part);
    element.Attribute("Total").SetAsInteger(packet.Total);
    element.SetAttributeText("Security", std::string(ProtectionNames.at(static_cast<std::size_t>(packet.Security))));
    if (packet.Security == TProtection::None) {
        element.SetEncType("mime64");
    }
    element.SetText(std::move(packet.Text));
    const std::string text = element.SaveToString();
    return std::to_string(text.size()) + '.' + text;
}

void TFrameReader::Append(std::string_view bytes) {
    FBuffer.erase(0, std::exchange(FConsumed, 0));
    FOverflowed = FOverflowed || FBuffer.size() + bytes.size() > MaxBacklogSize;
    if (!FOverflowed) {
        FBuffer += bytes;
    }
}

std::optional<TPacket> TFrameReader::Next() {
    Expect(!FOverflowed, "Too much has arrived unread.");
    for (std::string_view payload = CutFrame(); !payload.empty(); payload = CutFrame()) {
        const std::optional<std::string> decoded = DecodeByPrefix(payload);
        if (std::optional<TPacket> packet = ReadPacket(decoded ? *decoded : payload)) {
            return packet;
        }
    }
    return std::nullopt;
}

/// Empty until a whole frame is there.
std::string_view TFrameReader::CutFrame() {
    std::string_view rest = std::string_view(FBuffer).substr(FConsumed);
    const std::optional<std::size_t> length = CutLength(rest);
    if (!length || rest.size() < *length) {
        return {};
    }
    FConsumed = FBuffer.size() - rest.size() + *length;
    return rest.substr(0, *length);
}
