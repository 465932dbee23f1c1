#include "signature/UnitAsn1/DerFiles.h"

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"
#include "core/UnitUtils/TextFiles.h"
#include "core/UnitXmlDoc/TXmlDoc.h"
#include "platform/system/Files.h"
#include "signature/UnitAsn1/Der.h"
#include "signature/UnitAsn1/Kinds.h"

namespace {

constexpr std::string_view SequenceStart = "30";
constexpr std::string_view Dashes = "-----";

}  // namespace

std::string PemToDerHex(std::string_view text) {
    for (const std::string_view delimiter : {Dashes, std::string_view("BEGIN"), Dashes}) {
        CutToken(text, delimiter);
    }
    return RecodeText(CutToken(text, Dashes), TEncoding::Base64, TEncoding::Hex);
}

void NormalizeDerHex(std::string& text) {
    if (!text.starts_with(SequenceStart)) {
        text = PemToDerHex(text);
    }
}

std::optional<std::string> LoadDerFile(const std::string& fileName) {
    std::optional<std::string> der = LoadFileAsEncodedText(fileName, TEncoding::Hex);
    if (der && !der->starts_with(SequenceStart)) {
        der = HexToBytes(*der);
        NormalizeDerHex(*der);
    }
    return der;
}

/// Reading the octets themselves spares the hexadecimal of the whole file.
std::unique_ptr<TXmlDoc> LoadDerTree(const std::string& fileName) try {
    std::optional<std::string> file = ReadFile(fileName);
    if (!file) {
        return nullptr;
    }
    if (file->starts_with(static_cast<char>(SequenceTag))) {
        return ReadDerBytes(*file);
    }
    NormalizeDerHex(*file);
    return ReadDer(*file);
} catch (const std::bad_alloc&) {
    return nullptr;
}
