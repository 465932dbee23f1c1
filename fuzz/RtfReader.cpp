#include "platform/desktop/richedit/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include "fuzz/Fuzz.h"
#include "platform/desktop/richedit/RtfWriter.h"

namespace {

/// Documents need fonts, and so an application, which lives as long as the fuzzer.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "FuzzRtfReader";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication application(argc, argv);
}

}  // namespace

void Fuzz(std::string_view input) {
    EnsureApplication();
    QTextDocument document;
    try {
        if (!ReadRtf(input, document)) {
            Require(!input.starts_with("{\\rtf"));
            return;
        }
    } catch (const ERtfError&) {
        Require(input.size() > MaxRtfSize);
        return;
    }
    // What was read, written again, reads as the same text.
    QTextDocument again;
    Require(ReadRtf(WriteRtf(document), again));
    Require(again.toPlainText() == document.toPlainText());
}
