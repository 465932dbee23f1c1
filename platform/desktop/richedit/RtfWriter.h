#pragma once

#include <string>

class QTextDocument;

/// The document as RTF, in the forms that `ReadRtf` and other readers understand: a font and a colour table, one
/// group for each run of text, a field for each link, "\pn" groups for bullets, the Windows-1252 characters as "\'hh"
/// escapes and all others as "\u". Every paragraph ends with "\par".
std::string WriteRtf(const QTextDocument& document);
