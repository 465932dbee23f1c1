#include "components/rtf2html.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/UnitEncode/Hex.h"

namespace {

/// Deeper groups make the RTF damaged.
constexpr std::size_t MaxGroupDepth = 1000;

struct TFormat {
    std::string FontNumber;
    std::string HalfPoints;
    std::string ColorNumber;
    bool Bold = false;
    bool Italic = false;
    bool ChangesFont = false;  ///< this group set a font attribute that differs from its parent's
    bool Bullet = false;
    char Align = 0;        ///< 'c', 'r', or none
    bool Applied = false;  ///< the tags of this format are written, and text may join them
};

struct TState {
    bool Discardable = false;
    bool FontTable = false;
    bool ColorTable = false;
    int FallbackLength = 1;  ///< the characters after a "\u" that stand in for it ("\uc")
    TFormat Format;
};

struct TColor {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};

bool IsPlain(unsigned char c) {
    return c == ' ' || std::isalnum(c);
}

/// Blanks, digits and ASCII letters stand as they are, and every other byte as a character reference.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlain(byte) && byte < 0x80) {
            out += c;
        } else {
            out += "&#x";
            AppendHex(out, {&c, 1});
            out += ';';
        }
    }
}

/// A character beyond ASCII as a character reference of its code point, in upper-case hexadecimal digits.
std::string CharacterReference(char32_t code) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[code & 15]);
        code >>= 4;
    } while (code != 0);
    return "&#x" + (hex.size() < 2 ? "0" + hex : hex) + ";";
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t ReplacementCharacter = 0xFFFD;

std::string Hex2(int value) {
    return BytesToHex(std::string(1, static_cast<char>(std::clamp(value, 0, 255))));
}

int NumberOf(const std::string& digits, int otherwise = -1) {
    if (digits.empty() || digits.size() > 9) {
        return otherwise;
    }
    return std::stoi(digits);
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

/// Plain text as RTF: each line a paragraph, whether it ends in CR LF, CR or LF, and every byte but blanks, digits and
/// ASCII letters escaped.
std::string PlainTextAsRtf(std::string_view text) {
    std::string rtf = "{\\rtf1\\par ";
    char previous = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n' && std::exchange(previous, c) == '\r') {
            continue;
        }
        previous = c;
        if (c == '\r' || c == '\n') {
            rtf += "\\par ";
        } else if (IsPlain(byte) && byte < 0x80) {
            rtf += c;
        } else {
            rtf += "\\'";
            AppendHex(rtf, {&c, 1});
        }
    }
    return rtf + "\\par}";
}

class TConversion {
public:
    TConversion(std::string_view rtf, std::string& html) : FInput(rtf), FOut(html) {}

    void Run() {
        while (FPosition < FInput.size() && !FDone) {
            Step();
        }
        EndParagraph();
    }

private:
    TState& Current() { return FStates.back(); }
    TState* Parent() { return FStates.size() > 1 ? &FStates[FStates.size() - 2] : nullptr; }
    bool IsRoot() const { return FStates.size() == 1; }

    static bool EndsText(unsigned char c) { return c < 32 || c == '\\' || c == '{' || c == '}'; }

    void Step() {
        const auto c = static_cast<unsigned char>(FInput[FPosition]);
        if (!EndsText(c)) {
            const std::size_t start = FPosition;
            while (FPosition < FInput.size() && !EndsText(static_cast<unsigned char>(FInput[FPosition]))) {
                ++FPosition;
            }
            EmitText(FInput.substr(start, FPosition - start));
            return;
        }
        ++FPosition;
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            CloseGroup();
        } else if (c == '\\') {
            Escape();
        }
    }

    void OpenGroup() {
        if (FStates.size() > MaxGroupDepth) {
            throw std::runtime_error("groups nested too deeply");
        }
        Current().Format.Applied = false;
        TState copy = Current();
        copy.Format.ChangesFont = false;
        FStates.push_back(std::move(copy));
    }

    void CloseGroup() {
        if (!IsRoot()) {
            FStates.pop_back();
        }
        FDone = IsRoot();
    }

    void Escape() {
        if (FPosition >= FInput.size()) {
            return;
        }
        const char c = FInput[FPosition];
        if (c == '\'') {
            ++FPosition;
            HexEscape();
        } else if (c == '\\' || c == '{' || c == '}') {
            ++FPosition;
            EmitText(std::string_view(&FInput[FPosition - 1], 1));
        } else {
            ControlWord();
        }
    }

    void HexEscape() {
        if (FPosition + 2 > FInput.size() || !std::isxdigit(static_cast<unsigned char>(FInput[FPosition])) ||
            !std::isxdigit(static_cast<unsigned char>(FInput[FPosition + 1]))) {
            throw std::runtime_error("a broken hexadecimal escape");
        }
        const char value = static_cast<char>(std::stoi(std::string(FInput.substr(FPosition, 2)), nullptr, 16));
        FPosition += 2;
        if (value != 0) {
            EmitText(std::string_view(&value, 1));
        }
    }

    std::string Digits() {
        const std::size_t start = FPosition;
        while (FPosition < FInput.size() && std::isdigit(static_cast<unsigned char>(FInput[FPosition]))) {
            ++FPosition;
        }
        return std::string(FInput.substr(start, FPosition - start));
    }

    /// A control word is letters and, after them, a number; a blank that follows it belongs to it. Any other
    /// character after the backslash is a control symbol, of that one character and no more.
    void ControlWord() {
        if (!std::isalpha(static_cast<unsigned char>(FInput[FPosition]))) {
            Symbol(FInput[FPosition++]);
            return;
        }
        std::string word;
        while (FPosition < FInput.size() && std::isalpha(static_cast<unsigned char>(FInput[FPosition]))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(FInput[FPosition++])));
        }
        std::string parameter = Digits();
        bool negative = false;
        if (FPosition < FInput.size() && FInput[FPosition] == '-') {
            ++FPosition;
            std::string after = Digits();
            if (parameter.empty()) {
                parameter = std::move(after);
                negative = true;
            }
        }
        if (FPosition < FInput.size() && FInput[FPosition] == ' ') {
            ++FPosition;
        }
        if (word == "u") {
            UnicodeCharacter(parameter, negative);
        } else {
            Word(word, parameter);
        }
        if (Current().FontTable || Current().ColorTable) {
            SkipSeparators();
        }
    }

    /// The tables put ";" between their entries.
    void SkipSeparators() {
        while (FPosition < FInput.size() && (FInput[FPosition] == ' ' || FInput[FPosition] == ';')) {
            ++FPosition;
        }
    }

    void Symbol(char symbol) {
        switch (symbol) {
        case '*': Current().Discardable = true; break;
        case '~': EmitCharacter(0xA0); break;    // non-breaking space
        case '_': EmitCharacter(0x2011); break;  // non-breaking hyphen
        case '-': EmitCharacter(0xAD); break;    // optional hyphen
        default: break;
        }
    }

    /// "\uN" is the UTF-16 unit N (negative above 32767), and the characters that stand in for it follow.
    void UnicodeCharacter(const std::string& parameter, bool negative) {
        const int number = std::min(NumberOf(parameter, 0), 0xFFFF);
        const auto unit = static_cast<char32_t>(negative ? (0x10000 - number) & 0xFFFF : number);
        SkipFallback();
        if (IsLowSurrogate(unit) && FHighSurrogate) {
            EmitCharacter(0x10000 + ((std::exchange(FHighSurrogate, 0) - 0xD800) << 10) + (unit - 0xDC00));
        } else if (IsHighSurrogate(unit)) {
            FlushHighSurrogate();
            FHighSurrogate = unit;
        } else if (unit != 0) {
            EmitCharacter(IsLowSurrogate(unit) ? ReplacementCharacter : unit);
        }
    }

    /// Steps over the stand-ins of a "\u": a character, an escape and a control word or symbol each count as one,
    /// and a group's brace ends them.
    void SkipFallback() {
        for (int left = Current().FallbackLength; left > 0 && FPosition < FInput.size(); --left) {
            const char c = FInput[FPosition];
            if (c == '{' || c == '}') {
                return;
            }
            ++FPosition;
            if (c != '\\' || FPosition >= FInput.size()) {
                continue;
            }
            if (FInput[FPosition] == '\'') {
                FPosition = std::min(FPosition + 3, FInput.size());
            } else if (!std::isalpha(static_cast<unsigned char>(FInput[FPosition]))) {
                ++FPosition;
            } else {
                while (FPosition < FInput.size() && std::isalpha(static_cast<unsigned char>(FInput[FPosition]))) {
                    ++FPosition;
                }
                if (FPosition < FInput.size() && FInput[FPosition] == '-') {
                    ++FPosition;
                }
                Digits();
                if (FPosition < FInput.size() && FInput[FPosition] == ' ') {
                    ++FPosition;
                }
            }
        }
    }

    /// A first half of a UTF-16 pair that no second half follows is no character.
    void FlushHighSurrogate() {
        if (std::exchange(FHighSurrogate, 0) != 0) {
            EmitCharacter(ReplacementCharacter);
        }
    }

    void Word(const std::string& word, const std::string& parameter) {
        TFormat& format = Current().Format;
        if (word == "pard") {
            format.Bullet = false;
            format.Align = 0;
        } else if (word == "par") {
            EndParagraph();
        } else if (word == "tab") {
            EmitHtml("&#x09;", false);
        } else if (word == "line") {
            EmitHtml("<br>", false);
        } else if (word == "uc") {
            Current().FallbackLength = std::max(NumberOf(parameter, 1), 0);
        } else if (word == "f" && Current().FontTable) {
            FontEntry();
        } else if (word == "f" || word == "fs" || word == "cf") {
            FontAttribute(word == "f"    ? &TFormat::FontNumber
                          : word == "fs" ? &TFormat::HalfPoints
                                         : &TFormat::ColorNumber,
                          parameter);
        } else if (word == "b" || word == "i") {
            bool& flag = word == "b" ? format.Bold : format.Italic;
            const bool on = parameter.empty() || NumberOf(parameter) != 0;
            format.Applied = format.Applied && flag == on;
            flag = on;
        } else if (word.starts_with("pn")) {
            if (TState* parent = Parent()) {
                parent->Format.Bullet = true;
            }
            Current().Discardable = true;
        } else if (word == "qc" || word == "qr") {
            format.Align = word[1];
        } else if (word == "fonttbl") {
            Current().FontTable = true;
        } else if (word == "colortbl") {
            Current().ColorTable = true;
        } else if (Current().ColorTable && (word == "red" || word == "green" || word == "blue")) {
            ColorComponent(word, parameter);
        } else if (word == "generator") {
            SkipPast(';');
        }
    }

    /// An entry of the font table names its font by the text that follows its control words, up to a ";".
    void FontEntry() {
        FFonts.emplace_back();
        FFontNameOpen = true;
    }

    /// Text of the font table is the name of its last entry, and no text of the document.
    void TakeFontName(std::string_view text) {
        for (const char c : text) {
            if (c == ';') {
                FFontNameOpen = false;
            } else if (FFontNameOpen) {
                FFonts.back() += c;
            }
        }
    }

    void FontAttribute(std::string TFormat::*attribute, const std::string& parameter) {
        TFormat& format = Current().Format;
        format.Applied = format.Applied && format.*attribute == parameter;
        format.*attribute = parameter;
        const TState* parent = Parent();
        if (!parent || parent->Format.*attribute != parameter) {
            format.ChangesFont = true;
        }
    }

    void ColorComponent(const std::string& word, const std::string& parameter) {
        if (word == "red") {
            FColors.emplace_back();
        }
        if (FColors.empty()) {
            return;
        }
        TColor& color = FColors.back();
        (word == "red" ? color.Red : word == "green" ? color.Green : color.Blue) = NumberOf(parameter, 0);
    }

    void SkipTo(char c) {
        while (FPosition < FInput.size() && FInput[FPosition] != c) {
            ++FPosition;
        }
    }

    void SkipPast(char c) {
        SkipTo(c);
        FPosition = std::min(FPosition + 1, FInput.size());
    }

    void StartParagraph() {
        const TFormat& format = Current().Format;
        if (format.Bullet) {
            if (!std::exchange(FHasBullet, true)) {
                FOut += "<ul>";
            }
            FOut += "<li>";
        } else {
            if (std::exchange(FHasBullet, false)) {
                FOut += "</ul>\r\n";  // a paragraph belongs after its list, not inside it
            }
            FOut += "<p";
            if (format.Align == 'c') {
                FOut += " align=\"center\"";
            } else if (format.Align == 'r') {
                FOut += " align=\"right\"";
            }
            FOut += '>';
        }
        FHasPar = true;
    }

    bool TakeBack(std::string_view tag) {
        if (!FOut.ends_with(tag)) {
            return false;
        }
        FOut.resize(FOut.size() - tag.size());
        return true;
    }

    void EmitText(std::string_view text) {
        if (Current().FontTable && !Current().Discardable) {
            TakeFontName(text);
            return;
        }
        std::string html;
        AppendEscaped(html, text);
        EmitHtml(html, text.find_first_not_of(" \t") == std::string_view::npos);
    }

    void EmitCharacter(char32_t code) {
        if (code < 0x80) {
            const char c = static_cast<char>(code);
            EmitText(std::string_view(&c, 1));
        } else {
            EmitHtml(CharacterReference(code), false);
        }
    }

    /// Writes markup of the text in the current state's formatting.
    void EmitHtml(const std::string& html, bool blank) {
        if (FHighSurrogate != 0) {
            FlushHighSurrogate();
        }
        if (Current().Discardable || Current().FontTable || Current().ColorTable || (blank && !FHasPar)) {
            return;  // a blank alone makes no paragraph, but between words it stays
        }
        if (!FHasPar) {
            StartParagraph();
        }
        TFormat& format = Current().Format;
        bool openFont = format.ChangesFont;
        bool openItalic = format.Italic;
        bool openBold = format.Bold;
        bool closeFont = openFont;
        bool closeItalic = openItalic;
        bool closeBold = openBold;
        if (std::exchange(format.Applied, true)) {
            openFont = openItalic = openBold = false;
            closeFont = TakeBack("</font>");
            closeItalic = TakeBack("</i>");
            closeBold = TakeBack("</b>");
        }
        if (openFont) {
            OpenFont(format);
        }
        if (openBold) {
            FOut += "<b>";
        }
        if (openItalic) {
            FOut += "<i>";
        }
        FOut += html;
        FOut += closeBold ? "</b>" : "";
        FOut += closeItalic ? "</i>" : "";
        FOut += closeFont ? "</font>" : "";
    }

    void OpenFont(const TFormat& format) {
        FOut += "<font";
        const int font = NumberOf(format.FontNumber);
        const std::string_view name = font >= 0 && font < static_cast<int>(FFonts.size()) ? Trimmed(FFonts[font]) : "";
        if (!name.empty()) {
            FOut += " face=\"";
            AppendEscaped(FOut, name);
            FOut += "\" ";
        }
        if (const int halfPoints = NumberOf(format.HalfPoints, 0); halfPoints > 0) {
            FOut += " style=\"font-size:" + std::to_string(halfPoints / 2) + "px\" ";
        }
        const int color = NumberOf(format.ColorNumber, 0);
        if (color >= 1 && color <= static_cast<int>(FColors.size())) {
            const TColor& c = FColors[color - 1];
            FOut += " color=\"" + Hex2(c.Red) + Hex2(c.Green) + Hex2(c.Blue) + "\" ";
        }
        FOut += '>';
    }

    void EndParagraph() {
        FlushHighSurrogate();
        TFormat& format = Current().Format;
        if (std::exchange(FHasPar, false)) {
            FOut += format.Bullet ? "</li>\r\n" : "</p>\r\n";
            format.Applied = false;  // the next paragraph opens its tags again
        }
        if (FHasBullet && !format.Bullet) {
            FOut += "</ul>\r\n";
            FHasBullet = false;
        }
    }

    std::string_view FInput;
    std::string& FOut;
    std::size_t FPosition = 0;
    std::vector<TState> FStates{TState()};
    std::vector<std::string> FFonts;
    std::vector<TColor> FColors;
    bool FHasPar = false;
    bool FHasBullet = false;
    bool FDone = false;
    bool FFontNameOpen = false;   ///< the text of the font table goes on naming its last entry
    char32_t FHighSurrogate = 0;  ///< the first half of a UTF-16 pair, while its second is awaited
};

}  // namespace

bool TParserRTF::Convert(std::string_view rtf, std::string& html) {
    html.clear();
    const std::string prepared =
        !rtf.empty() && !rtf.starts_with("{\\rtf") && !rtf.starts_with('\\') ? PlainTextAsRtf(rtf) : std::string(rtf);
    try {
        TConversion(prepared, html).Run();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string RtfToHtml(std::string_view rtf) {
    std::string html;
    TParserRTF().Convert(rtf, html);
    return html;
}
