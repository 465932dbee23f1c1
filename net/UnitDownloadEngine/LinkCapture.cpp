#include "net/UnitDownloadEngine/LinkCapture.h"

#include "core/UnitUtils/Strings.h"
#include "platform/system/Paths.h"

namespace {

constexpr std::size_t NotFound = std::string_view::npos;

/// Goes through the quoted texts that hold the mark, and takes the first that leads elsewhere.
std::optional<std::string> FindQuotedLink(std::string_view page, const std::string& mark, std::string_view url,
                                          const TAddress& base) {
    for (std::size_t hit = page.find(mark); hit != NotFound; hit = page.find(mark)) {
        const std::size_t open = page.rfind('"', hit);
        const std::size_t close = page.find('"', hit + mark.size() - 1);
        if (close == NotFound) {
            break;
        }
        if (open != NotFound) {
            if (std::string link = ResolveLink(base, page.substr(open + 1, close - open - 1)); link != url) {
                return link;
            }
        }
        page.remove_prefix(close + 1);
    }
    return std::nullopt;
}

std::optional<std::string> FindRefreshLink(std::string_view page, const TAddress& base) {
    constexpr std::string_view Word = "\"refresh\"";
    const std::size_t refresh = FindText(page, Word);
    std::string_view rest = refresh == NotFound ? "" : page.substr(refresh + Word.size(), 2048);
    std::string_view tag = CutToken(rest, ">");
    const std::size_t url = FindText(tag, "url=");
    if (url == NotFound) {
        return std::nullopt;
    }
    tag.remove_prefix(url + 4);
    return ResolveLink(base, CutToken(tag, "\""));
}

}  // namespace

bool IsHtmlTarget(std::string_view content) {
    return FindText(content.substr(0, 2048), "<html>") != NotFound;
}

std::optional<std::string> FindNewLink(std::string_view page, std::string_view url, const TAddress& base) {
    if (const std::string name = FileNameOf(url); !name.empty()) {
        for (const char ending : {'"', '?'}) {
            if (std::optional<std::string> link = FindQuotedLink(page, name + ending, url, base)) {
                return link;
            }
        }
    }
    return FindRefreshLink(page, base);
}
