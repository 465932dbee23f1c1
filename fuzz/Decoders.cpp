#include "core/UnitEncode/Encodings.h"
#include "fuzz/Fuzz.h"
#include "tests/support/TScriptedPrompts.h"

void Fuzz(std::string_view input) {
    const TScriptedPrompts silence;
    for (int code = 0; code <= static_cast<int>(TEncoding::LenientHex); ++code) {
        TryDecodeText(input, static_cast<TEncoding>(code));
    }
    const auto encoding = static_cast<TEncoding>(input.size() % static_cast<int>(TEncoding::Asn1));
    Require(input.empty() || DecodeText(EncodeString(input, encoding), encoding) == input);
}
