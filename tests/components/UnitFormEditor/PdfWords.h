#pragma once

#include <string>
#include <vector>

#include <QRectF>

/// A word that poppler's text extraction finds on a page, with its box in points from the page's top-left corner.
struct TPdfWord {
    std::string Text;
    QRectF Box;
};

/// The words of each page of the PDF file, in the order of the page's text.
std::vector<std::vector<TPdfWord>> PdfWords(const std::string& file);

/// The first word of the page with this text; raises when there is none.
const TPdfWord& WordOn(const std::vector<TPdfWord>& page, const std::string& text);

/// Whether the page has a word with this text.
bool HasWord(const std::vector<TPdfWord>& page, const std::string& text);
