// Loading rich text into the editor, converting it to HTML, and formatting it page by page must grow with its size,
// not with its square.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "bench/support/Measure.h"
#include "components/rtf2html.h"
#include "platform/desktop/richedit/FormatRange.h"
#include "platform/desktop/richedit/RtfReader.h"
#include "platform/desktop/richedit/TRichEdit.h"
#include "tests/support/TSandbox.h"

namespace {

constexpr std::string_view Header =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}{\\f1\\ftech\\fcharset2 "
    "Symbol;}{\\f2\\fnil\\fcharset0 DejaVu Serif;}}\r\n{\\colortbl ;\\red200\\green0\\blue0;}\r\n\\viewkind4";

/// A heading, a paragraph of mixed runs with a link, and two bullets, as the editor writes them.
constexpr std::string_view Section =
    "\\pard\\qc {\\f0\\fs36\\cf0\\b Relat\\'f3rio mensal }\\par\r\n"
    "\\pard\\ql {\\f0\\fs20\\cf0 Texto com }{\\f0\\fs20\\cf0\\i it\\'e1lico, }{\\f2\\fs20\\cf1\\ul sublinhado "
    "vermelho}{\\f0\\fs20\\cf0  e \\u949?\\u955? e }{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/\"}}"
    "{\\fldrslt{\\f0\\fs20\\cf0 uma liga\\'e7\\'e3o}}}{\\f0\\fs20\\cf0 .\\tab Fim da linha.}\\par\r\n"
    "\\pard\\ql\\ls1\\ilvl0{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720 {\\f0\\fs20\\cf0 "
    "primeiro item}\\par\r\n"
    "\\pard\\ql\\ls1\\ilvl0{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720 {\\f0\\fs20\\cf0\\b "
    "segundo item}\\par\r\n";

std::string RtfOf(int kibibytes) {
    std::string rtf(Header);
    while (rtf.size() < static_cast<std::size_t>(kibibytes) * 1024) {
        rtf += Section;
    }
    return rtf + "}\r\n";
}

double SecondsToLoad(int kibibytes) {
    const std::string rtf = RtfOf(kibibytes);
    TRichEdit editor;
    editor.resize(800, 600);
    return BestSeconds(
        [&] {
            if (!editor.LoadRtf(rtf) || editor.document()->blockCount() < kibibytes) {
                throw std::runtime_error("the text did not load");
            }
            editor.document()->documentLayout()->documentSize();  // lays all of it out
        },
        1);
}

double SecondsToConvert(int kibibytes) {
    const std::string rtf = RtfOf(kibibytes);
    return BestSeconds(
        [&] {
            if (RtfToHtml(rtf).find("</ul>") == std::string::npos) {
                throw std::runtime_error("the conversion lost its lists");
            }
        },
        1);
}

/// Formats the text page after page, as a report prints it.
double SecondsToPrint(int kibibytes) {
    QTextDocument document;
    if (!ReadRtf(RtfOf(kibibytes), document)) {
        throw std::runtime_error("the text did not load");
    }
    QImage page(794, 1123, QImage::Format_RGB32);  // A4 at 96 dpi
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    const QRectF area(76, 76, 642, 971);
    const int end = document.characterCount() - 1;
    return BestSeconds(
        [&] {
            for (int from = 0; from < end;) {
                page.fill(Qt::white);
                QPainter painter(&page);
                from = FormatRange(document, page, &painter, area, from).End;
            }
        },
        1);
}

}  // namespace

int main(int argc, char** argv) {
    const TSandbox sandbox(TSandbox::WithDisplay);
    const QApplication application(argc, argv);

    ReportGrowth("rich text: load 5 MiB of RTF into the editor", "0.5 MiB", SecondsToLoad, 5 * 1024);
    ReportGrowth("rich text: convert 5 MiB of RTF to HTML", "0.5 MiB", SecondsToConvert, 5 * 1024);
    ReportGrowth("rich text: format 1 MiB of RTF page after page", "0.1 MiB", SecondsToPrint, 1024);
}
