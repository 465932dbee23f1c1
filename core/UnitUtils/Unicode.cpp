#include "core/UnitUtils/Unicode.h"

#include <algorithm>

#include <QCollator>
#include <QString>
#include <QStringConverter>

#include "core/UnitEncode/Hex.h"
#include "core/UnitUtils/Strings.h"

namespace {

/// The bytes 80 to 9F of Windows-1252; all others have the code points of Latin-1.
constexpr std::u16string_view Windows1252Extras =
    u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
    u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";

QString FromWindows1252(std::string_view text) {
    QString result;
    result.reserve(std::ssize(text));
    for (const unsigned char c : text) {
        result += QChar(c >= 0x80 && c < 0xA0 ? Windows1252Extras[c - 0x80] : static_cast<char16_t>(c));
    }
    return result;
}

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
}

}  // namespace

QString ToQString(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), std::ssize(text)));
    return decoder.hasError() ? FromWindows1252(text) : decoded;
}

std::string ToText(const QString& text) {
    return text.toStdString();
}

std::string ToUtf8(std::string_view text) {
    return IsAscii(text) ? std::string(text) : ToText(ToQString(text));
}

std::string AnsiLowerCase(std::string_view text) {
    return IsAscii(text) ? LowerCase(text) : ToText(ToQString(text).toLower());
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    return SameText(a, b) || (!(IsAscii(a) && IsAscii(b)) && AnsiLowerCase(a) == AnsiLowerCase(b));
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return QString::localeAwareCompare(ToQString(a).toLower(), ToQString(b).toLower());
}

QCollatorSortKey AnsiSortKey(std::string_view text) {
    return QCollator::defaultSortKey(ToQString(text).toLower());
}

std::string StringToUtf16Hex(std::string_view text) {
    const QByteArray units = QStringEncoder(QStringEncoder::Utf16LE).encode(ToQString(text));
    return BytesToHex(units.toStdString());
}

std::string Utf16HexToString(std::string_view hex) {
    const std::string units = HexToBytes(hex);
    QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(units.data(), std::ssize(units)));
    return ToText(text.remove(QChar::Null));  // some signers add a terminator
}
