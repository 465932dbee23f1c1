#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/UnitEncode/EDecodeError.h"

/// The text forms in which bytes travel inside documents. Any other number encodes to nothing and decodes nothing.
enum class TEncoding {
    Detect = 0,         ///< decodes by the prefix; encodes as HexBin2
    Cen64 = 1,          ///< "cen64:"
    HexBin = 2,         ///< "hexbin:/" and hexadecimal
    Xml = 3,            ///< character references
    Zip = 4,            ///< "zip:/" and HexBin of compressed chunks
    Zhb = 5,            ///< "zhb:/" and HexBin2 of compressed chunks
    HexBin2 = 6,        ///< "hexbin2:/" and the bytes, six of them escaped
    Base64 = 7,         ///< in lines of 76; the form of keys
    Mime64 = 8,         ///< "mime64:/" and base64 on one line
    ZlibBase64 = 9,     ///< Base64 of a zlib stream
    Zm = 10,            ///< "zm:/" and Mime64 of a zlib stream
    Z113hb = 11,        ///< "z113hb:/" and HexBin2 of a zlib stream
    Hex = 12,           ///< upper-case hexadecimal; the form of DER, digests and signatures
    Asn1 = 13,          ///< "asn1:/" and the document text of the DER tree
    Asn1Document = 14,  ///< the same without the prefix
    LenientHex = 15,    ///< decodes hexadecimal in any case, with any separators; encodes to nothing
};

std::string EncodeString(std::string_view bytes, TEncoding encoding);
std::string EncodeStream(std::span<const unsigned char> bytes, TEncoding encoding);

/// None when the text lacks the encoding's prefix or has nothing behind it. Raises EDecodeError when what stands behind
/// the right prefix is malformed.
std::optional<std::string> DecodeText(std::string_view text, TEncoding encoding);

/// As `DecodeText`, but a malformed text gives none too.
std::optional<std::string> TryDecodeText(std::string_view text, TEncoding encoding);

/// As `DecodeText`, with empty bytes in place of none.
std::string DecodeString(std::string_view text, TEncoding encoding);

/// Empty when `DecodeText` gives none.
std::string RecodeText(std::string_view text, TEncoding from, TEncoding to);

enum class TDirection { Encode, Decode };

/// Encodes or decodes a node's text by the name in its `_enctype`: "xml", "hexbin", "zm", "mime64" or "cen64". Any
/// other name leaves the text as it is. None when it does not decode.
std::optional<std::string> EncodeByEncType(std::string_view text, std::string_view encType, TDirection direction);

/// True when `_enctype` names one of the encodings that EncodeByEncType knows.
bool NamesEncoding(std::string_view encType);
