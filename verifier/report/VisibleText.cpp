#include "verifier/report/VisibleText.h"

#include <algorithm>

#include <QString>

#include "core/UnitUtils/Unicode.h"

namespace verifier {

namespace {

/// Unicode's property Bidi_Control.
bool IsBidiControl(QChar c) {
    const char16_t code = c.unicode();
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

bool TurnsDirection(std::string_view text) {
    return std::ranges::any_of(ToQString(text), IsBidiControl);
}

std::string VisibleText(std::string_view text) {
    QString line = ToQString(text);
    for (QChar& c : line) {
        if (IsBidiControl(c)) {
            c = QChar::ReplacementCharacter;
        } else if (c.isSpace() || c.category() == QChar::Other_Control) {
            c = ' ';
        }
    }
    return ToText(line);
}

}  // namespace verifier
