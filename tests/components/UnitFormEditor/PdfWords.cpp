#include "tests/components/UnitFormEditor/PdfWords.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "tests/support/Commands.h"

std::vector<std::vector<TPdfWord>> PdfWords(const std::string& file) {
    const std::string html = OutputOf({"pdftotext", "-bbox", file, "-"});
    static const std::regex tag(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<std::vector<TPdfWord>> pages;
    for (auto found = std::sregex_iterator(html.begin(), html.end(), tag); found != std::sregex_iterator(); ++found) {
        const std::smatch& match = *found;
        if (!match[1].matched) {
            pages.emplace_back();
        } else if (!pages.empty()) {
            const QPointF topLeft(std::stod(match[1]), std::stod(match[2]));
            const QPointF bottomRight(std::stod(match[3]), std::stod(match[4]));
            pages.back().push_back({match[5], QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

const TPdfWord& WordOn(const std::vector<TPdfWord>& page, const std::string& text) {
    const auto found = std::ranges::find(page, text, &TPdfWord::Text);
    return found != page.end() ? *found : throw std::runtime_error("the page lacks the word " + text);
}

bool HasWord(const std::vector<TPdfWord>& page, const std::string& text) {
    return std::ranges::find(page, text, &TPdfWord::Text) != page.end();
}
