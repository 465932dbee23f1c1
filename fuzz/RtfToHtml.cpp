#include <algorithm>
#include <array>

#include "components/rtf2html.h"
#include "fuzz/Fuzz.h"

namespace {

/// Every "<" of the fragment opens or closes one of the converter's own elements, and no quote or ">" stands outside
/// them: so no text of the input becomes markup.
bool HoldsOnlyItsOwnMarkup(std::string_view html) {
    static constexpr std::array<std::string_view, 15> tags = {"<p>",  "<p ",    "</p>",   "<ul>",    "</ul>",
                                                              "<li>", "</li>",  "<b>",    "</b>",    "<i>",
                                                              "</i>", "<font>", "<font ", "</font>", "<br>"};
    for (std::size_t at = 0; at < html.size(); ++at) {
        if (html[at] == '"' || html[at] == '>') {
            return false;
        }
        if (html[at] == '<') {
            const std::string_view rest = html.substr(at);
            if (std::none_of(tags.begin(), tags.end(), [&](std::string_view tag) { return rest.starts_with(tag); })) {
                return false;
            }
            at = html.find('>', at);
            if (at == std::string_view::npos) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void Fuzz(std::string_view input) {
    std::string html;
    TParserRTF().Convert(input, html);
    Require(HoldsOnlyItsOwnMarkup(html));
}
