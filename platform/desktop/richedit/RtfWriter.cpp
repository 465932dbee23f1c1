#include "platform/desktop/richedit/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

namespace {

/// The Windows-1252 byte of a character; 0 when it has none.
unsigned char Windows1252Byte(char16_t c) {
    static constexpr char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c >= 0xA0 && c <= 0xFF) {
        return static_cast<unsigned char>(c);
    }
    for (int n = 0; n < 32; ++n) {
        if (high[n] == c && c != 0) {
            return static_cast<unsigned char>(0x80 + n);
        }
    }
    return 0;
}

void AppendEscaped(std::string& out, const QString& text) {
    static constexpr char digits[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == 0x2028 || c == '\n') {
            out += "\\line ";
        } else if (c == 0x00A0) {
            out += "\\~";
        } else if (c == 0xFFFC || c < 0x20) {
            continue;  // objects, which the editor does not keep, and control characters
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const unsigned char byte = Windows1252Byte(c)) {
            out += "\\'";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + '?';
        }
    }
}

/// The fonts and colours of a document, in the order in which it first uses them.
class TTables {
public:
    /// Font 0 is the document's, and font 1 the one of the bullets.
    explicit TTables(const QTextDocument& document) : FFonts{document.defaultFont().family(), "Symbol"} {}

    int Font(const QString& family) { return IndexOf(FFonts, family.isEmpty() ? FFonts.front() : family); }
    int Color(const QColor& color) { return IndexOf(FColors, color.rgb()) + 1; }

    std::string Text() const {
        std::string out = "{\\fonttbl";
        for (std::size_t n = 0; n < FFonts.size(); ++n) {
            out += "{\\f" + std::to_string(n) + (n == SymbolFont ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset0 ");
            AppendEscaped(out, QString(FFonts[n]).remove(';'));
            out += ";}";
        }
        out += "}\r\n{\\colortbl ;";
        for (const QRgb color : FColors) {
            out += "\\red" + std::to_string(qRed(color)) + "\\green" + std::to_string(qGreen(color)) + "\\blue" +
                   std::to_string(qBlue(color)) + ';';
        }
        return out + "}\r\n";
    }

    static constexpr std::size_t SymbolFont = 1;

private:
    template <class T>
    static int IndexOf(std::vector<T>& list, const T& item) {
        for (std::size_t n = 0; n < list.size(); ++n) {
            if (list[n] == item) {
                return static_cast<int>(n);
            }
        }
        list.push_back(item);
        return static_cast<int>(list.size() - 1);
    }

    std::vector<QString> FFonts;
    std::vector<QRgb> FColors;
};

class TRtfWriter {
public:
    explicit TRtfWriter(const QTextDocument& document)
        : FDocument(document),
          FTables(document),
          FDefaultPoints(document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12) {}

    std::string Write() {
        std::string body;
        for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next()) {
            Paragraph(block, body);
        }
        return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1" + FTables.Text() + ListTables() + "\\viewkind4" + body +
               "}\r\n";
    }

private:
    /// The one list of bullets, as list "\\ls1", for readers that know no "\\pn" groups.
    static std::string ListTables() {
        const std::string symbol = std::to_string(TTables::SymbolFont);
        return "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\'b7;}"
               "{\\levelnumbers;}\\f" +
               symbol +
               "\\fi-360\\li720}\\listid1}}\r\n"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n";
    }

    void Paragraph(const QTextBlock& block, std::string& out) {
        out += "\\pard";
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        out += alignment & Qt::AlignHCenter   ? "\\qc"
               : alignment & Qt::AlignRight   ? "\\qr"
               : alignment & Qt::AlignJustify ? "\\qj"
                                              : "\\ql";
        if (block.textList()) {
            const std::string symbol = std::to_string(TTables::SymbolFont);
            out += "\\ls1\\ilvl0{\\*\\pn\\pnlvlblt\\pnf" + symbol + "\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720";
        }
        out += ' ';
        QString link;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (href != link) {
                if (!link.isEmpty()) {
                    out += "}}";
                }
                if (!href.isEmpty()) {
                    out += "{\\field{\\*\\fldinst{HYPERLINK \"";
                    AppendEscaped(out, QString(href).replace('"', "%22"));
                    out += "\"}}{\\fldrslt";
                }
                link = href;
            }
            Run(format, fragment.fragment().text(), out);
        }
        if (!link.isEmpty()) {
            out += "}}";
        }
        out += "\\par\r\n";
    }

    void Run(const QTextCharFormat& format, const QString& text, std::string& out) {
        const QStringList families = format.fontFamilies().toStringList();
        const double points = format.fontPointSize() > 0 ? format.fontPointSize() : FDefaultPoints;
        out += "{\\f" + std::to_string(FTables.Font(families.value(0))) + "\\fs" +
               std::to_string(std::lround(std::max(points, 1.0) * 2));
        const QBrush foreground = format.foreground();
        out += "\\cf" + std::to_string(foreground.style() == Qt::NoBrush ? 0 : FTables.Color(foreground.color()));
        if (format.fontWeight() >= QFont::DemiBold) {
            out += "\\b";
        }
        if (format.fontItalic()) {
            out += "\\i";
        }
        if (format.fontUnderline()) {
            out += "\\ul";
        }
        if (format.fontStrikeOut()) {
            out += "\\strike";
        }
        out += ' ';
        AppendEscaped(out, text);
        out += '}';
    }

    const QTextDocument& FDocument;
    TTables FTables;
    double FDefaultPoints;
};

}  // namespace

std::string WriteRtf(const QTextDocument& document) {
    return TRtfWriter(document).Write();
}
