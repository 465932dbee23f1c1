#include "core/UnitEncode/Encodings.h"

#include <algorithm>
#include <array>

#include "core/TSignatureHooks.h"
#include "core/UnitEncode/Base64.h"
#include "core/UnitEncode/Compression.h"
#include "core/UnitEncode/Escapes.h"
#include "core/UnitEncode/Hex.h"
#include "core/UnitXmlDoc/TXmlDoc.h"

namespace {

using enum TEncoding;

struct TLabel {
    TEncoding Encoding;
    std::string_view Text;
};

/// In the order in which detection tries them.
constexpr std::array<TLabel, 9> Prefixes{{
    {HexBin, "hexbin:/"},
    {HexBin2, "hexbin2:/"},
    {Mime64, "mime64:/"},
    {Asn1, "asn1:/"},
    {Zm, "zm:/"},
    {Zip, "zip:/"},
    {Z113hb, "z113hb:/"},
    {Zhb, "zhb:/"},
    {Cen64, "cen64:"},
}};

constexpr std::array<TLabel, 5> EncTypes{{
    {Xml, "xml"},
    {HexBin, "hexbin"},
    {Zm, "zm"},
    {Mime64, "mime64"},
    {Cen64, "cen64"},
}};

/// Chunked containers may wrap any detected encoding, themselves included. Our own encoders wrap one.
constexpr int MaxWrappings = 4;

std::string_view PrefixOf(TEncoding encoding) {
    const auto* found = std::ranges::find(Prefixes, encoding, &TLabel::Encoding);
    return found == Prefixes.end() ? "" : found->Text;
}

std::string ToCharacterReferences(std::string_view bytes) {
    std::string text;
    AppendCharacterReferences(text, bytes);
    return text;
}

std::string DerToDocument(std::string_view der) {
    const TSignatureHooks* hooks = TSignatureHooks::Current();
    TXmlDoc tree;
    return hooks && hooks->DerToTree(tree, BytesToHex(der)) > 0 ? tree.SaveToString() : std::string();
}

/// Converting a signing request signs with the user's key, which merely decoding somebody's text must never do.
bool AsksForSignature(const TXmlDoc& tree) {
    return tree.Name() == "SIGNEDDATA" || std::ranges::any_of(tree.Children(), AsksForSignature);
}

std::optional<std::string> DocumentToDer(std::string_view text) {
    const TSignatureHooks* hooks = TSignatureHooks::Current();
    TXmlDoc tree;
    tree.LoadFromString(text);
    const std::optional<std::string> der = hooks && !AsksForSignature(tree) ? hooks->TreeToDer(tree) : std::nullopt;
    return der ? std::optional(HexToBytes(*der)) : std::nullopt;
}

std::string FromLenientHex(std::string_view text) {
    std::string digits(text);
    KeepHexDigits(digits);
    return HexToBytes(digits);
}

std::string EncodePayload(std::string_view bytes, TEncoding encoding) {
    switch (encoding) {
    case Cen64: return EncodeCen64(bytes);
    case HexBin:
    case Hex: return BytesToHex(bytes);
    case Xml: return ToCharacterReferences(bytes);
    case Zip: return EncodeString(DeflateChunks(bytes), HexBin);
    case Zhb: return EncodeString(DeflateChunks(bytes), HexBin2);
    case HexBin2: return EncodeHashEscapes(bytes);
    case Base64: return EncodeBase64Lines(bytes);
    case Mime64: return EncodeBase64(bytes);
    case ZlibBase64: return EncodeBase64Lines(Deflate(bytes));
    case Zm: return EncodeString(Deflate(bytes), Mime64);
    case Z113hb: return EncodeString(Deflate(bytes), HexBin2);
    case Asn1:
    case Asn1Document: return DerToDocument(bytes);
    default: return {};
    }
}

std::optional<std::string> Decode(std::string_view text, TEncoding encoding, int wrappings);

/// The bytes of the encoding that an outer prefix promises.
std::string Unwrap(std::string_view payload, TEncoding inner, int wrappings) {
    std::optional<std::string> bytes = wrappings < MaxWrappings ? Decode(payload, inner, wrappings + 1) : std::nullopt;
    if (!bytes) {
        throw EDecodeError("An encoded text does not hold what its prefix promises.");
    }
    return std::move(*bytes);
}

std::optional<std::string> DecodePayload(std::string_view payload, TEncoding encoding, int wrappings) {
    switch (encoding) {
    case Cen64: return DecodeCen64(payload);
    case HexBin:
    case Hex: return HexToBytes(payload);
    case Xml: return DecodeCharacterReferences(payload);
    case Zip:
    case Zhb: return InflateChunks(Unwrap(payload, Detect, wrappings));
    case HexBin2: return DecodeHashEscapes(payload);
    case Base64:
    case Mime64: return DecodeBase64(payload);
    case ZlibBase64: return Inflate(DecodeBase64(payload));
    case Zm: return Inflate(Unwrap(payload, Mime64, wrappings));
    case Z113hb: return Inflate(Unwrap(payload, HexBin2, wrappings));
    case Asn1:
    case Asn1Document: return DocumentToDer(payload);
    case LenientHex: return FromLenientHex(payload);
    default: return std::nullopt;
    }
}

/// "cen64:" counts with its pad digit and slash: something must follow those.
bool HasPayload(std::string_view afterPrefix, TEncoding encoding) {
    if (encoding == Cen64) {
        const std::size_t slash = afterPrefix.find('/');
        return slash != std::string_view::npos && slash + 1 < afterPrefix.size();
    }
    return !afterPrefix.empty() || PrefixOf(encoding).empty();
}

std::optional<std::string> Decode(std::string_view text, TEncoding encoding, int wrappings) {
    if (encoding == Detect) {
        const auto* found =
            std::ranges::find_if(Prefixes, [text](const TLabel& p) { return text.starts_with(p.Text); });
        return found == Prefixes.end() ? std::nullopt : Decode(text, found->Encoding, wrappings);
    }
    const std::string_view prefix = PrefixOf(encoding);
    if (!text.starts_with(prefix) || !HasPayload(text.substr(prefix.size()), encoding)) {
        return std::nullopt;
    }
    return DecodePayload(text.substr(prefix.size()), encoding, wrappings);
}

}  // namespace

std::string EncodeString(std::string_view bytes, TEncoding encoding) {
    if (encoding == Detect) {
        encoding = HexBin2;
    }
    if (bytes.empty() && (encoding == Cen64 || encoding == HexBin || encoding == HexBin2)) {
        return {};
    }
    return std::string(PrefixOf(encoding)) + EncodePayload(bytes, encoding);
}

std::string EncodeStream(std::span<const unsigned char> bytes, TEncoding encoding) {
    return EncodeString({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, encoding);
}

std::optional<std::string> DecodeText(std::string_view text, TEncoding encoding) {
    return Decode(text, encoding, 0);
}

std::optional<std::string> TryDecodeText(std::string_view text, TEncoding encoding) try {
    return DecodeText(text, encoding);
} catch (const EDecodeError&) {
    return std::nullopt;
}

std::string DecodeString(std::string_view text, TEncoding encoding) {
    return DecodeText(text, encoding).value_or("");
}

std::string RecodeText(std::string_view text, TEncoding from, TEncoding to) {
    const std::optional<std::string> bytes = DecodeText(text, from);
    return bytes ? EncodeString(*bytes, to) : std::string();
}

bool NamesEncoding(std::string_view encType) {
    return std::ranges::find(EncTypes, encType, &TLabel::Text) != EncTypes.end();
}

std::optional<std::string> EncodeByEncType(std::string_view text, std::string_view encType, TDirection direction) {
    const auto* found = std::ranges::find(EncTypes, encType, &TLabel::Text);
    if (found == EncTypes.end()) {
        return std::string(text);
    }
    if (direction == TDirection::Encode) {
        return EncodeString(text, found->Encoding);
    }
    return TryDecodeText(text, found->Encoding);
}
