#include "core/UnitVersion.h"

#include <algorithm>
#include <charconv>

#include "core/UnitUtils/Strings.h"

namespace {

/// Keeps a mistyped width from making a huge text.
constexpr std::size_t MaxWidth = 255;

/// Removes and answers a directive, or else one character.
std::string_view CutFormatToken(std::string_view& format) {
    const std::size_t last = format.front() == '%' ? format.find_first_of("aAdDiItT") : 0;
    const std::string_view token = last == std::string_view::npos ? format : format.substr(0, last + 1);
    format.remove_prefix(token.size());
    return token;
}

std::size_t CutWidth(std::string_view& text) {
    std::size_t width = 0;
    text.remove_prefix(std::from_chars(text.data(), text.data() + text.size(), width).ptr - text.data());
    return std::min(width, MaxWidth);
}

std::string Padding(const std::string& text, std::size_t width, char c) {
    return std::string(std::max(width, text.size()) - text.size(), c);
}

/// By a directive of the form %[-][width][.digits]d. One of another form is copied.
std::string AsDecimal(unsigned number, std::string_view directive) {
    std::string_view rest = directive.substr(1);
    const bool alignLeft = CutChar(rest, '-');
    const std::size_t width = CutWidth(rest);
    const std::size_t leastDigits = CutChar(rest, '.') ? CutWidth(rest) : 0;
    if (rest.size() != 1) {
        return std::string(directive);
    }
    std::string text = std::to_string(number);
    text.insert(0, Padding(text, leastDigits, '0'));
    return text.insert(alignLeft ? text.size() : 0, Padding(text, width, ' '));
}

/// `first` is 'a' or 'A'.
std::string AsLetter(unsigned number, char first) {
    if (number == 0) {
        return {};
    }
    return {number > 26 ? '?' : static_cast<char>(first + number - 1)};
}

class TVersionWriter {
public:
    explicit TVersionWriter(const TVersionNumbers& numbers) : FNumbers(numbers) {}

    void Write(std::string_view token) {
        switch (token.front() == '%' ? token.back() : '\0') {
        case 'd':
        case 'D':
        case 'a':
        case 'A': WriteNumber(NextNumber(), token); break;
        case 'i': NextNumber(); break;
        case 't':
        case 'T': FCut = FText.size(); break;
        default: FText += token;
        }
    }

    std::string Text() const { return FText.substr(0, FCut); }

private:
    unsigned NextNumber() { return FTaken < FNumbers.size() ? FNumbers[FTaken++] : 0; }

    void WriteNumber(unsigned number, std::string_view directive) {
        const char kind = directive.back();
        FText += kind == 'a' || kind == 'A' ? AsLetter(number, kind) : AsDecimal(number, directive);
        if (number != 0 && FCut != std::string::npos) {
            FCut = FText.size();
        }
    }

    TVersionNumbers FNumbers;
    std::size_t FTaken = 0;
    std::string FText;
    std::size_t FCut = std::string::npos;
};

}  // namespace

std::string TFileVersionInfo::Format(std::string_view format) const {
    if (!FNumbers) {
        return {};
    }
    TVersionWriter writer(*FNumbers);
    while (!format.empty()) {
        writer.Write(CutFormatToken(format));
    }
    return writer.Text();
}

std::string ProgramVersionText(std::string_view format) {
    return TFileVersionInfo({MORVANTA_VERSION_NUMBERS}).Format(format);
}
