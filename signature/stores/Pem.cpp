#include "signature/stores/Pem.h"

#include "core/UnitEncode/Base64.h"
#include "core/UnitUtils/Strings.h"

namespace {

constexpr std::string_view BeginMark = "-----BEGIN ";

std::string Boundary(std::string_view word, std::string_view label) {
    return FormatText("-----%s %s-----", {word, label});
}

void TakeKey(TPemContent& content, std::string_view label, std::string_view body) {
    const bool isEncrypted = label.starts_with("ENCRYPTED") || Trim(body).starts_with("Proc-Type: 4,ENCRYPTED");
    content.HasPlainKey = content.HasPlainKey || !isEncrypted;
    if (content.KeyBlock.empty()) {
        content.KeyBlock = Boundary("BEGIN", label).append(body).append(Boundary("END", label));
        content.KeyIsEncrypted = isEncrypted;
    }
}

}  // namespace

TPemContent ReadPem(std::string_view text) {
    TPemContent content;
    for (CutToken(text, BeginMark); !text.empty() && !content.IsCutShort; CutToken(text, BeginMark)) {
        const std::string_view label = CutToken(text, "-----");
        const std::string_view body = text.substr(0, text.find(Boundary("END", label)));
        if (body.size() == text.size() || body.find(BeginMark) != std::string_view::npos) {
            content.IsCutShort = true;
        } else if (label == "CERTIFICATE" || label == "X509 CERTIFICATE") {
            content.Certificates.emplace_back(DecodeBase64(body));
        } else if (label.ends_with("PRIVATE KEY")) {
            TakeKey(content, label, body);
        }
    }
    return content;
}
