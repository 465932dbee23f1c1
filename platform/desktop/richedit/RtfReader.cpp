#include "platform/desktop/richedit/RtfReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

/// Where the text of a group goes.
enum class TDestination { Body, Skip, FontTable, ColorTable, FieldInstruction };

struct TCharacterState {
    int Font = -1;  ///< -1 for the default font
    int HalfPoints = 24;
    int Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    QString Link;

    bool operator==(const TCharacterState&) const = default;
};

struct TParagraphState {
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Bullet = false;
};

struct TGroup {
    TDestination Destination = TDestination::Body;
    TCharacterState Character;
    TParagraphState Paragraph;
    int UnicodeSkip = 1;   ///< "\ucN": the characters that stand for a "\u" character
    bool IsField = false;  ///< this group is a field, and its instruction is `FieldInstruction`
};

/// Groups that hold nothing of the body's text.
const std::unordered_set<std::string_view> SkippedDestinations = {
    "stylesheet",   "info",       "pict",      "object",     "header",
    "headerl",      "headerr",    "headerf",   "footer",     "footerl",
    "footerr",      "footerf",    "footnote",  "annotation", "pntext",
    "pntxta",       "pntxtb",     "listtext",  "listtable",  "listoverridetable",
    "rsidtbl",      "generator",  "xmlnstbl",  "themedata",  "colorschememapping",
    "latentstyles", "datastore",  "filetbl",   "revtbl",     "userprops",
    "template",     "nonshppict", "shp",       "bkmkstart",  "bkmkend",
    "atnid",        "atnauthor",  "comment",   "keywords",   "title",
    "subject",      "author",     "operator",  "doccomm",    "company",
    "fldtype",      "datafield",  "formfield", "mmathPr",    "ftnsep",
    "ftnsepc",      "aftnsep",    "aftnsepc",  "pgdsctbl"};

/// The code page of a font's character set.
int CodePageOfCharset(int charset) {
    static const std::map<int, int> pages = {{0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
                                             {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
                                             {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
                                             {238, 1250}, {255, 437}};
    const auto found = pages.find(charset);
    return found == pages.end() ? 0 : found->second;
}

QByteArray NameOfCodePage(int page) {
    switch (page) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    default: return "windows-" + QByteArray::number(page);
    }
}

/// Windows-1252, whose 0x80 to 0x9F differ from Latin-1.
QChar Windows1252(unsigned char byte) {
    static constexpr std::array<char16_t, 32> high = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// The address of a field instruction such as `HYPERLINK "https://example.org/" \o "tip"`; empty for other fields.
QString HyperlinkOf(const QString& instruction) {
    QString text = instruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) {
        return {};
    }
    text = text.mid(9).trimmed();
    QString address;
    if (text.startsWith('"')) {
        const qsizetype end = text.indexOf('"', 1);
        address = text.mid(1, end < 0 ? -1 : end - 1);
    } else {
        address = text.section(' ', 0, 0);
    }
    return address.startsWith('\\') ? QString() : address;
}

class TRtfReader {
public:
    TRtfReader(std::string_view rtf, QTextDocument& document) : FInput(rtf), FCursor(&document) {}

    void Read() {
        FCursor.beginEditBlock();
        while (FPosition < FInput.size() && !FDone) {
            Step();
        }
        EndOfInput();
        FCursor.endEditBlock();
    }

private:
    TGroup& Top() { return FGroups.back(); }

    void Step() {
        const char c = FInput[FPosition];
        if (FSkipBytes > 0 && c != '{' && c != '}' && c != '\\') {
            --FSkipBytes;
            ++FPosition;
            return;
        }
        switch (c) {
        case '{':
            OpenGroup();
            ++FPosition;
            break;
        case '}':
            CloseGroup();
            ++FPosition;
            break;
        case '\\': ControlSequence(); break;
        case '\r':
        case '\n':
        case '\0': ++FPosition; break;
        default: PlainText(); break;
        }
    }

    void PlainText() {
        const std::size_t start = FPosition;
        while (FPosition < FInput.size()) {
            const char c = FInput[FPosition];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0') {
                break;
            }
            ++FPosition;
        }
        Text(FInput.substr(start, FPosition - start));
    }

    void OpenGroup() {
        FSkipBytes = 0;
        if (FGroups.size() >= MaxRtfDepth) {
            ++FOverflow;
            return;
        }
        FGroups.push_back(Top());
        Top().IsField = false;
        FIgnorable = false;
    }

    void CloseGroup() {
        FSkipBytes = 0;
        if (FOverflow > 0) {
            --FOverflow;
            return;
        }
        FlushBytes();
        const TGroup closed = Top();
        if (FGroups.size() <= 2) {  // the outer group of the document ends
            FDone = true;
            return;
        }
        FGroups.pop_back();
        if (closed.Destination == TDestination::FontTable) {
            CommitFontName();
        }
        if (closed.Destination == TDestination::FieldInstruction && Top().IsField) {
            FFieldInstructions.back() = FFieldInstruction;
        }
        if (closed.IsField) {
            FFieldInstructions.pop_back();
        }
    }

    void ControlSequence() {
        ++FPosition;  // the backslash
        if (FPosition >= FInput.size()) {
            return;
        }
        const char c = FInput[FPosition];
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++FPosition;
        switch (c) {
        case '\'': HexCharacter(); break;
        case '\\':
        case '{':
        case '}': Text(std::string_view(&FInput[FPosition - 1], 1)); break;
        case '~': Character(QChar(0x00A0)); break;
        case '_': Character(QChar(0x2011)); break;
        case '*': FIgnorable = true; break;
        case '\r':
        case '\n': Word("par", 0, false); break;
        default: break;  // optional hyphens, index marks and other symbols
        }
    }

    void HexCharacter() {
        int value = 0;
        for (int digit = 0; digit < 2 && FPosition < FInput.size(); ++digit) {
            const int nibble = HexValue(FInput[FPosition]);
            if (nibble < 0) {
                break;
            }
            value = value * 16 + nibble;
            ++FPosition;
        }
        const char byte = static_cast<char>(value);
        if (FSkipBytes > 0) {
            --FSkipBytes;
        } else {
            Text(std::string_view(&byte, 1));
        }
    }

    void ControlWord() {
        const std::size_t start = FPosition;
        while (FPosition < FInput.size() && IsLetter(FInput[FPosition]) && FPosition - start < 32) {
            ++FPosition;
        }
        const std::string_view word = FInput.substr(start, FPosition - start);
        bool negative = false;
        if (FPosition < FInput.size() && FInput[FPosition] == '-') {
            negative = true;
            ++FPosition;
        }
        const std::size_t digits = FPosition;
        while (FPosition < FInput.size() && IsDigit(FInput[FPosition]) && FPosition - digits < 10) {
            ++FPosition;
        }
        long long parameter = 0;
        std::from_chars(FInput.data() + digits, FInput.data() + FPosition, parameter);
        const bool hasParameter = FPosition > digits;
        while (FPosition < FInput.size() && IsDigit(FInput[FPosition])) {
            ++FPosition;  // a number too long to mean anything
        }
        if (FPosition < FInput.size() && FInput[FPosition] == ' ') {
            ++FPosition;
        }
        parameter = std::clamp<long long>(negative ? -parameter : parameter, INT32_MIN, INT32_MAX);
        FSkipBytes = 0;
        Word(word, static_cast<int>(parameter), hasParameter);
    }

    void Word(std::string_view word, int parameter, bool hasParameter) {
        const bool ignorable = std::exchange(FIgnorable, false);
        if (word == "bin") {
            FPosition += std::min<std::size_t>(std::max(parameter, 0), FInput.size() - FPosition);
            return;
        }
        if (Top().Destination == TDestination::Skip || Destination(word)) {
            return;
        }
        if (ignorable) {
            Top().Destination = TDestination::Skip;
            return;
        }
        if (Top().Destination == TDestination::FontTable) {
            FontTableWord(word, parameter);
            return;
        }
        if (Top().Destination == TDestination::ColorTable) {
            ColorTableWord(word, parameter);
            return;
        }
        if (!FormattingWord(word, parameter, hasParameter)) {
            SpecialCharacter(word, parameter);
        }
    }

    /// True when the word names a destination, which it then makes the group's.
    bool Destination(std::string_view word) {
        TDestination& destination = Top().Destination;
        if (word == "fonttbl") {
            destination = TDestination::FontTable;
        } else if (word == "colortbl") {
            destination = TDestination::ColorTable;
        } else if (word == "field") {
            if (!std::exchange(Top().IsField, true)) {
                FFieldInstructions.emplace_back();
            }
        } else if (word == "fldinst") {
            destination = TDestination::FieldInstruction;
            FFieldInstruction.clear();
        } else if (word == "fldrslt") {
            destination = TDestination::Body;
            Top().Character.Link = FFieldInstructions.empty() ? QString() : HyperlinkOf(FFieldInstructions.back());
        } else if (word == "pn") {
            if (FGroups.size() > 2) {
                FGroups[FGroups.size() - 2].Paragraph.Bullet = true;
            }
            destination = TDestination::Skip;
        } else if (SkippedDestinations.contains(word)) {
            destination = TDestination::Skip;
        } else {
            return false;
        }
        return true;
    }

    void FontTableWord(std::string_view word, int parameter) {
        if (word == "f") {
            CommitFontName();
            FDefiningFont = parameter;
        } else if (word == "fcharset") {
            FFontCharsets[FDefiningFont] = parameter;
        }
    }

    void ColorTableWord(std::string_view word, int parameter) {
        const int value = std::clamp(parameter, 0, 255);
        if (word == "red") {
            FColor.setRed(value);
        } else if (word == "green") {
            FColor.setGreen(value);
        } else if (word == "blue") {
            FColor.setBlue(value);
        } else {
            return;
        }
        FColorDefined = true;
    }

    bool FormattingWord(std::string_view word, int parameter, bool hasParameter) {
        TCharacterState& character = Top().Character;
        TParagraphState& paragraph = Top().Paragraph;
        const bool on = !hasParameter || parameter != 0;
        if (word == "par" || word == "sect" || word == "page") {
            EndParagraph();
        } else if (word == "pard") {
            paragraph = {};
        } else if (word == "plain") {
            character = {.Link = character.Link};
        } else if (word == "b") {
            character.Bold = on;
        } else if (word == "i") {
            character.Italic = on;
        } else if (word == "strike") {
            character.Strike = on;
        } else if (word == "ulnone") {
            character.Underline = false;
        } else if (word.starts_with("ul") && word != "ulc") {
            character.Underline = on;
        } else if (word == "f") {
            character.Font = parameter;
        } else if (word == "fs") {
            character.HalfPoints = parameter > 0 ? std::min(parameter, 3276) : 24;
        } else if (word == "cf") {
            character.Color = parameter;
        } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
            paragraph.Alignment = word == "qc"   ? Qt::AlignHCenter
                                  : word == "qr" ? Qt::AlignRight
                                  : word == "qj" ? Qt::AlignJustify
                                                 : Qt::AlignLeft;
        } else if (word == "ls") {
            paragraph.Bullet = parameter > 0;
        } else if (word == "uc") {
            Top().UnicodeSkip = std::clamp(parameter, 0, 16);
        } else if (word == "ansicpg") {
            FCodePage = parameter;
        } else if (word == "deff") {
            FDefaultFont = parameter;
        } else {
            return false;
        }
        return true;
    }

    void SpecialCharacter(std::string_view word, int parameter) {
        static const std::map<std::string_view, char16_t, std::less<>> characters = {
            {"tab", u'\t'},      {"line", 0x2028},    {"emdash", 0x2014},    {"endash", 0x2013},
            {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
            {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"bullet", 0x2022}};
        if (word == "u") {
            if (parameter >= INT16_MIN && parameter <= UINT16_MAX) {
                Character(QChar(static_cast<char16_t>(parameter)));
                FSkipBytes = Top().UnicodeSkip;
            }
            return;
        }
        const auto found = characters.find(word);
        if (found == characters.end()) {
            return;
        }
        if (found->second == 0x2022 && !FBlockHasText) {
            FLeadingBullet = true;  // "\bullet\tab" at the start of a paragraph is how plain writers mark an item
            return;
        }
        if (found->second == u'\t' && FLeadingBullet) {
            FLeadingBullet = false;
            Top().Paragraph.Bullet = true;
            return;
        }
        Character(QChar(found->second));
    }

    void Text(std::string_view bytes) {
        switch (Top().Destination) {
        case TDestination::Body:
            BeginRun();
            FBytes.append(bytes);
            break;
        case TDestination::FontTable: FontNameText(bytes); break;
        case TDestination::ColorTable:
            for (const char c : bytes) {
                if (c == ';') {
                    FColors.push_back(FColorDefined ? FColor : QColor());
                    FColor = QColor(0, 0, 0);
                    FColorDefined = false;
                }
            }
            break;
        case TDestination::FieldInstruction: FFieldInstruction += QString::fromLatin1(bytes); break;
        case TDestination::Skip: break;
        }
    }

    /// Control characters and those that stand for objects and frames of the document are no text.
    static bool IsText(char16_t c) { return (c >= 0x20 || c == '\t') && c != 0xFFFC && c != 0xFDD0 && c != 0xFDD1; }

    void Character(QChar character) {
        if (!IsText(character.unicode())) {
            return;
        }
        if (Top().Destination == TDestination::FieldInstruction) {
            FFieldInstruction += character;
        }
        if (Top().Destination != TDestination::Body) {
            return;
        }
        BeginRun();
        FlushBytes();
        FRun += character;
    }

    void FontNameText(std::string_view bytes) {
        for (const char c : bytes) {
            if (c == ';') {
                CommitFontName();
            } else if (FDefiningFont >= 0) {
                FFontName += c;
            }
        }
    }

    void CommitFontName() {
        if (FDefiningFont >= 0 && !FFontName.empty()) {
            FFonts[FDefiningFont] = Decode(FFontName, CodePageOf(FDefiningFont)).trimmed();
        }
        FFontName.clear();
        FDefiningFont = -1;
    }

    /// Text in a format other than that of the run so far starts a new run.
    void BeginRun() {
        if (!(Top().Character == FRunState)) {
            FlushRun();
            FRunState = Top().Character;
        }
        FBlockHasText = true;
        if (std::exchange(FLeadingBullet, false)) {
            FlushBytes();
            FRun += QChar(0x2022);
        }
    }

    int CodePageOf(int font) const {
        const auto found = FFontCharsets.find(font);
        const int page = found == FFontCharsets.end() ? 0 : CodePageOfCharset(found->second);
        return page ? page : FCodePage;
    }

    QString Decode(std::string_view bytes, int codePage) {
        if (codePage == 1252 || codePage <= 0) {
            QString text;
            text.reserve(bytes.size());
            for (const char c : bytes) {
                text += Windows1252(static_cast<unsigned char>(c));
            }
            return text;
        }
        auto decoder = FDecoders.find(codePage);
        if (decoder == FDecoders.end()) {
            decoder = FDecoders.emplace(codePage, QStringDecoder(NameOfCodePage(codePage).constData())).first;
        }
        if (!decoder->second.isValid()) {
            return Decode(bytes, 1252);
        }
        decoder->second.resetState();
        return decoder->second.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }

    void FlushBytes() {
        if (!FBytes.empty()) {
            const int font = FRunState.Font < 0 ? FDefaultFont : FRunState.Font;
            QString text = Decode(FBytes, CodePageOf(font));
            text.removeIf([](QChar c) { return !IsText(c.unicode()); });  // also what a code page decodes to
            FRun += text;
            FBytes.clear();
        }
    }

    QTextCharFormat FormatOf(const TCharacterState& state) const {
        QTextCharFormat format;
        const auto font = FFonts.find(state.Font < 0 ? FDefaultFont : state.Font);
        if (font != FFonts.end()) {
            format.setFontFamilies({font->second});
        }
        format.setFontPointSize(state.HalfPoints / 2.0);
        if (state.Color > 0 && state.Color < static_cast<int>(FColors.size()) && FColors[state.Color].isValid()) {
            format.setForeground(FColors[state.Color]);
        }
        format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.Italic);
        format.setFontUnderline(state.Underline);
        format.setFontStrikeOut(state.Strike);
        if (!state.Link.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(state.Link);
        }
        return format;
    }

    void FlushRun() {
        FlushBytes();
        if (!FRun.isEmpty()) {
            FCursor.insertText(FRun, FormatOf(FRunState));
            FRun.clear();
        }
    }

    void ApplyParagraph(const TParagraphState& paragraph) {
        QTextBlockFormat format;
        format.setAlignment(paragraph.Alignment);
        FCursor.setBlockFormat(format);
        if (!paragraph.Bullet) {
            FList = nullptr;
        } else if (FList) {
            FList->add(FCursor.block());
        } else {
            FList = FCursor.createList(QTextListFormat::ListDisc);
        }
    }

    void EndParagraph() {
        if (FLeadingBullet) {
            BeginRun();
        }
        FlushRun();
        ApplyParagraph(Top().Paragraph);
        FCursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        FBlockHasText = false;
        FEndedParagraphs = true;
    }

    /// The last "\par" ends the last paragraph, rather than starting an empty one.
    void EndOfInput() {
        if (FLeadingBullet) {
            BeginRun();
        }
        FlushRun();
        if (FEndedParagraphs && FCursor.block().length() <= 1) {
            FCursor.deletePreviousChar();
        } else if (!FGroups.empty()) {
            ApplyParagraph(Top().Paragraph);
        }
    }

    std::string_view FInput;
    std::size_t FPosition = 0;
    QTextCursor FCursor;
    std::vector<TGroup> FGroups{TGroup(), TGroup()};  // the one above the document and its outer group
    int FOverflow = 0;
    bool FDone = false;
    bool FIgnorable = false;
    int FSkipBytes = 0;

    int FCodePage = 1252;
    int FDefaultFont = 0;
    std::map<int, QString> FFonts;
    std::map<int, int> FFontCharsets;
    int FDefiningFont = -1;
    std::string FFontName;
    std::vector<QColor> FColors;
    QColor FColor{0, 0, 0};
    bool FColorDefined = false;
    std::map<int, QStringDecoder> FDecoders;

    std::vector<QString> FFieldInstructions;
    QString FFieldInstruction;

    TCharacterState FRunState;
    std::string FBytes;
    QString FRun;
    bool FBlockHasText = false;
    bool FLeadingBullet = false;
    bool FEndedParagraphs = false;
    QTextList* FList = nullptr;
};

}  // namespace

bool ReadRtf(std::string_view rtf, QTextDocument& document) {
    if (!rtf.starts_with("{\\rtf")) {
        return false;
    }
    if (rtf.size() > MaxRtfSize) {
        throw ERtfError("The text is too large.");
    }
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    TRtfReader(rtf.substr(1), document).Read();
    document.setUndoRedoEnabled(undo);
    return true;
}
