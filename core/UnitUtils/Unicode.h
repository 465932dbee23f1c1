#pragma once

#include <string>
#include <string_view>

class QCollatorSortKey;
class QString;

// Text is bytes. New text is UTF-8; a text that is not valid UTF-8 comes from an older file and is Windows-1252.

QString ToQString(std::string_view text);
std::string ToText(const QString& text);

/// The text as UTF-8, whichever of the two it was.
std::string ToUtf8(std::string_view text);

/// Lower case in every alphabet, as UTF-8: two texts are the same but for case exactly when these forms are equal.
std::string AnsiLowerCase(std::string_view text);
bool AnsiSameText(std::string_view a, std::string_view b);

/// The order in which the user expects a list: that of the locale, ignoring case.
int AnsiCompareText(std::string_view a, std::string_view b);

/// For a text that is compared often: keys compare quickly, and as `AnsiCompareText` compares their texts.
QCollatorSortKey AnsiSortKey(std::string_view text);

/// The text as UTF-16LE without a terminator, in hexadecimal, and back.
std::string StringToUtf16Hex(std::string_view text);
std::string Utf16HexToString(std::string_view hex);
