#include "fuzz/Fuzz.h"
#include "net/UnitDownloadEngine/Addresses.h"
#include "net/UnitDownloadEngine/LinkCapture.h"
#include "net/UnitDownloadEngine/THttpHeader.h"

namespace {

/// However an answer is cut into pieces, it has the same header.
std::string HeaderInPieces(std::string_view answer, std::size_t size) {
    THttpHeaderReader reader;
    for (; !answer.empty(); answer.remove_prefix(std::min(size, answer.size()))) {
        std::string_view piece = answer.substr(0, size);
        if (const std::optional<THttpHeader> header = reader.Read(piece)) {
            return header->Text();
        }
    }
    return {};
}

}  // namespace

void Fuzz(std::string_view input) {
    std::string_view rest = input;
    const std::optional<THttpHeader> header = THttpHeaderReader().Read(rest);
    Require(HeaderInPieces(input, input.size() % 7 + 1) == (header ? header->Text() : ""));
    if (!header) {
        return;
    }
    Require(input == header->Text() + "\r\n\r\n" + std::string(rest));
    if (const std::optional<THttpBody> body = header->Body()) {
        Require(body->Start >= 0 && body->Length.value_or(0) >= 0);
        Require(!body->Total || body->Start + body->Length.value() <= body->Total);
    }
    header->BasicRealm();
    ParseHttpDate(header->Field("Last-Modified"));

    const std::string url = "http://host:81/folder/file.zip";
    const TAddress base = ParseAddress(url).value();
    const std::string link = ResolveLink(base, header->Field("Location"));
    if (const std::optional<TAddress> clean = ParseAddress(WithoutPasswords(link))) {
        Require(!clean->Credentials || clean->Credentials->UserPwd.empty());
    }
    FindNewLink(rest, url, base);
}
